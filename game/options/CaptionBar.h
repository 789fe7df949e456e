#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class TextTyper;

// The caption line at the bottom of the screen: while the captions setting is on, it
// shows the sentence a story text is typing (the latest captioned TextTyper), else
// what a playing voice-over says (its clip's caption), and hides when nothing speaks.
// A line stays `holdSeconds` of real time after its typing ends.
class CaptionBar : public engine::Behaviour {
  ENGINE_COMPONENT(CaptionBar)
 public:
  // Shown while there is a line; its label (or the label on it) carries the line.
  engine::Ref<engine::SceneObject> bar;
  engine::Ref<engine::Text> label;
  float holdSeconds = 1.5f;

  // The sentence of `message` that holds its `typed`-th byte (the one being typed): a
  // long story shows one sentence at a time, a short line whole.
  static std::string SentenceAt(std::string_view message, size_t typed);
  // What the bar would show now, captions on or off.
  std::string CurrentLine();

 public:
  void OnStart() override;
  void OnUpdate() override;

 protected:

 private:
  void Show(const std::string& line);

  // The captioned typers, looked for now and then rather than every frame.
  void FindTypers();
  long long ScenesLoaded() const;

  std::vector<engine::Ref<TextTyper>> typers_;
  // The scenes loaded when the typers were looked for: a scene added brings its own.
  long long scenesSeen_ = -1;
  std::string held_;
  double heldUntil_ = -1;
};

}  // namespace game
