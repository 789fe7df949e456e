#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentWorld.h"
#include "game/core/GameConstantsLocal.h"
#include "game/core/GunCatalogue.h"
#include "game/mission/Cutscene.h"
#include "game/mission/GamePlay.h"
#include "game/mission/LevelTable.h"
#include "game/mission/TimelineManager.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "kit/world/WaterZone.h"
#include "platform/animation/Animator.h"
#include "platform/core/FieldError.h"
#include "platform/core/SceneEvent.h"

namespace contenttest {
namespace {

using Mode = game::GameConstantsLocal::Mode;

struct Soldiers {
  int enemies = 0;
  int victims = 0;
};

Soldiers Count(const engine::SceneObject* object) {
  Soldiers s;
  if (!object) return s;
  for (auto* r : object->GetComponentsInChildren<kit::DamageReceiver>(true)) (r->victom ? s.victims : s.enemies)++;
  return s;
}

engine::SceneObject* Child(const engine::Ref<engine::SceneObject>& parent, int index) {
  return parent && index < static_cast<int>(parent->childCount()) ? parent->GetChild(static_cast<size_t>(index))
                                                                    : nullptr;
}

engine::SceneObject* Entry(const std::vector<engine::Ref<engine::SceneObject>>& list, int index) {
  return index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].Get() : nullptr;
}

// The mission scene, loaded for a plain Day level so that nothing of it has run yet
// but the start-up.
class MissionScene : public ::testing::Test {
 protected:
  void SetUp() override {
    game::GameConstantsLocal::SelectedMode = Mode::Day;
    game::GameConstantsLocal::LevelNo = 2;
    ASSERT_EQ(world.Load(5), "");
    gp = world.engine().FindObjectOfType<game::GamePlay>();
    ASSERT_NE(gp, nullptr);
  }

  struct Where {
    engine::SceneObject* spawn;
    engine::SceneObject* level;
  };
  Where For(Mode mode, int n) {
    switch (mode) {
      case Mode::Day: return {Child(gp->positionManager, n - 1), Child(gp->levelManager, n - 1)};
      case Mode::Night: return {Entry(gp->positionManagerNightMode, n - 1), Entry(gp->levelManagerNightMode, n - 1)};
      case Mode::ChiefRescue:
      case Mode::CommandoNight:
        return {Child(gp->positionManagerChiefRescueMode, n - 1), Child(gp->levelManagerChiefRescueMode, n - 1)};
      case Mode::Airstrike:
        return {Child(gp->positionManagerAirstrikeMode, n - 1), Child(gp->levelManagerAirstrikeMode, n - 1)};
      case Mode::StoryMode: return {Child(gp->positionManagerStoryMode, n - 1), Child(gp->LevelManagerStory, n - 1)};
    }
    return {nullptr, nullptr};
  }

