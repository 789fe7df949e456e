/*
 * Compares the mission scene with what the level table, briefings, gun catalogue and cutscene list
 * say it should hold. Check first looks at things the modes share, then collects the colliders
 * outside the level objects, and then runs CheckLevel for each level of each mode. CheckLevel
 * finds the spawn point and level object through For, counts soldiers and gunships, sets them
 * against the level's row and texts, and ends with the wall and walking tests. Findings go through
 * Faults into the caller's list, and the scene is only read.
 */
#include "app/contentcheck/MissionContentCheck.h"

#include <algorithm>
#include <optional>

#include "app/contentcheck/BriefingCounts.h"
#include "app/contentcheck/LevelGeometry.h"
#include "app/contentcheck/WalkGrid.h"
#include "game/combat/DepartureTrigger.h"
#include "game/combat/SecurityBreachHadler.h"
#include "game/core/GameConstantsLocal.h"
#include "game/core/GunCatalogue.h"
#include "game/mission/Briefings.h"
#include "game/mission/Cutscene.h"
#include "game/mission/GamePlay.h"
#include "game/mission/LevelTable.h"
#include "game/mission/TimelineManager.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "kit/world/WaterZone.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace {

using Mode = game::GameConstantsLocal::Mode;
using levelgeometry::LiveUnder;
using levelgeometry::OfCharacter;
using levelgeometry::SolidAround;

// Holds references, not copies: the scene name and the list must outlive it. It is made in Check
// and passed down by reference.
struct Faults {
  const std::string& scene;
  std::vector<ContentFault>& out;
  void Add(const std::string& path, const std::string& message) { out.push_back({scene, path, message}); }
};

// Gives null for a missing parent or an index out of range, so callers test one pointer instead of
// the container and its size.
engine::SceneObject* Child(const engine::Ref<engine::SceneObject>& parent, int index) {
  return parent && index >= 0 && index < static_cast<int>(parent->childCount())
             ? parent->GetChild(static_cast<size_t>(index))
             : nullptr;
}

engine::SceneObject* Entry(const std::vector<engine::Ref<engine::SceneObject>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].Get() : nullptr;
}

struct Soldiers {
  int enemies = 0;
  int victims = 0;
};

// Splits living characters by their victom flag. Those switched off below the root are left out,
// and a null root counts as empty, so optional objects can be passed straight in.
Soldiers Count(const engine::SceneObject* root) {
  Soldiers s;
  if (!root) return s;
  for (auto* r : root->GetComponentsInChildren<kit::DamageReceiver>(true)) {
    if (LiveUnder(r->gameObject(), *root)) (r->victom ? s.victims : s.enemies)++;
  }
  return s;
}

// Unlike Count, this includes switched-off props, because the late helicopters wait inactive and
// must still be counted.
int Gunships(const engine::SceneObject* root) {
  int n = 0;
  if (!root) return n;
  for (auto* p : root->GetComponentsInChildren<kit::ExplosiveProp>(true)) n += p->isHelicopter ? 1 : 0;
  return n;
}

struct Place {
  engine::SceneObject* spawn;
  engine::SceneObject* level;
  const char* where;  // the containers start-up reads, for the message
};

// Levels count from 1 and entries from 0, so level 1 reads entry 0. ChiefRescue and CommandoNight
// share the same containers: moving an object for one moves it for the other. Either pointer may
// be null, which the caller must test.
Place For(const game::GamePlay& gp, Mode mode, int n) {
  switch (mode) {
    case Mode::Day:
      return {Child(gp.positionManager, n - 1), Child(gp.levelManager, n - 1), "positionManager / levelManager"};
    case Mode::Night:
      return {Entry(gp.positionManagerNightMode, n - 1), Entry(gp.levelManagerNightMode, n - 1),
              "positionManagerNightMode / levelManagerNightMode"};
    case Mode::ChiefRescue:
    case Mode::CommandoNight:
      return {Child(gp.positionManagerChiefRescueMode, n - 1), Child(gp.levelManagerChiefRescueMode, n - 1),
              "positionManagerChiefRescueMode / levelManagerChiefRescueMode"};
    case Mode::Airstrike:
      return {Child(gp.positionManagerAirstrikeMode, n - 1), Child(gp.levelManagerAirstrikeMode, n - 1),
              "positionManagerAirstrikeMode / levelManagerAirstrikeMode"};
    case Mode::StoryMode:
      return {Child(gp.positionManagerStoryMode, n - 1), Child(gp.LevelManagerStory, n - 1),
              "positionManagerStoryMode / LevelManagerStory"};
  }
  return {nullptr, nullptr, ""};
}

