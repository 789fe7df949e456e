#include "game/mission/MissionKitHooks.h"

#include <optional>
#include <string>

#include "game/core/GameConstantsLocal.h"
#include "game/core/PrefKeys.h"
#include "game/mission/GamePlay.h"
#include "game/mission/TimelineManager.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/player/PlayerController.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "kit/world/WaterZone.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

using G = GameConstantsLocal;
using engine::PlayerPrefs;

// Sniper s of the inventory is the garage's gun s + 5.
constexpr int kFirstSniperGun = 5;

void CountKill(kit::DamageReceiver& receiver) {
  engine::Log::Info("Enemy Killed 002");
  if (receiver.victom) {
    ++G::victomKilledCount;
  } else {
    ++G::enemiesKilledCount;
  }
}

// Before the blast: a replacement while more helicopters are needed than this one.
void ReplaceHelicopter(kit::ExplosiveProp& prop) {
  if (!prop.isHelicopter) return;
  if (G::helicopterDestroyedCount + 1 < G::helicoptersToBeDestroyed) {
    if (GamePlay* mission = GamePlay::Current()) mission->SpawnHelicopter();
  }
}

// After the blast; the kit detonates a body once, so it counts once.
engine::Sequence CountHelicopter(kit::ExplosiveProp& prop) {
  if (prop.isHelicopter) ++G::helicopterDestroyedCount;
  return {};
}

int GunPref(const std::string& gun, prefkeys::GunPref pref) { return PlayerPrefs::GetInt(prefkeys::GunKey(gun, pref)); }

int SniperRangeLevel(const kit::Weapon& weapon) {
  GamePlay* mission = GamePlay::Current();
  if (!mission) return 0;
  const long long gun = static_cast<long long>(weapon.sniperIndex) + kFirstSniperGun;
  if (gun < 0 || gun >= static_cast<long long>(mission->gunsName.size())) return 0;
  return GunPref(mission->gunsName[static_cast<size_t>(gun)], prefkeys::GunPref::Range);
}

}  // namespace

void MissionKitHooks::Install(GamePlay& mission) {
  kit::DamageReceiver::onCountedDeath = CountKill;
  kit::ExplosiveProp::onDetonationStart = ReplaceHelicopter;
  kit::ExplosiveProp::onDetonated = CountHelicopter;
  kit::WeaponInventory::missionStartGun = [] {
    return std::optional<int>(PlayerPrefs::GetInt(prefkeys::kSelectedVehicle));
  };
  kit::Weapon::missionScene = [] { return GamePlay::Current() != nullptr; };
  kit::Weapon::magazineUpgradeLevel = [](const kit::Weapon& w) { return GunPref(w.gunName, prefkeys::GunPref::Magzine); };
  kit::Weapon::rangeUpgradeLevel = SniperRangeLevel;
  kit::WaterZone::releaseHiddenPlayer = TimelineManager::ReleasesHiddenPlayer;

  if (mission.fpsPlayer) {
    engine::Ref<GamePlay> owner = &mission;
    mission.fpsPlayer->deathHook = [owner] {
      if (owner) owner->OnPlayerDeathFaded();
    };
  }
  if (mission.playerWeapons) {
    const int picture = G::SelectedMode == G::Mode::StoryMode ? 1 : 0;
    for (const auto& weapon : mission.playerWeapons->weapons) {
      if (weapon) weapon->scopePicture = picture;
    }
  }
}

void MissionKitHooks::Remove() {
  kit::DamageReceiver::onCountedDeath = nullptr;
  kit::ExplosiveProp::onDetonationStart = nullptr;
  kit::ExplosiveProp::onDetonated = nullptr;
  kit::WeaponInventory::missionStartGun = nullptr;
  kit::Weapon::missionScene = nullptr;
  kit::Weapon::magazineUpgradeLevel = nullptr;
  kit::Weapon::rangeUpgradeLevel = nullptr;
  kit::WaterZone::releaseHiddenPlayer = nullptr;
}

}  // namespace game
