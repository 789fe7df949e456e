/*
 * Connects the shooter kit and the combat code to the running mission by filling two tables of
 * callbacks, KitHooks and MissionHooks, and installing both on the mission's engine. The callbacks
 * hold a Ref to the GamePlay and test it when called, so one that outlives the mission does
 * nothing. Through them kills go into the run-state counters, helicopters are replaced, upgrade
 * levels are read from the preferences, and effects are passed on to the player's WeaponEffects.
 * Remove takes both tables off the engine again.
 */
#include "game/mission/MissionKitHooks.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/combat/BulletCameraTrigger.h"
#include "game/combat/HeliControler.h"
#include "game/combat/MissionHooks.h"
#include "game/combat/WeaponEffects.h"
#include "game/core/GameConstantsLocal.h"
#include "platform/physics/Collider.h"
#include "game/core/PrefKeys.h"
#include "game/mission/GamePlay.h"
#include "game/mission/TimelineManager.h"
#include "kit/contract/KitHooks.h"
#include "kit/damage/DamageListener.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/player/PlayerController.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

using G = GameConstantsLocal;
using engine::PlayerPrefs;

// Sniper s of the inventory is the garage's gun s + 5.
constexpr int kFirstSniperGun = 5;

// Only the counted death (the fall as a ragdoll) is a kill.
class KillCounter : public kit::DamageListener {
 public:
  // An uncounted death changes neither counter. A counted one goes to the victims or the enemies
  // by the receiver's victom flag, never to both.
  void OnDeath(kit::DamageReceiver& receiver, bool counted) override {
    if (!counted) return;
    engine::Log::Info("Enemy Killed 002");
    if (receiver.victom) {
      ++G::victomKilledCount;
    } else {
      ++G::enemiesKilledCount;
    }
  }
};

// Before the blast: a replacement while more helicopters are needed than this one.
void ReplaceHelicopter(GamePlay* mission, kit::ExplosiveProp& prop) {
  if (!prop.isHelicopter || !mission) return;
  // The + 1 stands for the helicopter now exploding, which isn't in the count yet. With 3 needed,
  // the first (0 + 1 < 3) and the second (1 + 1 < 3) each bring a replacement, and the third (2 +
  // 1 = 3) brings none.
  if (G::helicopterDestroyedCount + 1 < G::helicoptersToBeDestroyed) mission->SpawnHelicopter();
}


// The level's one impact-effects component, on the player's weapons.
game::WeaponEffects* Effects(const GamePlay* mission) {
  // Any missing link gives null and the caller then skips the effect. The search runs again on
  // each call, so nothing is cached that could go stale when the weapons change.
  if (!mission || !mission->fpsPlayer || !mission->fpsPlayer->weapons) return nullptr;
  return mission->fpsPlayer->weapons->GetComponentInChildren<WeaponEffects>();
}

// Each hook looks the component up when it fires, so these can be installed before the player or
// the weapons are in place.
void InstallEffects(kit::KitHooks& hooks, const engine::Ref<GamePlay>& owner) {
  hooks.impactEffect = [owner](const engine::RaycastHit& hit, bool melee) {
    if (WeaponEffects* fx = Effects(owner.Get())) fx->ImpactEffects(hit.collider.Get(), hit.point, false, melee, hit.normal);
  };
  hooks.bulletMarks = [owner](const engine::RaycastHit& hit, bool melee) {
    if (WeaponEffects* fx = Effects(owner.Get())) fx->BulletMarks(hit, melee);
  };
  hooks.bulletTracer = [owner](engine::Vec3 direction, engine::Vec3 position, float dist, float swim, bool isPlayer) {
    if (WeaponEffects* fx = Effects(owner.Get())) fx->BulletTracers(direction, position, dist, swim, isPlayer);
  };
  hooks.explosionEffect = [owner](engine::Vec3 position) {
    if (WeaponEffects* fx = Effects(owner.Get())) fx->ExplosionEffect(position);
  };
}