// A value with no name in the enum is shown as its number, so a fault still has something to
// identify the mode by.
std::string ModeName(Mode mode) {
  for (auto [name, value] : engine::EnumNames<Mode>::Get()) {
    if (value == static_cast<int>(mode)) return std::string(name);
  }
  return std::to_string(static_cast<int>(mode));
}

void CheckNobodyInsideWalls(const engine::SceneObject& level, const engine::SceneObject* spawn, Faults& f) {
  auto check = [&](const engine::SceneObject& who, const char* what) {
    // Tested one unit above the object's position, so the floor box someone stands on is not taken
    // for a wall around them.
    engine::Vec3 chest = who.transform().position() + engine::Vec3{0, 1, 0};
    if (const engine::BoxCollider* box = SolidAround(level, chest)) {
      f.Add(who.Path(), std::string(what) + " stands inside " + box->gameObject().Path());
    }
  };
  for (auto* r : level.GetComponentsInChildren<kit::DamageReceiver>(true)) {
    if (LiveUnder(r->gameObject(), level)) check(r->gameObject(), r->victom ? "the victim" : "the enemy");
  }
  if (spawn) check(*spawn, "the spawn point");
}

// True for the root itself as well as for objects below it. A null root holds nothing, so optional
// objects need no test at the call.
bool Under(const engine::SceneObject& object, const engine::SceneObject* root) {
  if (!root) return false;
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->gameObject() == root) return true;
  }
  return false;
}

// The colliders every level stands among: the scene's own, outside the level objects,
// the gate of DisableObjectLevel12 apart (the level table takes it away in two rows).
struct SharedGround {
  std::vector<const engine::Collider*> always;
  std::vector<const engine::Collider*> gate;
};

// Can the player walk from the spawn point to every soldier on the ground, every
// victim, the breach zone and the departure point?
void CheckReachable(const game::GamePlay& gp, const SharedGround& shared, const game::LevelSetup& row,
                    engine::SceneObject& level, engine::SceneObject& spawn, const std::string& name, Faults& f) {
  // A fresh grid for each level, since walls differ between levels. Blocking must be finished
  // before the flood, which spreads only over what is still free.
  WalkGrid grid;
  for (const engine::Collider* c : shared.always) grid.Block(*c);
  // The gate blocks the way unless this level's row takes it away.
  if (!row.deactivateDisableObjectLevel12) {
    for (const engine::Collider* c : shared.gate) grid.Block(*c);
  }
  auto blockUnder = [&](engine::SceneObject* root) {
    if (!root) return;
    for (auto* c : root->GetComponentsInChildren<engine::Collider>(true)) {
      // Characters are left out because their hit boxes would block the very spot that has to be
      // reached.
      if (LiveUnder(c->gameObject(), *root) && !OfCharacter(c->gameObject())) grid.Block(*c);
    }
  };
  blockUnder(&level);
  if (row.activateEnableObjectLevel20) blockUnder(gp.enableObjectLevel20.Get());
  engine::Vec3 start = spawn.transform().position();
  // Asked before flooding: from a blocked start, one fault at the spawn point says more than one
  // for each soldier that could not be reached.
  if (grid.Blocked(start)) {
    f.Add(spawn.Path(), name + ": the spawn point stands in a wall, the player cannot move from it");
    return;
  }
  grid.FloodFrom(start);
  auto mustReach = [&](engine::SceneObject* root, bool perchedAllowed) {
    if (!root) return;
    for (auto* r : root->GetComponentsInChildren<kit::DamageReceiver>(true)) {
      if (!LiveUnder(r->gameObject(), *root)) continue;
      engine::Vec3 at = r->transform().position();
      if (perchedAllowed && at.y > start.y + 0.5f) continue;  // a guard on a tower or roof, shot from below
      if (!grid.Reached(at)) f.Add(r->gameObject().Path(), name + ": cannot be reached on foot from the spawn point");
    }
  };
  // With a spawn height of 0, a soldier at 0.6 counts as perched and is passed over, while one at
  // 0.4 must be reached on foot.
  mustReach(&level, true);
  // Perching is not allowed here, so the victim must be reachable at whatever height it stands.
  if (row.victomToBeKilled.value_or(0) > 0) mustReach(gp.enableObjectLevel19.Get(), false);
  if (row.activateEnableObjectLevel20) mustReach(gp.enableObjectLevel20.Get(), true);
  for (auto* z : level.GetComponentsInChildren<game::SecurityBreachHadler>(true)) {
    if (!grid.Reached(z->transform().position())) f.Add(z->gameObject().Path(), name + ": the breach zone cannot be reached");
  }
  for (auto* d : level.GetComponentsInChildren<game::DepartureTrigger>(true)) {
    if (!grid.Reached(d->transform().position())) f.Add(d->gameObject().Path(), name + ": the departure point cannot be reached");
  }
}

