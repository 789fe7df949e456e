/*
 * Runs a button's press as two stages, the wired onClick calls and then the run-time listeners,
 * and names its fields and the Click operation for reflection.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiGroup.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Button, Component)

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("hotkey", &Button::hotkey)
      .Field("clickOnFocusLoss", &Button::clickOnFocusLoss);
  t.Op("Click", &Button::Click);
}

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && UiGroup::AllowsInteraction(gameObject());
}

void Button::Click() {
  if (!IsInteractable()) return;
  // A Ref can be tested after the wired calls return; listeners_ lives inside the button, so using
  // it once the object is gone would touch freed memory.
  Ref<Button> self = this;
  onClick.Invoke();
  if (self) listeners_.Invoke();  // a wired call may have destroyed the button outright
}

}  // namespace engine
