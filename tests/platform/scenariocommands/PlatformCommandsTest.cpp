/*
 * Checks the script commands for clicking, image fill, sound and analytics by running whole
 * scripts and reading the text they print. PanelLoader builds the same scene whatever path it is
 * given, and the Go button's listener is what links a click to the three effects the scripts look
 * for. Run() compiles and runs a script against that scene and returns its output, with the exit
 * code on request. Types and commands are registered once, before the first script runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneFileReader.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/scenariocommands/PlatformCommands.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RegisterUiTypes.h"
#include "tests/platform/prefs/TempFolder.h"

using namespace engine;

namespace {

// One scene: a button that fills a bar, plays a one-second sound and sends an event,
// and a hidden button whose click must change nothing.
class PanelLoader : public SceneFileReader {
 public:
  void Build(const std::string&, Scene& s, Engine& e) override {
    SceneObject& canvas = e.CreateObjectIn(s, "Canvas", nullptr);
    Image* bar = e.CreateObjectIn(s, "Bar", &canvas).AddComponent<Image>();
    AudioSource* speaker = e.CreateObjectIn(s, "Speaker", nullptr).AddComponent<AudioSource>();
    speaker->playOnAwake = false;
    Button* go = e.CreateObjectIn(s, "Go", &canvas).AddComponent<Button>();
    // The listener outlives this function, so it captures Refs, which turn empty when their object
    // is destroyed, instead of raw pointers.
    Ref<Image> barRef = bar;
    Ref<AudioSource> speakerRef = speaker;
    go->AddListener([barRef, speakerRef] {
      barRef->SetFillAmount(barRef->fillAmount() - 0.75f);
      speakerRef->PlayOneShot(AudioClip::Create("beep", 1.0));
      Analytics::LogEvent("Clicked", {{"Cash", 100}});
    });
    // The listener would send an event if it ran, so a click that wrongly reaches the inactive
    // button shows up in analytics.
    SceneObject& hidden = e.CreateObjectIn(s, "Hidden", &canvas);
    hidden.AddComponent<Button>()->AddListener([] { Analytics::LogEvent("HiddenClicked"); });
    hidden.SetActive(false);
  }
};

class PlatformCommands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterPlatformScenarioCommands();
  }

  std::string Run(std::string_view script, int* code = nullptr) {
    ScenarioSetup setup;
    setup.dataDir = data.Path();
    setup.buildList = {{"Panel", "panel"}};
    setup.loader = &loader;
    std::ostringstream out, err;
    ScenarioResult result = ScenarioRunner::Run(ScenarioRunner::Compile(script, "t.scn"), setup, out, err);
    if (code) *code = result.ExitCode();
    // Error text follows normal output, so a check on the end of the result also fails if anything
    // is written to err after the summary.
    return out.str() + err.str();
  }

  TempFolder data;
  PanelLoader loader;
};

TEST_F(PlatformCommands, ClickFillPlayingAndAnalytics) {
  std::string out = Run(R"(scene load 0
frametime 0.02
expect fill Canvas/Bar 1
expect playing Speaker false
click Canvas/Go
expect fill Canvas/Bar 0.25
expect fill Canvas/Bar 0.3 0.1
expect playing Speaker true
expect analytics "Clicked" Cash=100
click Canvas/Hidden
expect analytics "HiddenClicked"
click Canvas/Go
expect fill Canvas/Bar 0
expect analytics "Clicked" Cash=5
wait 1.1
expect playing Speaker false
)");
  EXPECT_THAT(out, ::testing::HasSubstr("t.scn:11: failed: expect analytics \"HiddenClicked\": no event was sent"));
  EXPECT_THAT(out, ::testing::HasSubstr("t.scn:14: failed: expect analytics \"Clicked\" Cash=5: sent: Clicked"));
  EXPECT_THAT(out, ::testing::EndsWith("8 passed, 2 failed\n"));
}

TEST_F(PlatformCommands, BadTargetsAreScriptErrorsOrFailures) {
  int code = 0;
  std::string out = Run("scene load 0\nclick Canvas/Nothing\n", &code);
  EXPECT_EQ(code, 2);
  EXPECT_THAT(out, ::testing::HasSubstr("t.scn:2: nothing to click: no object at \"Canvas/Nothing\""));

  out = Run("scene load 0\nexpect fill Speaker 1\nexpect analytics \"X\" Cash\n", &code);
  EXPECT_EQ(code, 2);
  EXPECT_THAT(out, ::testing::HasSubstr("t.scn:2: failed: expect fill Speaker 1: Speaker (Speaker) has no Image"));
  EXPECT_THAT(out, ::testing::HasSubstr("t.scn:3:"));
}

}  // namespace
