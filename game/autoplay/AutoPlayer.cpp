#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/GameConstantsLocal.h"
#include "game/mission/GamePlay.h"
#include "game/secondflow/GameManager.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/nav/NavGrid.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/FragGrenadeThrower.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Angles.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

using engine::Vec3;
using kit::InputAction;
using G = GameConstantsLocal;
using engine::kRadToDeg;

// A player's reflexes: turning speed free and through a scope (degrees a second), the
// moment before the first shot at something just seen.
constexpr float kTurnRate = 360;
constexpr float kScopedTurnRate = 120;
constexpr double kReaction = 0.3;
// Half the width of what the sights must be on: a head, a gunship's hull.
constexpr float kHeadSize = 0.09f;
constexpr float kHullSize = 1.0f;
// Rounds are topped up when nothing has been seen for this long.
constexpr double kQuietBeforeReload = 1.5;
// Looking about: once round at the start, half round at each new place.
constexpr float kScanRate = 90;
constexpr double kScanAtStart = 4;
constexpr double kScanAtPlace = 2;
constexpr float kPlaceSpacing = 15;
constexpr float kPlaceReached = 4;
// Hurt below this share of what stands between the player and going down.
constexpr float kCoverMargin = 0.55f;
constexpr double kCoverSeconds = 5;
constexpr double kHurtMemory = 1.5;
// The objective's down line (the mission fails at 50 hit points).
constexpr float kDownAt = 50;
// Walking.
constexpr float kCornerReached = 0.6f;
constexpr double kRepathSeconds = 2;
constexpr double kStuckSeconds = 1.5;
constexpr float kStuckDistance = 0.4f;
constexpr double kPanelRead = 4;
// Hit by what it cannot see: the look turns along the damage indicator, this far out
// and (where gunships fly) this much higher, about where they hover.
constexpr float kIndicatorLook = 40;
constexpr float kGunshipRise = 12;
// Grenades go at groups of soldiers this far off, this close together.
constexpr float kGrenadeMin = 10;
constexpr float kGrenadeMax = 30;
constexpr float kGroupRadius = 6;
constexpr double kGrenadeEvery = 8;
constexpr float kGravity = 9.81f;
// The gun in hand is weighed again this often; soldiers beyond this are a sniper's.
constexpr double kGunLookSeconds = 3;
constexpr float kSniperRange = 40;
// Guns past the ninth have no key on the panel.
constexpr int kGunKeys = 9;

float Wrap(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  return (d < 0 ? d + 360.0f : d) - 180.0f;
}

bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

bool Below(const engine::SceneObject* child, const engine::SceneObject* root) {
  for (const engine::SceneObject* o = child; o; o = o->transform().parent() ? &o->transform().parent()->gameObject()
                                                                            : nullptr) {
    if (o == root) return true;
  }
  return false;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine, engine::Input& input, Options options)
    : engine_(engine), options_(options), controls_(input), random_(options.seed) {}

void AutoPlayer::Idle() {
  controls_.ReleaseAll();
  s_.path.clear();
}

void AutoPlayer::Frame() {
  controls_.BeginFrame();
  GamePlay* mission = GamePlay::Current();
  if (!mission) {
    if (GameManager* level = engine_.FindObjectOfType<GameManager>()) {
      PlayActivity(*level);
    } else {
      Idle();
    }
    return;
  }
  if (mission->gameObject().Id() != missionOf_) {
    // A new mission (a restart loads the scene anew): start from nothing.
    s_ = State{};
    senses_ = BotSenses{};
    controls_.ReleaseAll();
    missionOf_ = mission->gameObject().Id();
  }
  if (Shown(mission->objectivePanel)) {
    Idle();
    controls_.Press("confirm");
    return;
  }
  if (Shown(mission->levelClearedPanel)) {
    Idle();
    double real = engine::Time::unscaledTime();
    if (s_.clearedSince < 0) s_.clearedSince = real;
    if (options_.pressNext && real - s_.clearedSince >= kPanelRead) controls_.Press("confirm");
    return;
  }
  if (Shown(mission->revivePanel)) {
    // In the window a player revives when the cash allows (the panel says if not).
    Idle();
    double real = engine::Time::unscaledTime();
    if (s_.reviveSince < 0) s_.reviveSince = real;
    if (options_.pressNext && real - s_.reviveSince >= kPanelRead && !s_.revivePressed) {
      s_.revivePressed = controls_.Press("confirm");
    }
    return;
  }
  s_.reviveSince = -1;
  s_.revivePressed = false;
  if (Shown(mission->selectGunPanel)) {
    PickGun(*mission);
    return;
  }
  kit::PlayerController* player = mission->fpsPlayer.Get();
  if (!player || mission->isEnd || !player->inPlay()) {
    Idle();
    return;
  }
  Play(*mission, *player);
}

