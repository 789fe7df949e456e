/*
 * Turns damage and controls into the player's state frame by frame. TakeDamage lowers the hit
 * points and, at zero, starts a named death sequence that fades the screen, raises the death event
 * and calls the game's hook. OnUpdate refreshes the on-screen markers, notices a revive, fills the
 * input component and then passes its values to the camera and body. The `dead` and `paused` flags
 * link the two paths, and inPlay combines them with the clock and camera order.
 */
#include "kit/player/PlayerController.h"

#include <algorithm>
#include <utility>

#include "kit/contract/KitHooks.h"
#include "kit/input/InputComponent.h"
#include "kit/input/InputTap.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerBody.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(PlayerController, engine::Behaviour)

void PlayerController::Reflect(engine::TypeBuilder<PlayerController>& t) {
  t.Field("maxHitPoints", &PlayerController::maxHitPoints)
      .Field("hitPoints", &PlayerController::hitPoints)
      .Field("paused", &PlayerController::paused)
      .Field("dead", &PlayerController::dead)
      .Field("input", &PlayerController::input)
      .Field("cameraController", &PlayerController::cameraController)
      .Field("weapons", &PlayerController::weapons)
      .Field("body", &PlayerController::body)
      .Field("crosshair", &PlayerController::crosshair)
      .Field("hitMarker", &PlayerController::hitMarker)
      .Field("hitMarkerTime", &PlayerController::hitMarkerTime)
      .Field("fadeImage", &PlayerController::fadeImage)
      .Field("fadeTime", &PlayerController::fadeTime)
      .Field("onDeath", &PlayerController::onDeath)
      .Field("lastAttacker", &PlayerController::lastAttacker)
      .Field("lastHitMelee", &PlayerController::lastHitMelee)
      .Field("hitsLanded", &PlayerController::hitsLanded);
  t.Op("HitMarker", &PlayerController::HitMarker);
}

// References already set are kept; only empty ones are looked up, the camera controller among the
// children too.
void PlayerController::OnStart() {
  if (!input) input = GetComponent<InputComponent>();
  if (!body) body = GetComponent<PlayerBody>();
  if (!cameraController) cameraController = gameObject().GetComponentInChildren<CameraController>();
  if (hitMarker) hitMarker->SetActive(false);
}

void PlayerController::TakeDamage(const DamageInfo& hit) {
  // Written as !(amount > 0) so that NaN is refused along with zero and negative amounts.
  if (dead || !(hit.amount > 0)) return;
  lastAttacker = hit.attacker ? &hit.attacker->gameObject() : nullptr;
  lastHitMelee = hit.isMeleeAttack;
  // Clamped at zero: 30 points less a hit of 50 gives 0, not -20. OnUpdate treats anything above
  // zero on a dead player as a revive.
  hitPoints = std::max(hitPoints - hit.amount, 0.0f);
  if (hitPoints <= 0) Die();
}

void PlayerController::HitMarker() {
  ++hitsLanded;
  // Unscaled time keeps the marker's length the same when the clock is slowed: a hit at 10.0 with
  // 0.25 shows until 10.25. A further hit restarts the period.
  hitMarkerUntil_ = engine::Time::unscaledTime() + hitMarkerTime;
  if (hitMarker) hitMarker->SetActive(inPlay());
}

bool PlayerController::hitMarkerShown() const { return engine::Time::unscaledTime() < hitMarkerUntil_; }

bool PlayerController::inPlay() const {
  const InputComponent* in = input.Get();
  if (dead || paused || engine::Time::timeScale() <= 0 || !in || !in->enabled()) return false;
  // A cutscene's camera drawn over his view takes him out of play too.
  engine::Camera* view = cameraController ? cameraController->GetCamera() : nullptr;
  if (!view) return true;
  auto cameras = engine::Camera::DrawOrder(gameObject().engine());
  // The last camera in draw order ends up on top, so his view must be that one; an empty list
  // counts as out of play.
  return !cameras.empty() && cameras.back() == view;
}

void PlayerController::Die() {
  dead = true;
  // OnUpdate stops the sequence by this same name on a revive.
  StartSequence("death", DeathFade());
}

void PlayerController::SetFadeAlpha(float alpha) {
  if (!fadeImage) return;
  fadeImage->color.a = alpha;
}

engine::Sequence PlayerController::DeathFade() {
  if (fadeImage) {
    SetFadeAlpha(0);
    fadeImage->gameObject().SetActive(true);
  }
  // With a fadeTime of zero the loop is skipped, so the division never sees zero and the fade goes
  // straight to full.
  for (double t = 0; t < fadeTime;) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    SetFadeAlpha(static_cast<float>(std::min(1.0, t / fadeTime)));
  }
  SetFadeAlpha(1);
  onDeath.Invoke();
  if (auto faded = KitHooks::Of(gameObject()).playerDeathFaded) faded(*this);
  // Real time: the game's hook may well stop the clock with its failed panel.
  co_await engine::WaitForSecondsRealtime{1};
  if (fadeImage) fadeImage->gameObject().SetActive(false);
}

void PlayerController::OnUpdate() {
  const bool playing = inPlay();
  if (playing) engine::Input::Current().RequestPointerLock();
  // SetActive is called only when the wanted state differs from the current one.
  if (hitMarker && hitMarker->activeSelf() != (playing && hitMarkerShown())) hitMarker->SetActive(playing && hitMarkerShown());
  if (crosshair && crosshair->activeSelf() != playing) crosshair->SetActive(playing);
  if (dead && hitPoints > 0) {
    // Hit points given back after death (a revive): the player plays on.
    dead = false;
    StopSequence("death");
    // The stopped sequence no longer reaches its own last step, so the image is hidden here.
    // `playing` was worked out before `dead` was cleared, so the crosshair returns on the next
    // frame.
    if (fadeImage) fadeImage->gameObject().SetActive(false);
  }
  InputComponent* in = input.Get();
  if (!in) return;
  if (dead || paused) {
    // Cleared only on the first dead or paused frame; clearing on each one would wipe what the
    // mission writes meanwhile.
    if (!clearedForPause_) in->Clear();
    clearedForPause_ = true;
  } else {
    clearedForPause_ = false;
    if (in->enabled()) in->Poll(engine::Input::Current());
  }
  InputTap::Run(*in);
  PlayerBody* b = body.Get();
  if (dead) {
    // Zeroed so the body does not keep the last movement it was given.
    if (b) b->SetMoveInput(0, 0, false);
    return;
  }
  // A stopped clock turns nothing, whatever the mouse does behind a panel.
  if (cameraController && engine::Time::timeScale() > 0) cameraController->Look(in->lookX, in->lookY);
  if (!b) return;
  b->SetMoveInput(in->moveX, in->moveY, in->runHold);
  // Right alone gives 1, left alone -1, and both together cancel to 0.
  b->SetLeanInput((in->leanRightHold ? 1.0f : 0.0f) - (in->leanLeftHold ? 1.0f : 0.0f));
  // Presses act once, whether a device or the mission wrote them.
  if (std::exchange(in->jumpPress, false)) b->Jump();
  if (std::exchange(in->crouchPress, false)) b->ToggleCrouch();
  if (std::exchange(in->pronePress, false)) b->ToggleProne();
}

}  // namespace kit
