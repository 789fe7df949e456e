#include "game/autoplay/AutoplayReport.h"

#include "game/mission/GamePlay.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/player/PlayerController.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace game {
namespace {

bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }
// A hit shows in the targets' hit points within this many frames of the shot.
constexpr int kHitFrames = 2;
constexpr float kDownAt = 50;

}  // namespace

int AutoplayReport::ShotsSoFar(engine::Engine&) const {
  GamePlay* mission = GamePlay::Current();
  kit::WeaponInventory* inventory = mission ? mission->playerWeapons.Get() : nullptr;
  int shots = 0;
  if (inventory) {
    for (const auto& w : inventory->weapons) shots += w ? w->shotsFired : 0;
  }
  return shots;
}

float AutoplayReport::TargetsHitPoints(engine::Engine& engine) {
  if (engine::Time::time() >= nextListing_) {
    targets_.clear();
    for (kit::DamageReceiver* r : engine.FindObjectsOfType<kit::DamageReceiver>()) targets_.push_back(&r->gameObject());
    for (kit::ExplosiveProp* p : engine.FindObjectsOfType<kit::ExplosiveProp>()) targets_.push_back(&p->gameObject());
    nextListing_ = engine::Time::time() + 2;
  }
  float total = 0;
  for (const auto& t : targets_) {
    if (!t) continue;
    if (auto* r = t->GetComponent<kit::DamageReceiver>()) total += r->hitPoints;
    if (auto* p = t->GetComponent<kit::ExplosiveProp>()) total += p->hitPoints;
  }
  return total;
}

void AutoplayReport::GiveUp(const std::string& why) {
  if (result_.finished) return;
  result_.finished = true;
  result_.won = false;
  result_.why = why;
}

void AutoplayReport::Frame(engine::Engine& engine) {
  if (result_.finished) return;
  GamePlay* mission = GamePlay::Current();
  if (!mission) return;
  if (mission->gameObject().Id() != mission_) {
    *this = AutoplayReport{};
    mission_ = mission->gameObject().Id();
  }
  kit::PlayerController* player = mission->fpsPlayer.Get();
  if (!started_ && !mission->isEnd) {
    started_ = true;
    shotsAtStart_ = lastShots_ = ShotsSoFar(engine);
    lastTargetsHitPoints_ = TargetsHitPoints(engine);
  }
  if (!started_) return;
  if (!mission->isEnd && !ended_) result_.seconds += engine::Time::deltaTime();
  if (mission->isEnd) ended_ = true;
  if (!mission->isEnd) ended_ = false;

  int shots = ShotsSoFar(engine);
  if (shots > lastShots_) shotFramesPending_ = kHitFrames + 1;
  result_.shots = shots - shotsAtStart_;
  lastShots_ = shots;
  float hp = TargetsHitPoints(engine);
  if (shotFramesPending_ > 0) {
    if (hp < lastTargetsHitPoints_) {
      ++result_.hits;
      shotFramesPending_ = 0;
    } else {
      --shotFramesPending_;
    }
  }
  lastTargetsHitPoints_ = hp;
  if (player) {
    if (lastPlayerHitPoints_ >= 0 && player->hitPoints < lastPlayerHitPoints_)
      result_.damageTaken += lastPlayerHitPoints_ - player->hitPoints;
    lastPlayerHitPoints_ = player->hitPoints;
  }

  if (Shown(mission->levelClearedPanel)) {
    result_.finished = result_.won = true;
  } else if (Shown(mission->revivePanel) || Shown(mission->levelFailedPanel)) {
    result_.finished = true;
    if (Shown(mission->objectiveNotFollowed)) {
      result_.why = "objective not followed";
    } else if (player && player->hitPoints <= 0) {
      result_.why = "killed";
    } else if (player && player->hitPoints <= kDownAt) {
      result_.why = "down";
    } else if (mission->timeCount <= 0) {
      result_.why = "time ran out";
    } else {
      result_.why = "failed";
    }
  }
}

}  // namespace game
