/*
 * Checks which line the caption bar shows and when it hides. The first test calls the sentence
 * splitter directly with a story and a number of typed characters. The others build a bar, a typer
 * and a voice source in one engine, start the speakers and let frames run before reading the
 * label. Both speakers feed the same label, so the order in which they start and end decides the
 * expected text.
 */
#include "game/options/CaptionBar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/mission/TextTyper.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "game/core/SettingKeys.h"
#include "platform/settings/Settings.h"

namespace game {
namespace {

TEST(CaptionSentence, ALongStoryShowsTheSentenceBeingTyped) {
  const std::string story = "Some terrorists attacked. They stole weapons! Stop them?\nBe quick.";
  struct Case {
    size_t typed;
    const char* line;
  };
  // The first sentence is 25 characters long, so at 25 it still shows and at 26, once the blank is
  // typed, the second takes over. That one spans 26 to 44 and still shows at 45. The newline at 56
  // ends the third in the same way, so 58 is one letter into the last.
  for (Case c : {Case{0, "Some terrorists attacked."}, Case{1, "Some terrorists attacked."},
                 Case{25, "Some terrorists attacked."}, Case{26, "They stole weapons!"},
                 Case{45, "They stole weapons!"}, Case{50, "Stop them?"}, Case{58, "Be quick."},
                 Case{story.size(), "Be quick."}}) {
    EXPECT_EQ(CaptionBar::SentenceAt(story, c.typed), c.line) << c.typed;
  }
  EXPECT_EQ(CaptionBar::SentenceAt("Well done commando!\nCongratulations mission completed.It’s time.", 30),
            "Congratulations mission completed.It’s time.")
      << "a stop without a blank after it does not end a sentence";
  EXPECT_EQ(CaptionBar::SentenceAt("", 0), "");
}

// A caption bar with its label, a captioned typer and a voice-over, captions on.
class CaptionBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto settings = std::make_shared<engine::Settings>(engine::Settings::Load(
        std::filesystem::path(COMMANDO_SOURCE_DIR) / "content/settings.toml", std::nullopt));
    settings->SetBool(game::settingkeys::kInterfaceCaptions, true);
    settings_ = settings;
    // The current settings are shared beyond this fixture, so TearDown clears them again;
    // settings_ keeps the object at hand for tests that flip the captions midway.
    engine::Settings::SetCurrent(settings_);

    engine::SceneObject& root = engine.CreateObject("CaptionBar");
    engine::SceneObject& bar = engine.CreateObject("Bar", &root);
    line = bar.AddComponent<engine::Text>();
    captions = root.AddComponent<CaptionBar>();
    captions->bar = &bar;
    captions->label = line;

    engine::SceneObject& story = engine.CreateObject("Story");
    story.AddComponent<engine::Text>();
    typer = story.AddComponent<TextTyper>();
    typer->caption = true;

    auto clip = std::make_shared<engine::AudioClip>("voice", 2.0);
    clip->SetCaption("The base is under attack!");
    voice = engine.CreateObject("Voice").AddComponent<engine::AudioSource>();
    // Otherwise the frame stepped below could start the voice, and the tests begin from silence.
    voice->playOnAwake = false;
    voice->clip = clip;
    engine.Step(kFrame);
  }
  void TearDown() override { engine::Settings::SetCurrent(nullptr); }
  // Adding 0.5 rounds to the nearest frame, so 0.05 s gives 5 frames even if the division lands
  // just under 5.
  void Run(double seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  bool shown() const { return captions->bar->activeSelf(); }

  static constexpr double kFrame = 0.01;
  engine::Engine engine;
  engine::AudioSystem audio{engine};
  std::shared_ptr<engine::Settings> settings_;
  engine::Text* line = nullptr;
  CaptionBar* captions = nullptr;
  TextTyper* typer = nullptr;
  engine::AudioSource* voice = nullptr;
};

TEST_F(CaptionBarTest, AVoiceOverShowsItsCaptionWhilePlayingAndAStoryLineTakesPrecedence) {
  EXPECT_FALSE(shown()) << "nothing speaks";
  voice->Play();
  Run(0.05);
  EXPECT_TRUE(shown());
  EXPECT_EQ(line->text, "The base is under attack!");

  typer->SetTypeWriterText("Use all types of weapons.");
  Run(0.05);
  EXPECT_EQ(line->text, "Use all types of weapons.") << "the whole line at once, not as typed";

  // The line has 25 characters at 0.05 s each, so it is gone 2.75 s after it was set. The 2 s
  // voice had a lead of 0.05 s and ends at 1.95 s on that clock; the check comes at 3.05 s.
  Run(3);  // the typing ends 1.25 s on and the line holds 1.5 s more; the voice is over by then
  EXPECT_FALSE(shown()) << "the voice has ended too";
}

TEST_F(CaptionBarTest, CaptionsOffHideTheLine) {
  settings_->SetBool(game::settingkeys::kInterfaceCaptions, false);
  voice->Play();
  Run(0.05);
  EXPECT_FALSE(shown());
  // With its caption flag off the typer no longer counts as a speaker, so the voice, only 0.1 s
  // into its 2 s, keeps the bar.
  typer->caption = false;
  settings_->SetBool(game::settingkeys::kInterfaceCaptions, true);
  typer->SetTypeWriterText("An objective is not a story line.");
  Run(0.05);
  EXPECT_EQ(line->text, "The base is under attack!");
}

}  // namespace
}  // namespace game
