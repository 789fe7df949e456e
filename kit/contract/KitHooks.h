#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Sequence.h"
#include "platform/math/Vec3.h"

namespace engine {
class Engine;
class SceneObject;
struct RaycastHit;
}  // namespace engine

namespace kit {

class DamageListener;
class ExplosiveProp;
class PlayerController;
class PlayerWeaponHitHandler;
class Weapon;

// The one door from the kit to the game: every addition the game makes to the kit's
// pieces, in one table that the game installs on an engine and removes as a whole
// (the mission does so for as long as its controller lives). The table belongs to that
// engine, so two engines in one process never see each other's. An empty entry, or no
// table at all, leaves the kit to its own behaviour.
struct KitHooks {
  // Characters. Hears every hit on a damage receiver and its death, after the listeners
  // on the character's own object; the game counts kills here.
  std::shared_ptr<DamageListener> damageListener;

  // The player. Called once the fade-out after his death is complete.
  std::function<void(PlayerController& player)> playerDeathFaded;

  // Weapons. missionStartGun: in the mission, the gun index chosen in the garage (every
  // weapon is then carried and the gun at that index + 2 taken out). missionScene: true
  // while the mission scene plays, where the silencer is fitted at start. The upgrade
  // levels: the garage's magazine level of a gun, and the range level of a sniper.
  std::function<std::optional<int>()> missionStartGun;
  std::function<bool()> missionScene;
  std::function<int(const Weapon& weapon)> magazineUpgradeLevel;
  std::function<int(const Weapon& weapon)> rangeUpgradeLevel;

  // The player's hits. onCharacterHit: the bullet camera's trigger, asked for a hit on
  // a body part (a hit-location receiver on layer 13) before its damage; true takes the
  // shot over and the part takes no damage now. impactEffect and bulletMarks: the
  // burst and sound, and the mark, of every hit. bulletTracer: one tracer along a shot,
  // hit or miss.
  std::function<bool(PlayerWeaponHitHandler& handler, const engine::RaycastHit& hit, engine::Vec3 direction,
                     bool secondCast)>
      onCharacterHit;
  std::function<void(const engine::RaycastHit& hit, bool meleeAttack)> impactEffect;
  std::function<void(const engine::RaycastHit& hit, bool meleeAttack)> bulletMarks;
  std::function<void(engine::Vec3 direction, engine::Vec3 position, float tracerDist, float tracerDistSwim,
                     bool isPlayer)>
      bulletTracer;

  // Explosive props, in their detonation sequence: explosionEffect at the explosion;
  // onDetonationStart before the blast; onDetonated after it, awaited, so the game may
  // wait before the prop's destroyed handling.
  std::function<void(engine::Vec3 position)> explosionEffect;
  std::function<void(ExplosiveProp& prop)> onDetonationStart;
  std::function<engine::Sequence(ExplosiveProp& prop)> onDetonated;

  // Water zones. Whether to let go of a player whose object is switched off (a
  // cutscene hides him); asked each frame while he is hidden.
  std::function<bool()> releaseHiddenPlayer;

  // Replaces the engine's table, if it had one.
  static void Install(engine::Engine& engine, KitHooks hooks);
  static void Remove(engine::Engine& engine);
  // The table of the engine, or of the engine an object lives in; an empty table while
  // none is installed.
  static const KitHooks& Of(const engine::Engine& engine);
  static const KitHooks& Of(const engine::SceneObject& object);
};

}  // namespace kit
