/*
 * Clamps the scroll value and handle size and announces changes made through SetValue, while the
 * reflected value property writes silently.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UnitRange.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Scrollbar, Component)

void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t) {
  t.Property<float>("value", &Scrollbar::value, [](Scrollbar& s, float v) { s.value_ = ClampUnit(v); })
      .Property<float>("size", &Scrollbar::size, &Scrollbar::SetSize)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
  t.Op("SetValue", &Scrollbar::SetValue);
}

void Scrollbar::SetValue(float value) {
  float clamped = ClampUnit(value);
  // Compared after clamping, so setting 1.5 on a bar already at 1 notifies nobody.
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Invoke();
  listeners_.Invoke(value_);
}

void Scrollbar::SetSize(float size) { size_ = ClampUnit(size); }

}  // namespace engine