void AutoPlayer::Play(GamePlay& mission, kit::PlayerController& player) {
  s_.now = engine::Time::time();
  float dt = std::max(engine::Time::deltaTime(), 1e-3f);
  senses_.Update(engine_, player, s_.now);
  if (s_.lastHitPoints >= 0 && player.hitPoints < s_.lastHitPoints) s_.lastHurt = s_.now;
  s_.lastHitPoints = player.hitPoints;

  kit::WeaponInventory* inventory = mission.playerWeapons.Get();
  kit::Weapon* weapon = inventory ? inventory->currentWeapon.Get() : nullptr;
  if (s_.now >= s_.nextGunLook && weapon && !weapon->reloading) {
    s_.nextGunLook = s_.now + kGunLookSeconds;
    float nearest = 1e30f;
    for (const SeenThing& t : senses_.things()) {
      if (!t.gone && t.kind == SeenThing::Kind::Enemy && s_.now - t.lastSeen < kGunLookSeconds)
        nearest = std::min(nearest, Vec3::Distance(t.feet, player.transform().position()));
    }
    s_.gunWanted = WantedGun(mission, nearest);
    if (s_.gunWanted >= 0) {
      Idle();
      controls_.Press("guns");
      return;
    }
  }
  if (TakeCover(mission, player, dt)) return;
  if (SeenThing* target = ChooseTarget(mission)) {
    s_.lastSighting = s_.now;
    Fight(*target, player, weapon, dt);
    return;
  }
  s_.target = nullptr;
  controls_.Hold(InputAction::Fire, false);
  controls_.Hold(InputAction::Zoom, false);
  if (weapon && !weapon->melee && !weapon->reloading && weapon->roundsLeft < weapon->clipSize &&
      (weapon->roundsLeft == 0 || s_.now - s_.lastSighting > kQuietBeforeReload)) {
    controls_.Press(InputAction::Reload);
  }
  if (s_.now - s_.lastHurt < kHurtMemory && FaceShooter(mission, player, dt)) return;
  Explore(mission, player, dt);
}