// Matches this exact lowercase phrase. A briefing that words it differently is taken as not
// mentioning a breach, which matters to both breach comparisons in CheckLevel.
bool SpeaksOfBreach(std::string_view text) { return text.find("security is breached") != std::string_view::npos; }

void CheckLevel(const game::GamePlay& gp, const SharedGround& shared, Mode mode, int n, Faults& f) {
  const std::string name = ModeName(mode) + " level " + std::to_string(n);
  Place p = For(gp, mode, n);
  // The checks below dereference both pointers, so a level lacking either gets this one fault and
  // no more.
  if (!p.spawn || !p.level) {
    f.Add("", name + ": no " + std::string(!p.spawn ? "spawn point" : "level object") + " at entry " +
                  std::to_string(n - 1) + " of " + p.where);
    return;
  }
  const std::string path = p.level->Path();
  game::LevelSetup row = game::LevelTable::ForLevel(mode, n);
  const bool airstrike = mode == Mode::Airstrike;
  // Only airstrike levels set child 1 aside as the late helicopters. It stays null in other modes,
  // and for an airstrike level with fewer than two children.
  engine::SceneObject* late = airstrike ? (p.level->childCount() > 1 ? p.level->GetChild(1) : nullptr) : nullptr;

  Soldiers at = Count(p.level);
  if (late) {
    Soldiers inLate = Count(late);
    at.enemies -= inLate.enemies;
    at.victims -= inLate.victims;
  }
  // Soldiers under enableObjectLevel20 belong to this level only when its row switches that object
  // on, so they are added to the count just then.
  int enemies = at.enemies + (row.activateEnableObjectLevel20 ? Count(gp.enableObjectLevel20.Get()).enemies : 0);
  const int rowVictims = row.victomToBeKilled.value_or(0);
  const int helicopters = row.helicoptersToBeDestroyed.value_or(0);
  auto says = [&](const std::string& what) { f.Add(path, name + ": " + what); };

  // An enemy, a victim, a helicopter target or a security breach is each enough to give the level
  // something to do. It is reported only when it has none of them.
  if (enemies == 0 && at.victims + rowVictims == 0 && helicopters == 0 && !row.SecurityBreaching) {
    says("holds no enemy, so it is won the moment its objective is confirmed");
  }
  if (enemies < row.minimumKillsRequired) {
    says("holds " + std::to_string(enemies) + " enemies but its row asks for " +
         std::to_string(row.minimumKillsRequired) + " kills before the victim");
  }
  // Either a target picture or a minimum of kills marks the row as a victim level, even when
  // victomToBeKilled is not set.
  const bool victimRow = row.newEnemiesImage.has_value() || row.minimumKillsRequired > 0;
  // Three cases. A row that counts victims wants them in enableObjectLevel19 and none in the
  // level. A victim row without a count wants at least one in the level. Other rows want none
  // there, except in CommandoNight.
  if (rowVictims > 0) {
    if (at.victims != 0) says("its victim must wait in enableObjectLevel19, not stand in the level from the start");
    if (Count(gp.enableObjectLevel19.Get()).victims != rowVictims) {
      says("enableObjectLevel19 must hold the " + std::to_string(rowVictims) + " victim its row counts");
    }
  } else if (victimRow && at.victims == 0) {
    says("its row shows a target picture but the level holds no victim");
  } else if (!victimRow && at.victims > 0 && mode != Mode::CommandoNight) {
    says("holds " + std::to_string(at.victims) + " victims, which turns it into a victim level its row is not");
  }

  // Both counts include inactive props, so the difference is the gunships outside child 1. Outside
  // airstrike late is null and counts 0, so one gunship anywhere in the level is a fault.
  int flyingNow = Gunships(p.level) - Gunships(late);
  if (flyingNow > 0) says("a gunship stands outside the late helicopters (child 1): it flies uncounted from the start");
  if (airstrike) {
    if (!late) {
      says("has no child 1 for its late helicopters");
    } else {
      int waiting = Gunships(late);
      // The number waiting does not grow with the target: a target of 3 still wants one gunship
      // here, and a target of 0 wants none.
      if (waiting != (helicopters > 0 ? 1 : 0)) {
        says("child 1 holds " + std::to_string(waiting) + " gunships; it must hold " +
             (helicopters > 0 ? std::string("one (each one downed brings the next, so exactly the ") +
                                    std::to_string(helicopters) + " of the target fly)"
                              : std::string("none")));
      }
      if (helicopters > 0 && late->activeSelf()) says("its late helicopters must wait inactive until the ground is clear");
    }
  }

  bool zone = false;
  // Only a zone that is live once the level is switched on counts, so a disabled one does not
  // satisfy the row.
  for (auto* z : p.level->GetComponentsInChildren<game::SecurityBreachHadler>(true)) zone |= LiveUnder(z->gameObject(), *p.level);
  if (row.SecurityBreaching && !zone) says("its row arms the security breach but it holds no breach zone");

  // A mode without a briefing column has no texts to compare, so this whole block is skipped for
  // it.
  if (auto column = game::Briefings::ColumnFor(mode)) {
    bool breachText = false;
    for (auto text : {game::Briefings::Briefing(*column, n), game::Briefings::Objective(*column, n)}) {
      if (!text) continue;
      breachText |= SpeaksOfBreach(*text);
      BriefingCounts c = BriefingCounts::Read(*text);
      // The range includes both ends: for "5 to 7 persons", 5 and 7 enemies pass and 8 is a fault.
      // A text that names no enemies sets no limit.
      if (c.namesEnemies && (enemies < c.enemiesMin || enemies > c.enemiesMax)) {
        says("its text names " + std::to_string(c.enemiesMin) +
             (c.enemiesMax != c.enemiesMin ? " to " + std::to_string(c.enemiesMax) : "") + " enemies but it holds " +
             std::to_string(enemies) + ": \"" + std::string(*text) + "\"");
      }
      // Compared with the row's target and not with the gunships in the scene, because only one of
      // them stands there at a time.
      if (c.namesHelicopters && c.helicopters != helicopters) {
        says("its text names " + std::to_string(c.helicopters) + " helicopters but its target is " +
             std::to_string(helicopters) + ": \"" + std::string(*text) + "\"");
      }
    }
    // Text and zone must agree both ways. breachText is true if either the briefing or the
    // objective mentions the breach.
    if (breachText && !zone) says("its text sends the player to hold the security room but it holds no breach zone");
    if (zone && !breachText) says("holds a breach zone its text never mentions");
  }

  if (mode == Mode::StoryMode) {
    bool ends = false;
    // A departure point with an empty event would end nothing, so it is not enough for the trigger
    // to be there.
    for (auto* d : p.level->GetComponentsInChildren<game::DepartureTrigger>(true)) ends |= !d->PlayerTriggerEvent.empty();
    if (!ends) says("has no departure point whose event ends it (a story level is won only through one)");
  }
  CheckNobodyInsideWalls(*p.level, p.spawn, f);
  CheckReachable(gp, shared, row, *p.level, *p.spawn, name, f);
}

