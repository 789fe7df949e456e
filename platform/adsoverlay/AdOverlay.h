#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class Button;
class Text;

// How a simulated network's video looks in the window: a full-screen panel over the
// game, drawn by the engine's widgets, that counts down a few seconds of real time with
// the game's sound muted. Close before the end leaves the video early (no reward); the
// second network's video also offers Skip. Made once per launch and kept across loads.
class AdOverlay : public Behaviour {
  ENGINE_COMPONENT(AdOverlay)
 public:
  static constexpr float kVideoSeconds = 5;

  // Ready-made, kept across loads, under the given engine's simulated networks.
  static AdOverlay& Create(Engine& engine);

  Ref<SceneObject> panel;
  Ref<Text> countdownText;
  Ref<Text> titleText;
  Ref<SceneObject> skipButton;
  Ref<Button> closeButton;

  void OnUpdate() override;
  // The viewer's buttons.
  void Close();
  void Skip();
  bool shown() const { return shown_; }

 private:
  void Build();
  void Open(bool secondNetwork);
  void Finish(bool watchedToTheEnd);

  bool shown_ = false;
  float left_ = 0;
  float volumeBefore_ = 1;
};

}  // namespace engine