void InstallMissionHooks(const engine::Ref<GamePlay>& owner) {
  MissionHooks hooks;
  hooks.setEnemyDisplayIndicator = [owner](engine::SceneObject& enemy) {
    if (owner) owner->SetEnemyDisplayIndicator(&enemy);
  };
  hooks.enableSlowMotionBullet = [owner] {
    if (owner) owner->EnableSlowMotionBullet();
  };
  hooks.disableSlowMotionBullet = [owner] {
    if (owner) owner->DisableSlowMotionBullet();
  };
  hooks.headshotAnim = [owner] {
    if (owner) owner->HeadshotAnim();
  };
  hooks.headshotBanner = [owner] {
    if (owner) owner->HeadshotBanner();
  };
  // Uses the owner without a test, so it must be set when this runs; Install passes a Ref to the
  // mission it was given.
  MissionHooks::Install(owner->gameObject().engine(), std::move(hooks));
}

int GunPref(const std::string& gun, prefkeys::GunPref pref) { return PlayerPrefs::GetInt(prefkeys::GunKey(gun, pref)); }

// Range upgrade of a sniper, found by its gun name: sniperIndex 2 reads gunsName[7]. Without a
// mission, or with a gun number outside gunsName, the level is 0. The sum is made in 64 bits so
// that a very large index can't overflow before the range check.
int SniperRangeLevel(const GamePlay* mission, const kit::Weapon& weapon) {
  if (!mission) return 0;
  const long long gun = static_cast<long long>(weapon.sniperIndex) + kFirstSniperGun;
  if (gun < 0 || gun >= static_cast<long long>(mission->gunsName.size())) return 0;
  return GunPref(mission->gunsName[static_cast<size_t>(gun)], prefkeys::GunPref::Range);
}

}  // namespace

void MissionKitHooks::Install(GamePlay& mission) {
  const engine::Ref<GamePlay> owner = &mission;
  kit::KitHooks hooks;
  hooks.damageListener = std::make_shared<KillCounter>();
  hooks.playerDeathFaded = [owner](kit::PlayerController& player) {
    // The death of any other PlayerController is ignored.
    if (owner && owner->fpsPlayer.Get() == &player) owner->OnPlayerDeathFaded();
  };
  // Read each time the kit asks, so the selection needn't be final when the hooks are installed.
  hooks.missionStartGun = [] { return std::optional<int>(PlayerPrefs::GetInt(prefkeys::kSelectedVehicle)); };
  hooks.missionScene = [owner] { return static_cast<bool>(owner); };
  hooks.magazineUpgradeLevel = [](const kit::Weapon& w) { return GunPref(w.gunName, prefkeys::GunPref::Magzine); };
  hooks.rangeUpgradeLevel = [owner](const kit::Weapon& w) { return SniperRangeLevel(owner.Get(), w); };
  hooks.onDetonationStart = [owner](kit::ExplosiveProp& prop) {
    // Both steps run before the blast: the helicopter's own handling first, then the replacement,
    // which relies on this one not being counted yet.
    HeliControler::OnBodyExploding(prop);
    ReplaceHelicopter(owner.Get(), prop);
  };
  // After the blast; the kit detonates a body once, so it counts once.
  hooks.onDetonated = HeliControler::Wreck;
  hooks.releaseHiddenPlayer = TimelineManager::ReleasesHiddenPlayer;
  InstallEffects(hooks, owner);
  hooks.onCharacterHit = BulletCameraTrigger::OnCharacterHit;
  // The table is moved into the kit, so every hook must be set above this line.
  kit::KitHooks::Install(mission.gameObject().engine(), std::move(hooks));
  InstallMissionHooks(owner);

  if (mission.playerWeapons) {
    const int picture = G::SelectedMode == G::Mode::StoryMode ? 1 : 0;
    for (const auto& weapon : mission.playerWeapons->weapons) {
      // Set once, for the weapons in the inventory at this moment; empty slots are skipped.
      if (weapon) weapon->scopePicture = picture;
    }
  }
}

// Undoes both installs of Install. The scope pictures stay as they were set.
void MissionKitHooks::Remove(GamePlay& mission) {
  kit::KitHooks::Remove(mission.gameObject().engine());
  MissionHooks::Remove(mission.gameObject().engine());
}

}  // namespace game