void CheckGuns(const game::GamePlay& gp, Faults& f) {
  // Compares the names in order as well, because the position in gunsName is the gun index used
  // below.
  if (gp.gunsName != game::GunCatalogue::Names()) f.Add("GameManager", "gunsName is not the garage catalogue's list (guns.json)");
  if (!gp.playerWeapons) {
    f.Add("GameManager", "playerWeapons names no weapon inventory");
    return;
  }
  const auto& weapons = gp.playerWeapons->weapons;
  const std::string inventory = gp.playerWeapons->gameObject().Path();
  // Gun i sits at weapons[i + 1], and messages count positions from 1. So gun 0 is weapons[1] and
  // is shown as position 2; weapons[0] belongs to no gun in the list.
  for (size_t i = 0; i < gp.gunsName.size(); ++i) {
    const std::string position = "inventory position " + std::to_string(i + 2);
    // The size is tested first, since reading weapons[i + 1] past the end would be undefined. A
    // missing gun is reported and the later ones are still checked.
    if (weapons.size() <= i + 1 || !weapons[i + 1]) {
      f.Add(inventory, "no weapon at " + position + " for \"" + gp.gunsName[i] + "\"");
      continue;
    }
    const kit::Weapon& gun = *weapons[i + 1];
    if (gun.gunName != gp.gunsName[i]) {
      f.Add(gun.gameObject().Path(), position + " is \"" + gun.gunName + "\", not \"" + gp.gunsName[i] + "\"");
    }
    // Sniper s keeps its range upgrade under gun index s + 5.
    if (gun.sniper && (gun.sniperIndex < 0 || gun.sniperIndex > 6 || gun.sniperIndex + 5 != static_cast<int>(i))) {
      f.Add(gun.gameObject().Path(), "sniper index " + std::to_string(gun.sniperIndex) + " at gun index " +
                                         std::to_string(i) + "; sniper s must be gun index s + 5");
    }
  }
  // Twelve guns, for example, need fourteen children here. Child gives null when the panel is
  // unset or has no children, and both end in the same fault.
  engine::SceneObject* buttons = Child(gp.selectGunPanel, 0);
  if (!buttons || buttons->childCount() != gp.gunsName.size() + 2) {
    f.Add(gp.selectGunPanel ? gp.selectGunPanel->Path() : "GameManager",
          "the gun panel's first child must hold one button per gun and two more");
  }
}

