/*
 * Judges one level from outside by polling it each frame. Frame finds the running mission, or else
 * an activity level, resets itself through Begin when the level's id is new, takes baselines once
 * in Start, then lets Tally compare shot counters and hit points with the previous frame's. The
 * panels are read after the tally, so the last frame's shots and damage are in the result. Once
 * finished is set, the result stays frozen.
 */
#include "game/autoplay/AutoplayReport.h"

#include <algorithm>
#include <cstddef>

#include "game/mission/GamePlay.h"
#include "game/secondflow/GameManager.h"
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
// A shot that has not landed in this many seconds of the game's (slowed) time missed.
constexpr double kShotFlight = 2;
// At or below this many hit points, but above zero, a lost mission is put down as "down" rather
// than "killed".
constexpr float kDownAt = 50;

}  // namespace

int AutoplayReport::ShotsSoFar(const kit::WeaponInventory* inventory) const {
  int shots = 0;
  if (inventory) {
    for (const auto& w : inventory->weapons) shots += w ? w->shotsFired : 0;
  }
  return shots;
}

// Compares each target's hit points with those stored at the last call, so a second call in the
// same frame would find nothing new.
int AutoplayReport::TargetsHurt(engine::Engine& engine) {
  auto hitPointsOf = [](const engine::SceneObject* o) {
    float hp = 0;
    // A fall counts however it came (a bullet camera's round kills outright).
    if (auto* r = o->GetComponent<kit::DamageReceiver>()) hp += r->dead ? 0 : r->hitPoints;
    if (auto* p = o->GetComponent<kit::ExplosiveProp>()) hp += p->detonated ? 0 : p->hitPoints;
    return hp;
  };
  // nextListing_ starts at -1, so the first call lists at once; after that the scene is searched
  // at most every 2 seconds.
  if (engine::Time::time() >= nextListing_) {
    std::vector<Target> listed;
    auto add = [&](engine::SceneObject& o) {
      float hp = hitPointsOf(&o);
      for (const Target& t : targets_) {
        // A target already known keeps its stored hit points, so damage since the last frame still
        // shows up below after a relisting.
        if (t.object.Get() == &o) hp = t.hitPoints;
      }
      listed.push_back({&o, hp});
    };
    for (kit::DamageReceiver* r : engine.FindObjectsOfType<kit::DamageReceiver>()) add(r->gameObject());
    for (kit::ExplosiveProp* p : engine.FindObjectsOfType<kit::ExplosiveProp>()) add(p->gameObject());
    targets_ = std::move(listed);
    nextListing_ = engine::Time::time() + 2;
  }
  int hurt = 0;
  for (Target& t : targets_) {
    if (!t.object) continue;
    float hp = hitPointsOf(t.object.Get());
    if (hp < t.hitPoints) ++hurt;
    t.hitPoints = hp;
  }
  return hurt;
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
  if (!mission) {
    if (GameManager* level = engine.FindObjectOfType<GameManager>()) FrameActivity(engine, *level);
    return;
  }
  Begin(mission->gameObject().Id());
  kit::PlayerController* player = mission->fpsPlayer.Get();
  if (!started_ && !mission->isEnd) Start(engine, mission->playerWeapons.Get());
  if (!started_) return;
  // The clock stands still while isEnd is set, and also for the first frame after it clears, as
  // ended_ is still true then.
  if (!mission->isEnd && !ended_) result_.seconds += engine::Time::deltaTime();
  if (mission->isEnd) ended_ = true;
  if (!mission->isEnd) ended_ = false;
  Tally(engine, mission->playerWeapons.Get(), player);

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

void AutoplayReport::FrameActivity(engine::Engine& engine, GameManager& level) {
  Begin(level.gameObject().Id());
  kit::PlayerController* player = level.Player.Get();
  kit::WeaponInventory* inventory = player ? kit::WeaponInventory::Of(*player) : nullptr;
  if (!started_) Start(engine, inventory);
  result_.seconds += engine::Time::deltaTime();
  Tally(engine, inventory, player);
  if (Shown(level.winpanal)) {
    result_.finished = result_.won = true;
  } else if (Shown(level.GameOver)) {
    // The countdown's time-out is the level's one way to lose.
    result_.finished = true;
    result_.why = "time ran out";
  }
}

void AutoplayReport::Begin(engine::ObjectId level) {
  // The same level keeps its tallies. A new one wipes every field, so mission_ has to be set after
  // the reset.
  if (level == mission_) return;
  *this = AutoplayReport{};
  mission_ = level;
}

void AutoplayReport::Start(engine::Engine& engine, const kit::WeaponInventory* inventory) {
  started_ = true;
  shotsAtStart_ = lastShots_ = ShotsSoFar(inventory);
  // Called for its side effect: it stores the starting hit points, and the count is dropped.
  TargetsHurt(engine);
}

void AutoplayReport::Tally(engine::Engine& engine, const kit::WeaponInventory* inventory,
                           const kit::PlayerController* player) {
  int shots = ShotsSoFar(inventory);
  const double now = engine::Time::time();
  // One entry per new shot: a counter going from 5 to 7 adds two, both stamped with this frame's
  // time.
  for (int i = lastShots_; i < shots; ++i) pendingShots_.push_back(now);
  result_.shots = shots - shotsAtStart_;
  lastShots_ = shots;
  std::erase_if(pendingShots_, [&](double at) { return now - at > kShotFlight; });
  // Each target hurt this frame answers the oldest shot still in the air.
  int hurtNow = TargetsHurt(engine);
  // Capped by the shots in the air: one shot whose blast hurts three targets is one hit, and
  // damage with no shot pending is none.
  size_t landed = std::min(static_cast<size_t>(hurtNow), pendingShots_.size());
  result_.hits += static_cast<int>(landed);
  pendingShots_.erase(pendingShots_.begin(), pendingShots_.begin() + static_cast<std::ptrdiff_t>(landed));
  if (player) {
    // A negative value means no reading yet. Only drops add up: 80 to 65 adds 15, while healing
    // just raises the baseline.
    if (lastPlayerHitPoints_ >= 0 && player->hitPoints < lastPlayerHitPoints_)
      result_.damageTaken += lastPlayerHitPoints_ - player->hitPoints;
    lastPlayerHitPoints_ = player->hitPoints;
  }
}

}  // namespace game
