/*
 * Shows a button when the player enters the trigger; using it invokes PlayerTriggerEvent and hides
 * it again, as leaving does. OnTriggerEnter adds the listeners and dISBALE removes them.
 */
#include "game/combat/DepartureTrigger.h"

#include "platform/physics/Collider.h"

namespace game {

ENGINE_DEFINE_COMPONENT(DepartureTrigger, engine::Behaviour)

void DepartureTrigger::Reflect(engine::TypeBuilder<DepartureTrigger>& t) {
  t.Field("PlayerTriggerEvent", &DepartureTrigger::PlayerTriggerEvent)
      .Field("button", &DepartureTrigger::button)
      .Op("PlayPlayerTriggerEvent", &DepartureTrigger::PlayPlayerTriggerEvent)
      .Op("dISBALE", &DepartureTrigger::dISBALE);
}

void DepartureTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !button) return;
  button->gameObject().SetActive(true);
  // The listeners hold a Ref and test it, as the button may outlive this component.
  engine::Ref<DepartureTrigger> self = this;
  button->AddListener([self] {
    if (self) self->PlayPlayerTriggerEvent();
  });
  button->AddListener([self] {
    if (self) self->dISBALE();
  });
}

void DepartureTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) dISBALE();
}

void DepartureTrigger::PlayPlayerTriggerEvent() { PlayerTriggerEvent.Invoke(); }

void DepartureTrigger::dISBALE() {
  if (!button) return;
  button->gameObject().SetActive(false);
  // Without this, each new entry would add another pair and one press would invoke the event
  // several times.
  button->RemoveAllListeners();
}

}  // namespace game
