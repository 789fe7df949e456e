#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

// Writes a text into the label on its object one character at a time, with a typing
// sound. The pauses are in game time while the game runs (slow motion slows them) and
// in real time while it is paused, so a text behind a pausing panel types readably.
class TextTyper : public engine::Behaviour {
  ENGINE_COMPONENT(TextTyper)
 public:
  float letterPause = 0.05f;
  engine::Ref<engine::AudioSource> typeSound;  // the object's own source, made if missing
  engine::AudioClipPtr typeClip;
  std::string message;
  engine::Ref<engine::Text> textComp;  // the object's own label
  // A story line: the captions show it while it types (CaptionBar).
  bool caption = false;

  // Replaces whatever is being typed: the label empties and `txt` is typed from its start.
  void SetTypeWriterText(std::string txt);
  // Until the pause after the last character has passed.
  bool IsTyping() const;
  // Rises with every SetTypeWriterText of any typer: the latest line has the highest.
  uint64_t startOrder() const { return startOrder_; }

 protected:
  void OnCreate() override;

 private:
  engine::Sequence TypeText();

  uint64_t startOrder_ = 0;
};

}  // namespace game
