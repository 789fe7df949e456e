/*
 * Runs the consent component in a small engine scene and checks when its panel shows, what each
 * answer saves and which address it opens. The fixture's store outlives each ConsentScreen, so
 * building several screens in one test imitates restarting the game with the same saved
 * preferences. The last two tests check that the type registry exposes the names that scenes use.
 */
#include "game/core/PrivacyPolicy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "game/core/RegisterGameCoreTypes.h"
#include "game/core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/system/Application.h"
#include "platform/settings/Settings.h"
#include "tests/game/core/CoreFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

constexpr const char* kPolicyUrl = "https://example.org/policy";

// One start of the consent screen: the component and its panel in a fresh engine.
struct ConsentScreen {
  // The panel's initial state is a parameter so that a test can start from the opposite of what it
  // expects. With wired false the panel exists, but the component is not given it.
  explicit ConsentScreen(bool panelActive = true, bool wired = true) {
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    panel = &engine.CreateObject("PolicyPanel", &canvas);
    panel->SetActive(panelActive);
    policy = engine.CreateObject("PrivacyPolicy").AddComponent<PrivacyPolicy>();
    if (wired) policy->policyPanel = panel;
    // The field has to be set before this step, because the component's start-up decision about
    // the panel is checked right after construction.
    engine.Step(0.02);
  }
  // The engine owns the scene, so the two raw pointers below are usable only while this struct
  // lives.
  engine::Engine engine;
  engine::SceneObject* panel;
  PrivacyPolicy* policy;
};

class PrivacyPolicyTest : public CoreFixture {
 protected:
  // The base SetUp binds the store. The opened addresses and current settings are process-wide, so
  // they are set afresh here and cleared again in TearDown.
  void SetUp() override {
    CoreFixture::SetUp();
    engine::Application::SetHeadless(true);
    engine::Application::ClearOpenedUrls();
    engine::Settings::SetCurrent(std::make_shared<engine::Settings>(engine::Settings::FromString(
        std::string("[web]\nprivacy_policy = \"") + kPolicyUrl + "\"\n", "test settings")));
  }
  void TearDown() override {
    engine::Settings::SetCurrent(nullptr);
    engine::Application::ClearOpenedUrls();
    CoreFixture::TearDown();
  }
};

// The panel starts inactive in the loop, so seeing it active proves the component showed it. The
// second pass shows that Later left nothing behind to suppress the next start.
TEST_F(PrivacyPolicyTest, PanelShowsOnEveryStartUntilAccepted) {
  for (int start = 0; start < 2; ++start) {
    ConsentScreen screen(false);
    EXPECT_TRUE(screen.panel->activeSelf()) << "start " << start;
    screen.policy->Later();
    EXPECT_FALSE(screen.panel->activeSelf());
    EXPECT_TRUE(store_->Entries().empty()) << "Later writes nothing";
  }
  {
    ConsentScreen screen;
    screen.policy->Accept();
    EXPECT_FALSE(screen.panel->activeSelf());
    EXPECT_EQ(store_->GetInt("POLICY"), 1);
  }
  // Starts with an active panel, so finding it inactive shows that the saved answer hid it.
  ConsentScreen afterAccept(true);
  EXPECT_FALSE(afterAccept.panel->activeSelf());
}

// Accept itself writes 1; storing 2 proves the start-up check is for non-zero rather than for
// exactly 1.
TEST_F(PrivacyPolicyTest, AnyNonZeroAnswerCountsAsAccepted) {
  engine::PlayerPrefs::SetInt(prefkeys::kPolicy, 2);
  ConsentScreen screen(true);
  EXPECT_FALSE(screen.panel->activeSelf());
}

TEST_F(PrivacyPolicyTest, MissingPanelIsSkippedButConsentIsStillSaved) {
  ConsentScreen screen(true, false);
  screen.policy->Later();
  screen.policy->Accept();
  // Still active because the component had no panel to hide, although Accept saved its answer.
  EXPECT_TRUE(screen.panel->activeSelf());
  EXPECT_EQ(store_->GetInt("POLICY"), 1);
}

TEST_F(PrivacyPolicyTest, RedirectionOpensTheConfiguredAddress) {
  engine::LogCapture log;
  ConsentScreen screen;
  screen.policy->PrivacyPolicyRedirection();
  EXPECT_THAT(engine::Application::OpenedUrls(), ElementsAre(kPolicyUrl));
  EXPECT_TRUE(log.Contains(std::string("Open URL: ") + kPolicyUrl));
  EXPECT_TRUE(screen.panel->activeSelf()) << "opening the page answers nothing";
}

TEST_F(PrivacyPolicyTest, OperationsAreCallableByName) {
  RegisterGameCoreTypes();
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("PrivacyPolicy");
  ASSERT_NE(type, nullptr);
  ASSERT_NE(type->FindField("policyPanel"), nullptr);
  for (const char* op : {"Accept", "Later", "PrivacyPolicyRedirection"}) {
    EXPECT_NE(type->FindOperation(op), nullptr) << op;
  }
}

// The demo scene names only what the registry knows.
TEST_F(PrivacyPolicyTest, DemoSceneNamesRegisteredFields) {
  // Registration must come before the lookup; each test does it itself so that it can run alone.
  RegisterGameCoreTypes();
  std::ifstream in(std::string(COMMANDO_SOURCE_DIR) + "/content/scenes/privacy_demo.json");
  ASSERT_TRUE(in) << "content/scenes/privacy_demo.json is missing";
  const nlohmann::json scene = nlohmann::json::parse(in);
  const nlohmann::json& component = scene.at("objects").at(0).at("components").at(0);
  const engine::TypeInfo* type =
      engine::TypeRegistry::Instance().Find(component.at("type").get<std::string>());
  ASSERT_NE(type, nullptr);
  for (auto it = component.begin(); it != component.end(); ++it) {
    // "type" selects the component's class, so it is not looked up as a field.
    if (it.key() != "type") {
      EXPECT_NE(type->FindField(it.key()), nullptr) << it.key();
    }
  }
}

}  // namespace
}  // namespace game
