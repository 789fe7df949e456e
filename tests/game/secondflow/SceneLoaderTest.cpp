/*
 * Tests the scene loader that adds and removes screens over a base scene, and the menu, grant and
 * level screens that work with it. A static instance marks the first loader; it shows the loading
 * panel when it is created, and an arriving menu or a finished load hides it again. Most tests run
 * without a build list, while the first one supplies a scene reader to count real loads. Requests
 * take effect over later frames, so each test steps the engine before it checks them.
 */
#include "game/secondflow/SceneLoader.h"

#include <gtest/gtest.h>

#include "game/core/PlayerPrefsManager.h"
#include "game/secondflow/LevelSelection.h"
#include "game/secondflow/MenuManager.h"
#include "game/secondflow/More.h"
#include "platform/core/SceneFileReader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/game/secondflow/FlowFixture.h"

namespace game {
namespace {

// The base scene's loader with its panel, and the flow's screens on top of it. No
// build list: loads of its names are logged and ignored, as the screens' tests need.
class SceneLoaderTest : public FlowFixture {
 protected:
  SceneLoader& AddLoader() {
    engine::SceneObject& object = Make("SceneLoader");
    // The loader shows its panel as it wakes, so Loading is assigned while the object is still
    // off.
    object.SetActive(false);
    auto* loader = object.AddComponent<SceneLoader>();
    loader->Loading = panel;
    object.SetActive(true);
    return *loader;
  }
  void SetUp() override {
    FlowFixture::SetUp();
    // The instance is static; left over from an earlier test, it could make this test's first
    // loader count as a second one.
    SceneLoader::instance = nullptr;
    panel = &Make("Loading");
    panel->SetActive(false);
  }
  engine::Text* Label() { return Make("Label").AddComponent<engine::Text>(); }

  engine::SceneObject* panel = nullptr;
};

// Every scene of the list is one empty object named after it.
class NamedScenes : public engine::SceneFileReader {
 public:
  void Build(const std::string& path, engine::Scene& scene, engine::Engine& engine) override {
    engine.CreateObjectIn(scene, path, nullptr);
  }
};

int Loaded(engine::Engine& engine, const char* name) {
  int count = 0;
  // Each match adds 1, so a scene loaded twice gives 2 and a duplicate does not go unnoticed.
  for (int i = 0; i < engine.scenes().sceneCount(); ++i) count += engine.scenes().GetSceneAt(i).name() == name;
  return count;
}

TEST_F(SceneLoaderTest, ScreensComeAndGoOnTopOfTheBaseAndTheMenuIsAddedOnce) {
  NamedScenes reader;
  engine.scenes().SetLoader(&reader);
  engine.scenes().SetBuildList({{"Main_Menu", "menu"}, {"Level", "level"}});
  SceneLoader& loader = AddLoader();
  // Two frames leave time for the loader to ask for the menu and for the scene to arrive.
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(Loaded(engine, "Main_Menu"), 1);
  AddLoader();
  Run(0.1);
  EXPECT_EQ(Loaded(engine, "Main_Menu"), 1) << "a second loader adds nothing";

  // Both requests are made before the next frame, and the panel has to be up at once while they
  // are pending.
  loader.UnloadScene("Main_Menu");
  loader.LoadScene("Level");
  EXPECT_TRUE(panel->activeSelf());
  Run(0.5);
  EXPECT_EQ(Loaded(engine, "Main_Menu"), 0);
  EXPECT_EQ(Loaded(engine, "Level"), 1);
  EXPECT_FALSE(panel->activeSelf()) << "closed once the level is in, though no menu closes it";
  loader.UnloadScene("Nowhere");  // passed on; the engine logs it and nothing changes
  Run(0.1);
  EXPECT_EQ(Loaded(engine, "Level"), 1);
  // The reader is a local and the engine belongs to the fixture, so the engine must let go of it
  // before it is gone.
  engine.scenes().SetLoader(nullptr);
}

TEST_F(SceneLoaderTest, ASecondLoaderRemovesItselfAndTheFirstStays) {
  SceneLoader& first = AddLoader();
  EXPECT_TRUE(panel->activeSelf()) << "shown at creation";
  engine.Step(kFrame);
  SceneLoader& second = AddLoader();
  engine::SceneObject* secondObject = &second.gameObject();
  // A Ref turns false once its object is destroyed, whereas the plain reference above must not be
  // used after that.
  engine::Ref<engine::SceneObject> secondRef(secondObject);
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(SceneLoader::instance.Get(), &first);
  EXPECT_FALSE(secondRef) << "the second loader's object is destroyed";
}

TEST_F(SceneLoaderTest, AnArrivingMenuClosesThePanelAndShowsTheFlowsCash) {
  AddLoader();
  engine.Step(kFrame);
  auto* menu = Make("Menu").AddComponent<MenuManager>();
  menu->CashText = Label();
  // Paused before the menu's first frame, so the scale of 1 below can only come from the menu
  // starting up.
  engine::Time::SetTimeScale(0);
  engine.Step(kFrame);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(menu->CashText->text, "500");
  menu->MoreCash();
  EXPECT_EQ(menu->CashText->text, "600");
}

TEST_F(SceneLoaderTest, DelayedGrantsPayTwentyEachAndWaitForTime) {
  auto* more = Make("More").AddComponent<More>();
  more->tx = Label();
  engine.Step(kFrame);
  engine::Time::SetTimeScale(0);
  // Two grants are pending at once and must both survive the pause: 500 + 2 × 20 = 540.
  more->MoreCash();
  more->MoreCash();
  Run(2);
  EXPECT_EQ(PlayerPrefsManager::CashPref(), 500) << "paused: nothing yet";
  engine::Time::SetTimeScale(1);
  Run(0.5);
  EXPECT_EQ(PlayerPrefsManager::CashPref(), 540);
  EXPECT_EQ(more->tx->text, "540");
}

TEST_F(SceneLoaderTest, TheLevelScreenOpensTheUnlockedLevelsAndStoresTheChoice) {
  engine::SceneObject& levels = Make("Levels");
  std::vector<engine::Button*> buttons;
  for (int i = 0; i < 4; ++i) {
    buttons.push_back(Make("Level", &levels).AddComponent<engine::Button>());
    buttons.back()->interactable = false;
  }
  buttons[3]->interactable = true;  // set so on the scene
  // The stored value is the highest open index, so 1 opens buttons 0 and 1. The screen only
  // switches buttons on: 2 stays closed, and 3 keeps its own setting.
  PlayerPrefsManager::SetUnlockedActivityPref(1);
  auto* screen = Make("LevelSelection").AddComponent<LevelSelection>();
  screen->levels = &levels;
  engine.Step(kFrame);
  EXPECT_TRUE(buttons[0]->interactable);
  EXPECT_TRUE(buttons[1]->interactable);
  EXPECT_FALSE(buttons[2]->interactable);
  EXPECT_TRUE(buttons[3]->interactable) << "the scene's own state is kept";
  screen->PlayLvl(4);
  EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 4);
}

}  // namespace
}  // namespace game
