/*
 * Checks the timing of the dialogue panel and of the separate typewriter. Switching on an object
 * with a Dialogue hands its line to the manager, which opens the panel, hides the info button and
 * types letter by letter. Typing and closing run on separate timers, so either can finish first.
 * Tests follow this through the label's text and the animator's Open flag. Both timers run on
 * scaled game time.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/secondflow/Dialogue.h"
#include "game/secondflow/DialogueManager.h"
#include "game/secondflow/TypeWritter.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "tests/game/secondflow/FlowFixture.h"

namespace game {
namespace {

// A level's dialogue panel with its animator and info button.
class DialogueTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    engine::SceneObject& panel = Make("DialoguePanel");
    animator = panel.AddComponent<engine::Animator>();
    // The controller needs no states, because the tests read only the Open flag; declaring the
    // parameter gives the manager something to set.
    engine::AnimatorController controller;
    controller.parameters.push_back({"Open", engine::AnimatorParameterType::Bool});
    animator->SetController(controller);
    info = &Make("InfoBtn");
    manager = Make("DialogueManager").AddComponent<DialogueManager>();
    manager->Dialogue = Make("Text", &panel).AddComponent<engine::Text>();
    manager->DialoguePanel = &panel;
    manager->InfoBtn = info;
    engine.Step(kFrame);
  }
  Dialogue& Trigger(std::string line) {
    engine::SceneObject& object = Make("Trigger");
    // The component acts when its object is switched on, so the line has to be in place before
    // that.
    object.SetActive(false);
    auto* trigger = object.AddComponent<Dialogue>();
    trigger->_Dialogue = std::move(line);
    object.SetActive(true);
    return *trigger;
  }
  const std::string& shown() const { return manager->Dialogue->text; }
  bool open() const { return animator->GetBool("Open"); }

  engine::Animator* animator = nullptr;
  engine::SceneObject* info = nullptr;
  DialogueManager* manager = nullptr;
};

TEST_F(DialogueTest, ALongLineOutlastsThePanelAndStillEndsWhole) {
  const std::string line(200, 'a');
  Trigger(line);
  EXPECT_TRUE(open());
  EXPECT_FALSE(info->activeSelf());
  // 4 s at 0.04 s a letter adds 100 to the first one. All 200 need 199 steps, or 7.96 s, which the
  // final check at 8.12 s has passed.
  Run(4);
  EXPECT_EQ(shown().size(), 101u) << "the first letter at once, then one each 0.04 s";
  Run(2.02);
  EXPECT_FALSE(open()) << "the panel closes 6 s after it opened";
  EXPECT_TRUE(info->activeSelf());
  Run(2.1);
  EXPECT_EQ(shown(), line);
}

TEST_F(DialogueTest, ASecondLineReplacesTheTypingButTheFirstTimerClosesThePanel) {
  Trigger("First line of the briefing");
  Run(4);
  Trigger("Second");
  EXPECT_EQ(shown(), "S") << "typing starts again at once";
  Run(2.02);
  EXPECT_FALSE(open()) << "closed by the first show, 6 s after it";
  EXPECT_TRUE(info->activeSelf());
  EXPECT_EQ(shown(), "Second");
  // This takes the clock to 10.02 s, past the end of the second show's own 6 s, and the panel is
  // still closed.
  Run(4);
  EXPECT_FALSE(open());
}

TEST_F(DialogueTest, APausedGameStopsTheTypingAndThePanelTimer) {
  Trigger("Hold the line");
  Run(0.1);
  const std::string before = shown();
  engine::Time::SetTimeScale(0);
  // Frames still run but game time stands still, so even 10 s of them leave the 6 s timer where it
  // was.
  Run(10);
  EXPECT_EQ(shown(), before);
  EXPECT_TRUE(open());
}

TEST_F(DialogueTest, AnEmptyLineKeepsThePanelOpenForItsSixSeconds) {
  Trigger("");
  Run(5.9);
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(open());
  Run(0.2);
  EXPECT_FALSE(open());
}

TEST_F(DialogueTest, ATriggerTurnedOffClosesThePanel) {
  Dialogue& trigger = Trigger("Go");
  trigger.gameObject().SetActive(false);
  EXPECT_FALSE(open());
}

TEST_F(DialogueTest, TheTypewriterTypesItsPhraseBetweenTwoTexts) {
  auto* label = Make("Label").AddComponent<engine::Text>();
  auto* writer = label->gameObject().AddComponent<TypeWritter>();
  writer->StartSequence(writer->texttobe("", ""));
  // At 0.1 s a letter, 1 s types 10 of the phrase's 11 characters; here the first letter also
  // waits its turn.
  Run(1.0);
  EXPECT_EQ(label->text, "wants to g");
  Run(0.1);
  EXPECT_EQ(label->text, "wants to go");
  writer->StartSequence(writer->texttobe("Ali ", " home"));
  // Before any frame the label already holds both outer texts with nothing typed between them,
  // hence the two blanks.
  EXPECT_EQ(label->text, "Ali  home");
}

}  // namespace
}  // namespace game