void CheckCutscenes(const game::GamePlay& gp, Faults& f) {
  (void)gp;
  game::TimelineManager* manager = game::TimelineManager::Instance();
  if (!manager) {
    f.Add("", "no cutscene manager (TimelineManager)");
    return;
  }
  auto names = engine::EnumNames<game::Cutscene>::Get();
  if (manager->Custscens.size() != names.size()) {
    f.Add(manager->gameObject().Path(), "Custscens holds " + std::to_string(manager->Custscens.size()) +
                                            " timelines; the cutscene list has " + std::to_string(names.size()));
  }
  // The enum value is the index into Custscens, so the order of the entries matters as well as
  // their names. The bound on k keeps a short list, already reported above, from being read past
  // its end.
  for (auto [name, value] : names) {
    size_t k = static_cast<size_t>(value);
    if (k < manager->Custscens.size() && (!manager->Custscens[k] || manager->Custscens[k]->name != name)) {
      f.Add(manager->gameObject().Path(), "Custscens entry " + std::to_string(k) + " is not " + std::string(name));
    }
  }
}

}  // namespace

void MissionContentCheck::Check(engine::Engine& engine, const game::GamePlay& gp, const std::string& scene,
                                std::vector<ContentFault>& out) {
  Faults f{scene, out};
  if (engine.FindObjectsOfType<kit::WaterZone>(true).size() < 2) {
    f.Add("", "fewer than two water zones (start-up switches off the first two)");
  }
  CheckGuns(gp, f);
  CheckCutscenes(gp, f);
  struct ModeLevels {
    Mode mode;
    int count;
  };
  const ModeLevels modes[] = {{Mode::Day, 20},         {Mode::Night, 40},     {Mode::ChiefRescue, 20},
                              {Mode::CommandoNight, 20}, {Mode::Airstrike, 20}, {Mode::StoryMode, 10}};
  std::vector<const engine::SceneObject*> levelObjects;
  // The level objects of all modes are gathered before a collider is sorted, so the walls of one
  // level never count as ground for another. Missing ones go in as null, which Under accepts.
  for (ModeLevels m : modes) {
    for (int n = 1; n <= m.count; ++n) levelObjects.push_back(For(gp, m.mode, n).level);
  }
  SharedGround shared;
  // Asked without the true that other lookups here pass to include inactive objects, so
  // switched-off scenery does not become a wall.
  for (auto* c : engine.FindObjectsOfType<engine::Collider>()) {
    const engine::SceneObject& o = c->gameObject();
    bool inLevel = false;
    for (const engine::SceneObject* l : levelObjects) inLevel |= Under(o, l);
    // The player's own colliders are left out too: they would otherwise block the place where the
    // player stands in the scene.
    if (inLevel || OfCharacter(o) || Under(o, gp.player.Get())) continue;
    (Under(o, gp.disableObjectLevel12.Get()) ? shared.gate : shared.always).push_back(c);
  }
  for (ModeLevels m : modes) {
    for (int n = 1; n <= m.count; ++n) CheckLevel(gp, shared, m.mode, n, f);
  }
  bool needsSpawns = false;
  for (int n = 1; n <= 20; ++n) {
    // Only a target above 1 needs a template, since the first helicopter already waits in the
    // level and the rest are sent after a kill.
    needsSpawns |= game::LevelTable::ForLevel(Mode::Airstrike, n).helicoptersToBeDestroyed.value_or(0) > 1;
  }
  if (needsSpawns && gp.helicopters.empty()) f.Add("GameManager", "helicopters holds no template to send after a kill");
  for (const auto& heli : gp.helicopters) {
    // Gunships counts inactive bodies, so a template kept switched off is still measured. A body
    // too many or too few would upset the count of one helicopter per kill.
    if (heli && Gunships(heli.Get()) != 1) f.Add(heli->Path(), "a helicopter template must carry one gunship body");
  }
}
