/*
 * Proves that the content checks notice faults by planting them in content that starts out without
 * any. The mission and activity tests load a shipped scene, require an empty report, damage the
 * live objects through a table of small functions, run the check once and search the joined report
 * for each expected message. Since the plants share one scene and are never undone, each has to
 * leave the others visible. Two smaller tests cover the reading of numbers from briefing texts and
 * a scene file that cannot be loaded.
 */
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ContentWorld.h"
#include "app/contentcheck/BriefingCounts.h"
#include "app/contentcheck/ContentChecker.h"
#include "game/combat/DepartureTrigger.h"
#include "game/combat/SecurityBreachHadler.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/GamePlay.h"
#include "game/mission/TimelineManager.h"
#include "game/secondflow/Activity.h"
#include "game/secondflow/ActivityGoal.h"
#include "game/secondflow/ActivityManager.h"
#include "game/secondflow/GameManager.h"
#include "game/secondflow/MyTimer.h"
#include "kit/player/PlayerController.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "kit/world/WaterZone.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/Image.h"

namespace contenttest {
namespace {

using Mode = game::GameConstantsLocal::Mode;

TEST(BriefingCounts, ReadsTheCountsATextNames) {
  struct Case {
    const char* text;
    // min and max differ only where a text gives a range; helicopters are counted apart from
    // enemies.
    int min, max, helicopters;
  };
  // Groups in one text add up: 2 tower guards and 16 militants make 18. "5 to 7 persons" gives 5
  // and 7, and "1 Chopper" raises the helicopter count while the enemies stay at 5. A text without
  // numbers gives zeros.
  for (Case c : {Case{"Ready to clear the building and kill 6 hidden enemies.", 6, 6, 0},
                 {"Hey Soldier! Kill 2 tower guards and 16 militants But use silencer.", 18, 18, 0},
                 {"Use sniper to target main person of the group after killing 5 to 7 persons ", 5, 7, 0},
                 {"Clear the main entrance of the Base kill 5 enemies and take down 1 Chopper.", 5, 5, 1},
                 {"It’s Show Time destroy terrorists 2 Helicopters with your assault Gun also Kill 7 Terrorists.", 7, 7,
                  2},
                 {"Attack the terrorist's main area.", 0, 0, 0}}) {
    BriefingCounts counts = BriefingCounts::Read(c.text);
    EXPECT_EQ(counts.enemiesMin, c.min) << c.text;
    EXPECT_EQ(counts.enemiesMax, c.max) << c.text;
    EXPECT_EQ(counts.namesEnemies, c.min > 0) << c.text;
    EXPECT_EQ(counts.helicopters, c.helicopters) << c.text;
  }
}

// n counts from 1, as the level numbers in the messages do, while children count from 0: level 12
// is child 11. Passing 0 would wrap to a huge index.
engine::SceneObject* Level(engine::Ref<engine::SceneObject>& container, int n) {
  return container->GetChild(static_cast<size_t>(n - 1));
}

// Gives null when nothing is found. The plants use the result without a test, so each relies on
// its level holding at least one T.
template <class T>
T* First(engine::SceneObject* root) {
  auto all = root->GetComponentsInChildren<T>(true);
  return all.empty() ? nullptr : all.front();
}

// One planted fault of each kind the check knows, all in one loaded mission scene (each
// in a place of its own, so none hides another); each must be reported with its message.
TEST(ContentCheck, FindsEachPlantedFault) {
  using Plant = std::function<void(engine::Engine&, game::GamePlay&)>;
  struct Case {
    const char* what;
    Plant plant;
    // Searched for as a part of the whole report, so it must be specific enough that another
    // plant's fault cannot satisfy it.
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a spawn point missing", [](engine::Engine&, game::GamePlay& gp) { gp.positionManagerNightMode.pop_back(); },
       "Night level 40: no spawn point at entry 39"},
      {"a level object missing", [](engine::Engine&, game::GamePlay& gp) { gp.levelManagerNightMode[5] = {}; },
       "Night level 6: no level object"},
      {"one water zone",
       [](engine::Engine& e, game::GamePlay&) {
         // All zones but the first go. The frame run after Destroy lets the engine carry the
         // removals out before the check looks; the activity test uses DestroyImmediate instead
         // and runs no frame.
         auto zones = e.FindObjectsOfType<kit::WaterZone>(true);
         for (size_t i = 1; i < zones.size(); ++i) e.Destroy(*zones[i]);
         e.RunFrames(1, 0.02);
       },
       "fewer than two water zones"},
      {"a gun under another name", [](engine::Engine&, game::GamePlay& gp) { gp.playerWeapons->weapons[3]->gunName = "Water Pistol"; },
       "inventory position 4 is \"Water Pistol\""},
      {"a sniper's index off by one",
       [](engine::Engine&, game::GamePlay& gp) {
         // Empty slots are skipped, and the break limits the fault to one weapon.
         for (auto& w : gp.playerWeapons->weapons) {
           if (w && w->sniper) {
             w->sniperIndex += 1;
             break;
           }
         }
       },
       "sniper s must be gun index s + 5"},
      {"an enemy fewer than the briefing names",
       [](engine::Engine&, game::GamePlay& gp) {
         // The enemy is switched off, not destroyed. The expected count of 5 against the 6 in the
         // text therefore also shows that inactive enemies are left out.
         First<kit::DamageReceiver>(Level(gp.levelManagerChiefRescueMode, 1))->gameObject().SetActive(false);
       },
       "ChiefRescue level 1: its text names 6 enemies but it holds 5"},
      {"a victim where the row has none",
       [](engine::Engine&, game::GamePlay& gp) { First<kit::DamageReceiver>(Level(gp.levelManager, 1))->victom = true; },
       "Day level 1: holds 1 victims"},
      {"no victim where the row shows a target",
       [](engine::Engine&, game::GamePlay& gp) {
         // Every receiver is cleared, because a single victim left over would satisfy the row.
         for (auto* r : Level(gp.levelManager, 12)->GetComponentsInChildren<kit::DamageReceiver>(true)) r->victom = false;
       },
       "Day level 12: its row shows a target picture but the level holds no victim"},
      {"a second gunship waiting",
       [](engine::Engine&, game::GamePlay& gp) {
         // GetChild counts from 0, so this is the level's second child, the same "child 1" that
         // the message names. The prop stays in place and merely stops counting as a gunship.
         First<kit::ExplosiveProp>(Level(gp.levelManagerAirstrikeMode, 6)->GetChild(1))->isHelicopter = false;
       },
       "Airstrike level 6: child 1 holds 0 gunships; it must hold one"},
      {"a breach level without its zone",
       [](engine::Engine&, game::GamePlay& gp) {
         First<game::SecurityBreachHadler>(Level(gp.levelManagerChiefRescueMode, 11))->gameObject().SetActive(false);
       },
       "ChiefRescue level 11: its row arms the security breach but it holds no breach zone"},
      {"a story level that cannot end",
       [](engine::Engine&, game::GamePlay& gp) {
         // The trigger itself stays in the level; only the calls of its event are removed. The
         // message still says there is no departure point, so a trigger has to lead somewhere to
         // count as one.
         First<game::DepartureTrigger>(Level(gp.LevelManagerStory, 3))->PlayerTriggerEvent.calls.clear();
       },
       "StoryMode level 3: has no departure point"},
      {"an enemy inside a wall",
       [](engine::Engine&, game::GamePlay& gp) {
         engine::SceneObject* level = Level(gp.levelManager, 4);
         engine::BoxCollider* wall = nullptr;
         // Takes a solid box more than 2.5 units high in the world: a scale of 3 on a size of 1
         // counts as 3. Without a break, the last match wins.
         for (auto* b : level->GetComponentsInChildren<engine::BoxCollider>(true)) {
           if (!b->isTrigger && b->transform().lossyScale().y * b->size.y > 2.5f) wall = b;
         }
         // A failed ASSERT leaves only this function, not the test around it. It compiles here
         // because Plant returns void.
         ASSERT_NE(wall, nullptr);
         First<kit::DamageReceiver>(level)->transform().SetPosition(wall->transform().position() -
                                                                     engine::Vec3{0, 1, 0});
       },
       "the enemy stands inside"},
      {"the gate stretched across the whole ground",
       [](engine::Engine&, game::GamePlay& gp) {
         // The object is named for level 12, yet the fault is expected at level 1: the widened box
         // cuts that level off from the spawn point.
         First<engine::BoxCollider>(gp.disableObjectLevel12.Get())->size.x = 100;
       },
       "Day level 1: cannot be reached on foot from the spawn point"},
      {"a clip not in the catalogue",
       [](engine::Engine& e, game::GamePlay&) {
         // The source gets a new clip object; renaming the one it has would also change it for any
         // other holder of the same pointer.
         e.FindObjectOfType<engine::AudioSource>(true)->clip = std::make_shared<engine::AudioClip>("noSuchClip", 1.0);
       },
       "no clip named \"noSuchClip\" in clips.json"},
      {"a material not in the catalogue",
       [](engine::Engine& e, game::GamePlay&) {
         e.FindObjectOfType<engine::MeshRenderer>(true)->material = engine::Material::Library().Get("NoSuchPaint");
       },
       "no material named \"NoSuchPaint\" in materials.json"},
      {"a sprite not in the catalogue",
       [](engine::Engine& e, game::GamePlay&) { e.FindObjectOfType<engine::Image>(true)->sprite = "noSuchPicture"; },
       "no sprite named \"noSuchPicture\" in sprites.json"},
      {"a timeline signal to no operation",
       [](engine::Engine&, game::GamePlay&) {
         auto& list = game::TimelineManager::Instance()->Custscens;
         // The asset is copied before the edit and the copy put in the list, so other holders of
         // the original keep its signals. It needs at least one signal, since front() on an empty
         // list is undefined.
         auto copy = std::make_shared<engine::TimelineAsset>(*list[0]);
         copy->signals.front().operation = "TimelineManager.isTimeLime";
         list[0] = copy;
       },
       "timeline Level1StartingTimeLine"},
  };
  // Mode and level are static values that outlive a scene, so they are chosen before the load. The
  // world's destructor resets that state for the next test.
  game::GameConstantsLocal::SelectedMode = Mode::Day;
  game::GameConstantsLocal::LevelNo = 2;
  ContentWorld world;
  // Build index 5 is GamePlay, the sixth place of the main flow.
  ASSERT_EQ(world.Load(5), "");
  auto* gp = world.engine().FindObjectOfType<game::GamePlay>();
  ASSERT_NE(gp, nullptr);
  ContentChecker checker(world.startup().contentDir);
  // Without this empty start, a message found later might come from the content instead of from a
  // plant.
  ASSERT_TRUE(checker.CheckScene(world.engine(), "mission").empty()) << "the shipped scene is clean to begin with";
  // Everything is planted before the one check that follows, so gp must stay valid through all the
  // plants, including the one that runs a frame.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant(world.engine(), *gp);
  }
  std::string report;
  // Further faults are allowed here: one plant may well cause several reports, and only the
  // expected ones are looked up.
  for (const auto& f : checker.CheckScene(world.engine(), "mission")) report += f.Text() + "\n";
  for (const Case& c : cases) {
    EXPECT_NE(report.find(c.message), std::string::npos) << c.what << ": wanted " << c.message;
  }
}

