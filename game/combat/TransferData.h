#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Slider;
class Text;
class UiRect;
}  // namespace engine

namespace game {

// A data-transfer progress bar: the fill eases towards the slider's value, and a full
// transfer (value 10) gives way to a button and "Data Transfered".
class TransferData : public engine::Behaviour {
  ENGINE_COMPONENT(TransferData)
 public:
  float fillSpeed = 0;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::UiRect> fillRect;
  float targetValue = 0;
  float curValue = 0;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> text;

  // Bound to the slider's change in the scene.
  void ValueChange();

  void OnUpdate() override;

 protected:
  void OnCreate() override;
};

}  // namespace game
