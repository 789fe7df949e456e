#pragma once

#include <vector>

#include "kit/world/PlayerVolume.h"
#include "platform/core/Ref.h"

namespace kit {

// A body of water: a trigger volume whose top is the surface. While the player is in
// it, his body knows it is in water and where the surface lies (and works out whether
// it swims and is below the surface); the zone shows the underwater effects while his
// eyes are below, times how long he has held his breath and, past `breathTime`, lets
// him drown by `drownDamage` a second.
//
// Switched off (disabled), it lets go of the player at once; while his object is
// switched off (a cutscene hides him) it lets go when the game says so
// (KitHooks::releaseHiddenPlayer).
class WaterZone : public PlayerVolume {
  ENGINE_COMPONENT(WaterZone)
 public:
  // Seconds the player holds his breath before he starts to drown.
  float breathTime = 15;
  float drownDamage = 10;
  // Shown while the player's eyes are below the surface.
  std::vector<engine::Ref<engine::SceneObject>> underwaterEffects;
  // Scaled seconds the current breath has been held; 0 when not holding it.
  float breathHeld = 0;

  // Height of the surface: the top of the zone's box.
  float surfaceHeight() const;
  // Not in water, not swimming, not below water, not holding breath, able to jump out;
  // the breath timer and the underwater effects are cleared.
  void ResetPlayerWaterState();

  void OnUpdate() override;

 protected:
  void PlayerEntered() override;
  void PlayerLeft() override { ResetPlayerWaterState(); }

 private:
  void ShowEffects(bool shown);

  double holdingSince_ = -1;
  double nextDrownTime_ = 0;
};

}  // namespace kit