// i counts from 0, unlike Level above, because activity levels are numbered from 0.
engine::SceneObject& ActivityNo(engine::Engine& e, int i) {
  return *e.FindObjectOfType<game::ActivityManager>(true)->Activities->GetChild(static_cast<size_t>(i));
}

// Looks at direct children only. A missing name is recorded as a failure and root is returned, so
// the caller still gets a valid reference and the remaining plants can run.
engine::SceneObject& Named(engine::SceneObject& root, const char* name) {
  for (engine::Transform* c : root.transform().children()) {
    if (c->gameObject().name == name) return c->gameObject();
  }
  ADD_FAILURE() << root.Path() << " has no " << name;
  return root;
}

// The activity level's faults, planted the same way: each kind in a level of its own.
TEST(ContentCheck, FindsEachPlantedFaultOfAnActivityLevel) {
  using Plant = std::function<void(engine::Engine&)>;
  struct Case {
    const char* what;
    Plant plant;
    const char* message;
  };
  // The order and the indices fit together: removing activity 10 leaves children 0 to 9 where they
  // are, and cutting the times to 10 keeps entries 7 and 2 available for the later plants.
  const std::vector<Case> cases = {
      {"the last activity missing",
       [](engine::Engine& e) { e.DestroyImmediate(ActivityNo(e, 10)); },
       "holds 10 activities; a player reaches levels 0 to 10"},
      {"a time missing",
       [](engine::Engine& e) { e.FindObjectOfType<game::MyTimer>(true)->LevelTimes.resize(10); },
       "LevelTimes holds 10 times"},
      {"a level with no time",
       [](engine::Engine& e) { e.FindObjectOfType<game::MyTimer>(true)->LevelTimes[7] = 0; },
       "LevelTimes entry 7 is no time"},
      {"a beacon that completes nothing",
       [](engine::Engine& e) { Named(ActivityNo(e, 3), "Beacon").GetComponent<game::ActivityGoal>()->OnReached.calls.clear(); },
       "level 3 (Activity3): no beacon whose reaching completes it"},
      {"a completion the controller never shows",
       [](engine::Engine& e) { ActivityNo(e, 6).GetComponent<game::Activity>()->OnComplete.calls.clear(); },
       "level 6 (Activity6): its OnComplete never shows the win panel"},
      {"a failure the controller never shows",
       [](engine::Engine& e) { ActivityNo(e, 8).GetComponent<game::Activity>()->OnFailed.calls.clear(); },
       "level 8 (Activity8): its OnFailed never shows the game-over panel"},
      {"a beacon walled in",
       [](engine::Engine& e) {
         // The wall is moved onto the beacon and scaled to 6 by 3 by 6, which shuts the beacon in
         // without removing it.
         engine::SceneObject& level = ActivityNo(e, 4);
         Named(level, "Wall").transform().SetPosition(Named(level, "Beacon").transform().position());
         Named(level, "Wall").transform().SetLocalScale({6, 3, 6});
       },
       "level 4 (Activity4): its beacon cannot be reached on foot"},
      {"a beacon too far for its time",
       [](engine::Engine& e) { e.FindObjectOfType<game::MyTimer>(true)->LevelTimes[2] = 2; },
       "level 2 (Activity2): its beacon is"},
  };
  ContentWorld world;
  ASSERT_EQ(world.Load(world.engine().scenes().BuildIndexOf("StoryMode")), "");
  ContentChecker checker(world.startup().contentDir);
  {
    // Joined into text, unlike the mission test's plain emptiness check, so that a failure prints
    // the faults themselves.
    std::string clean;
    for (const auto& f : checker.CheckScene(world.engine(), "activity")) clean += f.Text() + "\n";
    ASSERT_EQ(clean, "") << "the shipped scene is clean to begin with";
  }
  for (const Case& c : cases) c.plant(world.engine());
  std::string report;
  for (const auto& f : checker.CheckScene(world.engine(), "activity")) report += f.Text() + "\n";
  for (const Case& c : cases) {
    EXPECT_NE(report.find(c.message), std::string::npos) << c.what << ": wanted " << c.message << "\n" << report;
  }
  // Only what was planted: the levels left alone stay clean.
  EXPECT_EQ(report.find("level 5 "), std::string::npos) << report;

  // The spawn point is the whole level's: its faults in a scene of their own.
  for (auto [what, to, message] : {std::tuple{"off the ground", engine::Vec3{200, 0, 200}, "the spawn point has no ground under it"},
                                   std::tuple{"inside a crate", engine::Vec3{}, "the spawn point stands in a wall"}}) {
    SCOPED_TRACE(what);
    // A new world for each round, since the scene above is already damaged. The checker can be
    // reused because it was built from the content folder and is handed the engine at each call.
    ContentWorld fresh;
    ASSERT_EQ(fresh.Load(fresh.engine().scenes().BuildIndexOf("StoryMode")), "");
    auto* player = fresh.engine().FindObjectOfType<game::GameManager>(true)->Player.Get();
    engine::Vec3 at = to;
    // An x of 0 stands for "use the crate": Vec3{} is replaced by a point 0.6 below the position
    // of Crate0, while {200, 0, 200} is used as given.
    if (at.x == 0) at = Named(ActivityNo(fresh.engine(), 0), "Crate0").transform().position() - engine::Vec3{0, 0.6f, 0};
    player->gameObject().transform().SetPosition(at);
    std::string spawn;
    for (const auto& f : checker.CheckScene(fresh.engine(), "activity")) spawn += f.Text() + "\n";
    EXPECT_NE(spawn.find(message), std::string::npos) << spawn;
  }
}

// A scene file that does not load is a fault of its own, named by the file and where
// in it the loader stopped.
TEST(ContentCheck, ReportsASceneThatDoesNotLoad) {
  ContentWorld world;
  TempDataFolder folder;
  std::filesystem::create_directories(folder.Path() / "scenes");
  // The JSON itself is well formed; what fails is a field that refers to an object the scene does
  // not have. The file is closed at the end of the statement, before the check opens it.
  std::ofstream(folder.Path() / "scenes" / "broken.json")
      << R"({"objects": [{"name": "Holder", "components": [{"type": "ArrowController", "fields": {"Target": "NoSuchObject"}}]}]})";
  ContentChecker checker(folder.Path());
  std::vector<engine::BuildEntry> list = {{"Broken", "scenes/broken.json"}};
  auto faults = checker.CheckBuildList(list, world.dataDir());
  // Stops the test unless there is exactly one fault, which also makes the access to the first
  // entry below valid.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].scene, "scenes/broken.json");
  EXPECT_NE(faults[0].message.find("NoSuchObject"), std::string::npos) << faults[0].message;
}

}  // namespace
}  // namespace contenttest
