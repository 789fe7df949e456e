/*
 * Drives a TextTyper on a simulated clock and checks what its label shows at chosen moments. The
 * fixture puts a label and a typer on one object; a test hands over a text, runs a number of 10 ms
 * frames and reads the label back. The expected times rest on a pause of 0.05 s for each 16-bit
 * unit, with the first character showing without a wait.
 */
#include "game/mission/TextTyper.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace game {
namespace {

constexpr double kFrame = 0.01;

// A label with a typer, in an engine stepped by 10 ms frames.
class TextTyperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject& object = engine.CreateObject("Objective");
    label = object.AddComponent<engine::Text>();
    typer = object.AddComponent<TextTyper>();
    engine.Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame count: 2.94 / 0.01 may come out just under 294, and a
  // bare cast would then lose a frame.
  void Run(double seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  const std::string& shown() const { return label->text; }

  engine::Engine engine;
  engine::Text* label = nullptr;
  TextTyper* typer = nullptr;
};

// With a pause of 0.05 s, character n shows at (n - 1) * 0.05: the 59th at 2.90, the 60th at 2.95,
// and typing ends at 3.00.
TEST_F(TextTyperTest, SixtyCharactersTakeThreeSecondsCountingTheLastPause) {
  const std::string text(60, 'x');
  typer->SetTypeWriterText(text);
  EXPECT_EQ(shown(), "x") << "the first character shows at once";
  Run(2.94);
  EXPECT_EQ(shown().size(), 59u);
  Run(0.01);
  EXPECT_EQ(shown(), text);
  Run(0.04);
  EXPECT_TRUE(typer->IsTyping());
  Run(0.01);
  EXPECT_FALSE(typer->IsTyping());
  EXPECT_EQ(typer->message, text);
}

TEST_F(TextTyperTest, TypesInRealTimeBehindAPauseAndInGameTimeInSlowMotion) {
  engine::Time::SetTimeScale(0);
  typer->SetTypeWriterText("Objective");
  Run(0.1);
  EXPECT_EQ(shown(), "Obj") << "a paused game still shows its objective being typed";
  Run(1);
  EXPECT_EQ(shown(), "Objective");

  // At scale 0.1 the 0.05 s pause lasts 0.5 s of frames, so the second letter comes after 0.1 +
  // 0.4 s.
  engine::Time::SetTimeScale(0.1);
  typer->SetTypeWriterText("Slow");
  Run(0.1);
  EXPECT_EQ(shown(), "S") << "a tenth of the speed: no second letter yet";
  Run(0.4);
  EXPECT_EQ(shown(), "Sl");
  engine::Time::SetTimeScale(1);
}

TEST_F(TextTyperTest, ANewTextReplacesTheOneBeingTyped) {
  label->text = "left over";
  typer->SetTypeWriterText("First text");
  EXPECT_EQ(shown(), "F");
  Run(0.1);
  EXPECT_EQ(shown(), "Fir");
  typer->SetTypeWriterText("Second");
  EXPECT_EQ(shown(), "S");
  Run(1);
  EXPECT_EQ(shown(), "Second");
  EXPECT_FALSE(typer->IsTyping());
}

// The apostrophe is the third unit and shows at 0.10. The emoji shows at 0.30 and its two units
// hold the next character back until 0.40.
TEST_F(TextTyperTest, CharactersAreWholeAndPacedBySixteenBitUnits) {
  typer->SetTypeWriterText("It’s a\xF0\x9F\x98\x80!");  // an apostrophe of 3 bytes, an emoji of two units
  Run(0.10);
  EXPECT_EQ(shown(), "It’");
  Run(0.20);
  EXPECT_EQ(shown(), "It’s a\xF0\x9F\x98\x80");
  Run(0.05);
  EXPECT_EQ(shown(), "It’s a\xF0\x9F\x98\x80") << "the emoji's second unit takes a pause of its own";
  Run(0.05);
  EXPECT_EQ(shown(), "It’s a\xF0\x9F\x98\x80!");
}

TEST_F(TextTyperTest, TheTypingSoundIsNotRestartedWhileItPlays) {
  ASSERT_TRUE(typer->typeSound);
  EXPECT_EQ(typer->textComp.Get(), label);
  EXPECT_EQ(typer->typeSound.Get(), typer->gameObject().GetComponent<engine::AudioSource>());
  typer->typeClip = engine::AudioClip::Create("type", 0.12);

  typer->SetTypeWriterText("");
  Run(0.1);
  EXPECT_EQ(shown(), "");
  EXPECT_FALSE(typer->typeSound->isPlaying());

  // The clip lasts 0.12 s: b at 0.05 and c at 0.10 fall inside it, while d at 0.15 comes after its
  // end.
  typer->SetTypeWriterText("abcdef");
  EXPECT_EQ(typer->typeSound->oneShotCount(), 1u);
  Run(0.10);
  EXPECT_EQ(shown(), "abc");
  EXPECT_EQ(typer->typeSound->oneShotCount(), 1u) << "b and c come while the clip still plays";
  Run(0.04);
  EXPECT_FALSE(typer->typeSound->isPlaying());
  Run(0.01);
  EXPECT_TRUE(typer->typeSound->isPlaying()) << "d starts it again";
}

TEST(TextTyperCreation, KeepsTheSourceItsObjectHas) {
  engine::Engine engine;
  engine::SceneObject& object = engine.CreateObject("Story");
  auto* source = object.AddComponent<engine::AudioSource>();
  auto* typer = object.AddComponent<TextTyper>();
  EXPECT_EQ(typer->typeSound.Get(), source);
  EXPECT_FALSE(typer->textComp) << "no label on the object";
  typer->SetTypeWriterText("ab");
  engine.RunFrames(20, kFrame);
  EXPECT_EQ(typer->message, "ab");
}

}  // namespace
}  // namespace game
