/*
 * Moves a slider's drawn fill gradually towards its value, then swaps the slider for a button and
 * a message when the value is 10. ValueChange records the target, and OnUpdate moves curValue
 * towards it at fillSpeed units a second.
 */
#include "game/combat/TransferData.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace game {

ENGINE_DEFINE_COMPONENT(TransferData, engine::Behaviour)

void TransferData::Reflect(engine::TypeBuilder<TransferData>& t) {
  t.Field("fillSpeed", &TransferData::fillSpeed)
      .Field("slider", &TransferData::slider)
      .Field("fillRect", &TransferData::fillRect)
      .Field("targetValue", &TransferData::targetValue)
      .Field("curValue", &TransferData::curValue)
      .Field("button", &TransferData::button)
      .Field("text", &TransferData::text)
      .Op("ValueChange", &TransferData::ValueChange);
}

void TransferData::OnCreate() {
  if (slider) {
    fillRect = slider->fillRect;
    slider->SetValue(0);
  }
  targetValue = 0;
  curValue = 0;
}

void TransferData::ValueChange() {
  if (slider) targetValue = slider->value();
}

void TransferData::OnUpdate() {
  engine::Slider* bar = slider.Get();
  if (!bar) return;
  const float step = engine::Time::deltaTime() * fillSpeed;
  // min and max stop the step at the target: from 4 towards 5, a step of 2 gives 5, not 6.
  curValue = curValue < targetValue ? std::min(curValue + step, targetValue) : std::max(curValue - step, targetValue);
  if (engine::UiRect* fill = fillRect.Get()) {
    // A curValue of 5 with a max of 10 gives 0.5; a max of zero draws empty instead of dividing by
    // it.
    fill->anchorMax.x = bar->max != 0 ? std::clamp(curValue / bar->max, 0.0f, 1.0f) : 0.0f;
  }
  // Tests the slider's own value, not curValue, so the swap need not wait for the drawn fill.
  if (bar->value() == 10) {
    bar->gameObject().SetActive(false);
    if (button) button->gameObject().SetActive(true);
    if (text) text->text = "Data Transfered";
  }
}

}  // namespace game
