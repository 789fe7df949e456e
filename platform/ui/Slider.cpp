/*
 * Holds a slider's value within its range and mirrors it in a fill bar. The value is constrained
 * on reading as well as on writing, so a later change to min, max or wholeNumbers shows in the
 * next read. SetValue compares the constrained readings before and after the write and notifies
 * only when they differ.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Slider, Component)

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Field("min", &Slider::min)
      .Field("max", &Slider::max)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      // Files keep the value as written until read, so the field order does not matter.
      .Property<float>("value", &Slider::value, [](Slider& s, float v) { s.value_ = v; })
      .Field("fillRect", &Slider::fillRect)
      .Field("onValueChanged", &Slider::onValueChanged);
  t.Op("SetValue", &Slider::SetValue);
}

float Slider::Constrain(float v) const {
  // std::clamp requires lo not to exceed hi, so a reversed range is put in order first.
  float lo = std::min(min, max), hi = std::max(min, max);
  // A NaN would pass through the clamp unchanged.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
  float before = this->value();
  SetValueWithoutNotify(value);
  float after = this->value();
  if (after == before) return;
  onValueChanged.Invoke();
  listeners_.Invoke(after);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Constrain(value);
  UpdateFill();
}

float Slider::normalizedValue() const {
  float span = max - min;
  if (span == 0) return 0;
  // A reversed range works too: min 20, max 10 and value 15 give -5 / -10, which is 0.5.
  return std::clamp((value() - min) / span, 0.0f, 1.0f);
}

void Slider::UpdateFill() {
  if (UiRect* fill = fillRect.Get()) fill->anchorMax.x = normalizedValue();
}

}  // namespace engine
