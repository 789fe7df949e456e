/*
 * Fills a bar while an object tagged Player is in the trigger, and sets a shared level flag once
 * the fill passes 0.95. Entering and leaving both empty the bar and switch setBarValue, which
 * gates the filling in the physics step.
 */
#include "game/combat/SecurityBreachHadler.h"

#include "game/core/GameConstantsLocal.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace game {

ENGINE_DEFINE_COMPONENT(SecurityBreachHadler, engine::Behaviour)

void SecurityBreachHadler::Reflect(engine::TypeBuilder<SecurityBreachHadler>& t) {
  t.Field("bar", &SecurityBreachHadler::bar)
      .Field("setBarValue", &SecurityBreachHadler::setBarValue)
      .Field("sound", &SecurityBreachHadler::sound);
}

void SecurityBreachHadler::OnStart() { sound = GetComponent<engine::AudioSource>(); }

void SecurityBreachHadler::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (bar) bar->SetFillAmount(0);
  setBarValue = true;
  if (sound) {
    // Leaving only pauses the sound, so it is stopped first to begin afresh.
    sound->Stop();
    sound->Play();
  }
}

void SecurityBreachHadler::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (bar) bar->SetFillAmount(0);
  setBarValue = false;
  if (sound) sound->Pause();
}

void SecurityBreachHadler::OnPhysicsStep() {
  if (!setBarValue || !bar) return;
  float fill = bar->fillAmount();
  if (fill < 1) {
    // Eases towards full: each step closes part of what is left.
    float t = engine::Time::smoothDeltaTime() * 0.5f;
    // With t at 0.01, a fill of 0.5 gains 0.005 but one of 0.9 only 0.001; the bar slows as it
    // nears 1.
    bar->SetFillAmount(fill + (1 - fill) * t);
  }
  // The flag keeps this to one run; this class sets it but does not clear it.
  if (bar->fillAmount() > 0.95f && !GameConstantsLocal::SecurityBreachingLevelClearedStatus) {
    GameConstantsLocal::SecurityBreachingLevelClearedStatus = true;
    if (sound) sound->Pause();
  }
}

}  // namespace game