  ContentWorld world;
  game::GamePlay* gp = nullptr;
};

// Every level of every mode has its spawn point and a level object that can be won the
// way its row of the level table says: enough ordinary enemies for the kills it asks,
// its victim where it names one (and none where a victim would change the win rule),
// and the first gunship of an Airstrike level that asks for them.
TEST_F(MissionScene, EveryLevelHoldsWhatItsRowAsksFor) {
  struct ModeLevels {
    Mode mode;
    int count;
  };
  for (ModeLevels m : {ModeLevels{Mode::Day, 20}, {Mode::Night, 40}, {Mode::ChiefRescue, 20},
                       {Mode::CommandoNight, 20}, {Mode::Airstrike, 20}, {Mode::StoryMode, 10}}) {
    for (int n = 1; n <= m.count; ++n) {
      SCOPED_TRACE("mode " + std::to_string(static_cast<int>(m.mode)) + " level " + std::to_string(n));
      Where w = For(m.mode, n);
      ASSERT_NE(w.spawn, nullptr);
      ASSERT_NE(w.level, nullptr);
      game::LevelSetup row = game::LevelTable::ForLevel(m.mode, n);
      Soldiers ground = Count(Child(w.level, 0));
      if (row.activateEnableObjectLevel20) ground.enemies += Count(gp->enableObjectLevel20.Get()).enemies;

      int victimsNamed = row.victomToBeKilled.value_or(0);
      if (victimsNamed > 0) {
        // Its victim shows up only once the level's kills are made.
        EXPECT_EQ(ground.victims, 0);
        EXPECT_GE(Count(gp->enableObjectLevel19.Get()).victims, victimsNamed);
      } else if (row.newEnemiesImage || row.minimumKillsRequired > 0) {
        EXPECT_GE(ground.victims, 1);
      } else if (m.mode != Mode::CommandoNight) {
        EXPECT_EQ(ground.victims, 0);
      }
      EXPECT_GE(ground.enemies, std::max(row.minimumKillsRequired, 1));

      int helicopters = row.helicoptersToBeDestroyed.value_or(0);
      if (m.mode == Mode::Airstrike) {
        engine::SceneObject* late = w.level->childCount() > 1 ? w.level->GetChild(1) : nullptr;
        ASSERT_NE(late, nullptr);
        int found = 0;
        for (auto* p : late->GetComponentsInChildren<kit::ExplosiveProp>(true)) found += p->isHelicopter ? 1 : 0;
        // One opens the attack; the replacements bring the rest, one at a time.
        EXPECT_EQ(found, helicopters > 0 ? 1 : 0);
      }
    }
  }
}

TEST_F(MissionScene, TheControllerFindsItsWaterZonesGunsAndCutscenes) {
  EXPECT_GE(world.engine().FindObjectsOfType<kit::WaterZone>(true).size(), 2u);

  ASSERT_TRUE(gp->playerWeapons);
  const auto& weapons = gp->playerWeapons->weapons;
  for (size_t i = 0; i < gp->gunsName.size(); ++i) {
    ASSERT_GT(weapons.size(), i + 1) << gp->gunsName[i];
    ASSERT_TRUE(weapons[i + 1]) << gp->gunsName[i];
    EXPECT_EQ(weapons[i + 1]->gunName, gp->gunsName[i]) << "inventory position " << i + 2;
  }
  // The guns are the catalogue's, in its order, and sniper s is gun s + 5 there, where
  // its range upgrade is kept.
  EXPECT_EQ(gp->gunsName, game::GunCatalogue::Names());
  ASSERT_GE(gp->gunsName.size(), 10u);
  for (size_t i = 0; i < gp->gunsName.size(); ++i) {
    const kit::Weapon& gun = *weapons[i + 1];
    if (gun.sniper) EXPECT_EQ(gun.sniperIndex + 5, static_cast<int>(i)) << gun.gunName;
    EXPECT_EQ(gun.sniper, i >= 5 && i <= 9) << gun.gunName;
  }
  engine::SceneObject* gunButtons = Child(gp->selectGunPanel, 0);
  ASSERT_NE(gunButtons, nullptr);
  EXPECT_EQ(gunButtons->childCount(), gp->gunsName.size() + 2);

  game::TimelineManager* manager = game::TimelineManager::Instance();
  ASSERT_NE(manager, nullptr);
  auto names = engine::EnumNames<game::Cutscene>::Get();
  ASSERT_EQ(manager->Custscens.size(), names.size());
  for (auto [name, value] : names) {
    ASSERT_TRUE(manager->Custscens[static_cast<size_t>(value)]) << name;
    EXPECT_EQ(manager->Custscens[static_cast<size_t>(value)]->name, name);
  }
}

// The loader checks buttons' wiring; timeline signals and animation events are only
// looked up when they fire, so a misnamed one would fail in the middle of a cutscene.
TEST_F(MissionScene, EveryTimelineSignalAndAnimationEventReachesItsOperation) {
  auto check = [](engine::SceneObject* target, const std::string& operation, const nlohmann::json& argument,
                  const std::string& where) {
    ASSERT_NE(target, nullptr) << where;
    try {
      engine::SceneEvent::Validate({target, operation, argument});
    } catch (const engine::FieldError& e) {
      ADD_FAILURE() << where << ": " << e.what();
    }
  };
  auto byPath = [&](const std::string& path) -> engine::SceneObject* {
    for (engine::SceneObject* o : world.engine().AllObjects()) {
      if (o->Path() == path) return o;
    }
    return nullptr;
  };
  for (const auto& timeline : game::TimelineManager::Instance()->Custscens) {
    for (const auto& s : timeline->signals) {
      check(byPath(s.target), s.operation, s.argument, timeline->name + " at " + s.target);
    }
  }
  for (auto* animator : world.engine().FindObjectsOfType<engine::Animator>(true)) {
    for (const auto& clip : animator->controller().clips) {
      for (const auto& e : clip.events) {
        check(&animator->gameObject(), e.operation, e.argument.value, animator->gameObject().Path() + " " + clip.name);
      }
    }
  }
}

}  // namespace
}  // namespace contenttest