int AutoPlayer::WantedGun(GamePlay& mission, float nearest) const {
  engine::SceneObject* panel = mission.selectGunPanel.Get();
  kit::WeaponInventory* inventory = mission.playerWeapons.Get();
  if (!panel || panel->childCount() == 0 || !inventory || !Shown(mission.changeGunButton)) return -1;
  engine::SceneObject* buttons = panel->GetChild(0);
  if (buttons->childCount() < 2) return -1;
  const bool far = nearest > kSniperRange;
  int best = -1;
  float bestScore = 0;
  const size_t count = std::min<size_t>(buttons->childCount() - 2, kGunKeys);
  for (size_t i = 0; i < count; ++i) {
    auto* button = buttons->GetChild(i)->GetComponent<engine::Button>();
    const kit::Weapon* gun = inventory->WeaponAt(static_cast<int>(i) + 2);
    // Unlocked on the panel (the panel is shut: its own state, not the click test's).
    if (!button || !button->interactable || !gun || gun->melee) continue;
    // What the garage shows of it: damage a shot, shots a second, a scope.
    float score = gun->damage * static_cast<float>(std::max(gun->projectilesPerShot, 1)) / std::max(gun->fireRate, 0.05f);
    if (gun->sniper) score = far ? score * 100 : score * 0.5f;
    if (score > bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best >= 0 && best != mission.selectedWeaponIndex ? best : -1;
}

void AutoPlayer::PickGun(GamePlay& mission) {
  controls_.ReleaseAll();
  bool pressed = s_.gunWanted >= 0 && s_.gunWanted != mission.selectedWeaponIndex
                     ? controls_.Press("weapon_" + std::to_string(s_.gunWanted + 1))
                     : controls_.Press("pause");
  if (pressed) s_.gunWanted = -1;
}

SeenThing* AutoPlayer::ChooseTarget(const GamePlay& mission) {
  // A marked target only once the objective's ordinary kills are in.
  const bool victimsAllowed = G::enemiesKilledCount >= mission.minimumKillsRequired;
  SeenThing* best = nullptr;
  float bestDistance = 1e30f;
  for (SeenThing& t : senses_.things()) {
    if (!t.visible || t.gone || !t.object) continue;
    if (t.kind == SeenThing::Kind::Zone || t.kind == SeenThing::Kind::Exit || t.kind == SeenThing::Kind::Goal) continue;
    if (t.kind == SeenThing::Kind::Victim && !victimsAllowed) continue;
    float d = Vec3::Distance(t.aimPoint, senses_.eye());
    // Keep on the one in the sights rather than flick between two.
    if (t.object.Get() == s_.target) d *= 0.5f;
    if (d < bestDistance) {
      bestDistance = d;
      best = &t;
    }
  }
  if (best && best->object.Get() != s_.target) {
    s_.target = best->object.Get();
    s_.targetSince = s_.now;
  }
  return best;
}

void AutoPlayer::Fight(SeenThing& target, kit::PlayerController& player, kit::Weapon* weapon, float dt) {
  const kit::CameraController* view = player.cameraController.Get();
  if (!view || !weapon) return;
  StopWalking();
  // Flat on the ground a gunship's gunner has the least to hit.
  if (target.kind == SeenThing::Kind::Helicopter) SetStance(player, Stance::Prone);
  if (ThrowGrenadeAt(target, player, dt)) return;
  float distance = Vec3::Distance(target.aimPoint, senses_.eye());
  if (distance > weapon->range * 0.95f && !weapon->melee) {
    // Out of reach: close in along the grid, still watching it.
    controls_.Hold(InputAction::Zoom, false);
    controls_.Hold(InputAction::Fire, false);
    WalkTo(target.feet, weapon->range * 0.8f, false, player, dt);
    return;
  }
  bool scope = !weapon->melee && (weapon->sniper || (weapon->zoomFieldOfView > 0 && distance > 12));
  controls_.Hold(InputAction::Zoom, scope && !weapon->reloading);
  // Hitscan rounds arrive at once: lead by what it moves while the view turns.
  Vec3 aim = target.aimPoint + target.velocity * (dt * 2);
  float left = AimAt(*view, aim, weapon->zoomed ? kScopedTurnRate : kTurnRate, dt);
  if (weapon->roundsLeft <= 0 && !weapon->melee) {
    controls_.Hold(InputAction::Fire, false);
    controls_.Press(InputAction::Reload);
    return;
  }
  // About a head's width at that distance (a gunship's hull), never finer than a scope holds.
  float size = target.kind == SeenThing::Kind::Helicopter ? kHullSize : kHeadSize;
  float tolerance = std::max(0.15f, std::atan2(size, std::max(distance, 0.1f)) * kRadToDeg);
  bool ready = s_.now - s_.targetSince >= kReaction && weapon->CanFire() && (!scope || weapon->zoomed);
  bool onTarget = left <= tolerance && CrosshairOn(target, *weapon);
  if (ready && onTarget) {
    if (weapon->semiAuto) {
      controls_.Hold(InputAction::Fire, false);
      controls_.Press(InputAction::Fire);
    } else {
      controls_.Hold(InputAction::Fire, true);
    }
  } else {
    controls_.Hold(InputAction::Fire, false);
  }
}

bool AutoPlayer::CrosshairOn(const SeenThing& target, const kit::Weapon& weapon) const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(engine_);
  if (!world) return true;
  auto hit = world->Raycast(senses_.eye(), senses_.forward(), weapon.range, weapon.hitMask,
                            engine::QueryTriggerInteraction::Ignore);
  if (!hit || !hit->collider) return false;
  return Below(&hit->collider->gameObject(), target.object.Get());
}

float AutoPlayer::AimAt(const kit::CameraController& view, Vec3 point, float rate, float dt) {
  Vec3 d = point - view.viewPosition();
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  if (d.SqrLength() < 1e-6f) return 0;
  float yawError = Wrap(std::atan2(d.x, d.z) * kRadToDeg - view.yaw());
  float pitchError = std::clamp(std::atan2(-d.y, flat) * kRadToDeg, view.minPitch, view.maxPitch) - view.pitch();
  float error = std::sqrt(yawError * yawError + pitchError * pitchError);
  float share = error > 1e-6f ? std::min(1.0f, rate * dt / error) : 0;
  // The view's pitch grows downwards; the mouse's look turns up positive.
  controls_.Turn(yawError * share, -pitchError * share);
  return error;
}

bool AutoPlayer::FaceShooter(GamePlay& mission, kit::PlayerController& player, float dt) {
  const kit::CameraController* view = player.cameraController.Get();
  const engine::SceneObject* shooter = mission.enemy.Get();
  if (!view || !shooter) return false;
  // The damage indicator gives a bearing, not a height: where gunships fly, the look
  // goes up to where they hover.
  Vec3 bearing = Flat(shooter->transform().position() - player.transform().position());
  if (bearing.SqrLength() < 1e-6f) return false;
  bearing = bearing.Normalized();
  float rise = G::SelectedMode == G::Mode::Airstrike ? kGunshipRise : 0;
  StopWalking();
  AimAt(*view, senses_.eye() + bearing * kIndicatorLook + Vec3{0, rise, 0}, kTurnRate, dt);
  return true;
}

bool AutoPlayer::ThrowGrenadeAt(const SeenThing& target, kit::PlayerController& player, float dt) {
  if (s_.now < s_.nextGrenade || target.kind != SeenThing::Kind::Enemy) return false;
  float distance = Vec3::Distance(Flat(target.feet), Flat(player.transform().position()));
  if (distance < kGrenadeMin || distance > kGrenadeMax) return false;
  int group = 0;
  for (const SeenThing& t : senses_.things()) {
    if (t.visible && !t.gone && t.kind == SeenThing::Kind::Enemy && Vec3::Distance(t.feet, target.feet) <= kGroupRadius)
      ++group;
  }
  if (group < 2) return false;
  kit::WeaponInventory* inventory = kit::WeaponInventory::Of(player);
  const kit::FragGrenadeThrower* thrower = nullptr;
  for (const auto& w : inventory ? inventory->weapons : std::vector<engine::Ref<kit::Weapon>>{}) {
    if (w && w->carried && w->roundsLeft > 0 && !thrower) thrower = w->GetComponent<kit::FragGrenadeThrower>();
  }
  const kit::CameraController* view = player.cameraController.Get();
  if (!thrower || !view) return false;
  // The pitch whose arc lands at the group, tried a degree at a time.
  Vec3 eye = view->viewPosition();
  float drop = eye.y - target.feet.y;
  float best = 0, bestMiss = 1e30f;
  for (float pitch = -10; pitch <= 45; pitch += 1) {
    float vx = thrower->throwSpeed * std::cos(pitch / kRadToDeg);
    float vy = thrower->throwSpeed * std::sin(pitch / kRadToDeg) + thrower->upwardSpeed;
    float t = (vy + std::sqrt(std::max(vy * vy + 2 * kGravity * drop, 0.0f))) / kGravity;
    float miss = std::fabs(vx * t - distance);
    if (miss < bestMiss) {
      bestMiss = miss;
      best = pitch;
    }
  }
  Vec3 flat = Flat(target.feet - eye);
  Vec3 aim = eye + flat + Vec3{0, flat.Length() * std::tan(best / kRadToDeg), 0};
  if (AimAt(*view, aim, kTurnRate, dt) > 1) return true;
  controls_.Hold(InputAction::Zoom, false);
  controls_.Hold(InputAction::Fire, false);
  controls_.Press(InputAction::Grenade);
  s_.nextGrenade = s_.now + kGrenadeEvery;
  return true;
}

Vec3 AutoPlayer::ThreatFrom(const GamePlay& mission, Vec3 at) const {
  // The damage indicator points at the last shooter; the soldier remembered nearest
  // that bearing is taken for him, else a rifle's reach along it.
  Vec3 bearing{0, 0, 1};
  if (const engine::SceneObject* shooter = mission.enemy.Get()) bearing = Flat(shooter->transform().position() - at);
  if (bearing.SqrLength() < 1e-6f) bearing = {0, 0, 1};
  bearing = bearing.Normalized();
  const SeenThing* best = nullptr;
  float bestDot = 0.9f;
  for (const SeenThing& t : senses_.things()) {
    if (t.gone || t.kind != SeenThing::Kind::Enemy) continue;
    Vec3 to = Flat(t.feet - at);
    if (to.SqrLength() < 1) continue;
    float dot = Vec3::Dot(to.Normalized(), bearing);
    if (dot > bestDot) {
      bestDot = dot;
      best = &t;
    }
  }
  return best ? best->aimPoint : at + bearing * 25 + Vec3{0, 1.5f, 0};
}

const SeenThing* AutoPlayer::GunshipInView() const {
  for (const SeenThing& t : senses_.things()) {
    if (t.kind == SeenThing::Kind::Helicopter && !t.gone && s_.now - t.lastSeen < kHurtMemory) return &t;
  }
  return nullptr;
}

bool AutoPlayer::FindCover(Vec3 at, Vec3 threat) {
  const kit::NavGrid* grid = kit::NavGrid::For(engine_);
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(engine_);
  if (!grid || !world) return false;
  float eyeHeight = senses_.eye().y - at.y;
  for (float radius : {3.0f, 6.0f, 9.0f}) {
    for (int k = 0; k < 16; ++k) {
      float a = static_cast<float>(k) * 22.5f / kRadToDeg;
      Vec3 spot = at + Vec3{std::sin(a) * radius, 0, std::cos(a) * radius};
      std::optional<float> floor = grid->FloorAt(spot);
      if (!floor || !grid->Reachable(at, spot)) continue;
      spot.y = *floor;
      // Hidden from the shooter even standing up.
      if (world->Linecast(spot + Vec3{0, eyeHeight, 0}, threat, ~engine::LayerMask::Of({11, 13, 20}),
                          engine::QueryTriggerInteraction::Ignore)) {
        s_.cover = {true, false, spot, s_.now + kCoverSeconds};
        return true;
      }
    }
  }
  return false;
}

bool AutoPlayer::TakeCover(GamePlay& mission, kit::PlayerController& player, float dt) {
  Cover& cover = s_.cover;
  Vec3 at = player.transform().position();
  float margin = (player.hitPoints - kDownAt) / std::max(player.maxHitPoints - kDownAt, 1.0f);
  bool hurt = s_.now - s_.lastHurt < kHurtMemory;
  const SeenThing* gunship = GunshipInView();
  if (!cover.active && hurt && margin < kCoverMargin) {
    // A gunship in the sky is the shooter to hide from when one is about.
    FindCover(at, gunship ? gunship->aimPoint : ThreatFrom(mission, at));
  }
  if (!cover.active) return false;
  if (!cover.arrived) {
    controls_.Hold(InputAction::Fire, false);
    controls_.Hold(InputAction::Zoom, false);
    if (WalkTo(cover.spot, 0.5f, true, player, dt)) return true;
    cover.arrived = true;
    cover.until = s_.now + kCoverSeconds;
  }
  StopWalking();
  SetStance(player, Stance::Crouch);
  if (kit::WeaponInventory* inventory = mission.playerWeapons.Get()) {
    kit::Weapon* w = inventory->currentWeapon.Get();
    if (w && !w->reloading && w->roundsLeft < w->clipSize) controls_.Press(InputAction::Reload);
  }
  if (s_.now >= cover.until && !hurt) {
    cover = {};
    SetStance(player, Stance::Stand);
    return false;
  }
  // Fight back at whatever shows itself from behind the cover.
  if (SeenThing* target = ChooseTarget(mission)) {
    kit::Weapon* w = mission.playerWeapons ? mission.playerWeapons->currentWeapon.Get() : nullptr;
    Fight(*target, player, w, dt);
  }
  return true;
}

void AutoPlayer::SetStance(kit::PlayerController& player, Stance stance) {
  const kit::PlayerBody* body = player.body.Get();
  if (!body) return;
  switch (stance) {
    case Stance::Prone:
      if (!body->prone) controls_.Press(InputAction::Prone);
      break;
    case Stance::Crouch:
      if (!body->crouched) controls_.Press(InputAction::Crouch);
      break;
    case Stance::Stand:
      if (body->prone) {
        controls_.Press(InputAction::Prone);
      } else if (body->crouched) {
        controls_.Press(InputAction::Crouch);
      }
      break;
  }
}

void AutoPlayer::Scan(const kit::CameraController& view, float dt) {
  controls_.Hold(InputAction::Zoom, false);
  float pitchError = 2 - view.pitch();  // just below the horizon, where soldiers stand
  controls_.Turn(kScanRate * dt, -std::clamp(pitchError, -kScanRate * dt, kScanRate * dt));
  s_.scanLeft -= dt;
}

void AutoPlayer::Explore(GamePlay& mission, kit::PlayerController& player, float dt) {
  const kit::CameraController* view = player.cameraController.Get();
  if (!view) return;
  Vec3 at = player.transform().position();
  SetStance(player, Stance::Stand);
  if (!s_.scannedAtStart) {
    s_.scannedAtStart = true;
    s_.scanLeft = kScanAtStart;
  }
  if (s_.scanLeft > 0) {
    StopWalking();
    Scan(*view, dt);
    return;
  }
  // What the objective asks besides kills: a breach zone to hold at once; a story
  // level's exit once no soldier it knows of is left standing.
  const SeenThing* zone = nullptr;
  const SeenThing* exit = nullptr;
  const SeenThing* lead = nullptr;
  for (const SeenThing& t : senses_.things()) {
    if (!t.object || !t.object->activeInHierarchy()) continue;
    if (t.kind == SeenThing::Kind::Zone && G::SecurityBreaching) zone = &t;
    if (t.kind == SeenThing::Kind::Exit && G::SelectedMode == G::Mode::StoryMode) exit = &t;
    bool quarry = t.kind == SeenThing::Kind::Enemy || t.kind == SeenThing::Kind::Helicopter ||
                  (t.kind == SeenThing::Kind::Victim && G::enemiesKilledCount >= mission.minimumKillsRequired);
    if (quarry && !t.gone && !t.lost && (!lead || t.lastSeen > lead->lastSeen)) lead = &t;
  }
  if (!zone && !lead) zone = exit;
  if (zone) {
    if (!WalkTo(zone->feet, 0.5f, true, player, dt)) {
      StopWalking();
      // The exit offers its button to a player standing in it.
      if (zone == exit) controls_.Press(kit::ActionName(InputAction::Use));
    }
    return;
  }
  if (lead && lead->kind != SeenThing::Kind::Helicopter) {
    if (WalkTo(lead->feet, 3, s_.now - s_.lastSighting > 3, player, dt)) return;
    // There, and not seen: look about for it.
    const_cast<SeenThing*>(lead)->lost = true;
    s_.scanLeft = kScanAtPlace;
    return;
  }
  if (lead) {
    // A gunship out of sight: look for it where it was.
    AimAt(*view, lead->aimPoint, kScanRate, dt);
    return;
  }
  Wander(player, dt);
}

void AutoPlayer::Wander(kit::PlayerController& player, float dt) {
  const kit::CameraController* view = player.cameraController.Get();
  if (!view) return;
  Vec3 at = player.transform().position();
  const kit::NavGrid* grid = kit::NavGrid::For(engine_);
  if (!grid) {
    Scan(*view, dt);
    return;
  }
  if (s_.places.empty()) {
    s_.places = grid->ReachableLattice(at, kPlaceSpacing);
    s_.visited.assign(s_.places.size(), false);
  }
  if (s_.goalPlace < 0 || s_.visited[static_cast<size_t>(s_.goalPlace)]) {
    s_.goalPlace = -1;
    float best = 1e30f;
    for (size_t i = 0; i < s_.places.size(); ++i) {
      float d = Vec3::Distance(Flat(s_.places[i]), Flat(at));
      if (d < kPlaceReached) s_.visited[i] = true;
      if (!s_.visited[i] && d < best) {
        best = d;
        s_.goalPlace = static_cast<int>(i);
      }
    }
    if (s_.goalPlace < 0) {
      // Everywhere has been looked from: start again.
      std::fill(s_.visited.begin(), s_.visited.end(), false);
      s_.scanLeft = kScanAtPlace;
      return;
    }
  }
  if (!WalkTo(s_.places[static_cast<size_t>(s_.goalPlace)], kPlaceReached, true, player, dt)) {
    s_.visited[static_cast<size_t>(s_.goalPlace)] = true;
    s_.scanLeft = kScanAtPlace;
  }
}

void AutoPlayer::PlayActivity(GameManager& level) {
  if (level.gameObject().Id() != missionOf_) {
    // A level scene added on top of the flow's base: its walls are new to the grid.
    s_ = State{};
    senses_ = BotSenses{};
    controls_.ReleaseAll();
    missionOf_ = level.gameObject().Id();
    kit::NavGrid::Invalidate(engine_);
  }
  kit::PlayerController* player = level.Player.Get();
  if (Shown(level.winpanal)) {
    // In the window, the next level once the win has been read.
    Idle();
    double real = engine::Time::unscaledTime();
    if (s_.clearedSince < 0) s_.clearedSince = real;
    if (options_.pressNext && real - s_.clearedSince >= kPanelRead) controls_.Press("confirm");
    return;
  }
  if (!player || Shown(level.GameOver) || Shown(level.PausePana) || !player->inPlay()) {
    Idle();
    return;
  }
  s_.now = engine::Time::time();
  float dt = std::max(engine::Time::deltaTime(), 1e-3f);
  senses_.Update(engine_, *player, s_.now);
  const kit::CameraController* view = player->cameraController.Get();
  if (!view) return;
  SetStance(*player, Stance::Stand);
  if (!s_.scannedAtStart) {
    s_.scannedAtStart = true;
    s_.scanLeft = kScanAtStart;
  }
  // The beacon last seen, still standing: walk into it.
  const SeenThing* goal = nullptr;
  for (const SeenThing& t : senses_.things()) {
    if (t.kind == SeenThing::Kind::Goal && t.object && t.object->activeInHierarchy() && (!goal || t.lastSeen > goal->lastSeen))
      goal = &t;
  }
  if (goal) {
    // Into the beacon's middle: its light stands over the trigger.
    if (!WalkTo(goal->feet, 0.3f, true, *player, dt)) controls_.Hold(InputAction::MoveForward, true);
    return;
  }
  if (s_.scanLeft > 0) {
    StopWalking();
    Scan(*view, dt);
    return;
  }
  Wander(*player, dt);
}

void AutoPlayer::StopWalking() {
  controls_.Hold(InputAction::MoveForward, false);
  controls_.Hold(InputAction::Run, false);
}

bool AutoPlayer::WalkTo(Vec3 goal, float arrive, bool run, kit::PlayerController& player, float dt) {
  const kit::CameraController* view = player.cameraController.Get();
  const kit::NavGrid* grid = kit::NavGrid::For(engine_);
  Vec3 at = player.transform().position();
  if (!view || Vec3::Distance(Flat(goal), Flat(at)) <= arrive) {
    StopWalking();
    return false;
  }
  if (s_.path.empty() || s_.now >= s_.repathAt || Vec3::Distance(Flat(goal), Flat(s_.pathGoal)) > 1.5f) {
    s_.path = grid ? grid->FindPath(at, goal) : std::vector<Vec3>{goal};
    s_.pathNext = 0;
    s_.pathGoal = goal;
    s_.repathAt = s_.now + kRepathSeconds;
    if (s_.path.empty()) {
      StopWalking();
      return false;
    }
  }
  while (s_.pathNext < s_.path.size() && Vec3::Distance(Flat(s_.path[s_.pathNext]), Flat(at)) <= kCornerReached) {
    ++s_.pathNext;
  }
  if (s_.pathNext >= s_.path.size()) {
    // The way ends short of the goal: nothing nearer can be reached.
    StopWalking();
    s_.path.clear();
    return false;
  }
  Vec3 next = s_.path[s_.pathNext];
  float left = AimAt(*view, {next.x, senses_.eye().y, next.z}, kTurnRate, dt);
  controls_.Hold(InputAction::MoveForward, left < 45);
  controls_.Hold(InputAction::Run, run);
  // Held against something: jump, then try another way.
  if (Vec3::Distance(Flat(at), Flat(s_.stuckFrom)) > kStuckDistance) {
    s_.stuckFrom = at;
    s_.stuckSince = s_.now;
  } else if (s_.now - s_.stuckSince > kStuckSeconds) {
    controls_.Press(InputAction::Jump);
    s_.stuckSince = s_.now;
    s_.path.clear();
    if (++s_.stuckCount % 3 == 0) return false;
  }
  return true;
}

}  // namespace game
