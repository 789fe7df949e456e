/*
 * Checks which button a hotkey or a loss of focus clicks when two buttons share one key and a
 * panel can cover one of them. The fixture's listeners open and close the panel and count clicks,
 * so each press changes what the next one can reach. UiHotkeys works from the engine's objects,
 * the frame's input and the screen size.
 */
#include "platform/input/UiHotkeys.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace engine {
namespace {

// A HUD's pause button, and a full-screen pause panel whose resume button takes the
// same key, as a mission has them.
class UiHotkeysTest : public ::testing::Test {
 protected:
  UiHotkeysTest() {
    canvas.AddComponent<Canvas>()->referenceResolution = {800, 600};
    pause = Widget("Pause", canvas, {10, 540}, {50, 50})->AddComponent<Button>();
    pause->hotkey = "pause";
    pause->clickOnFocusLoss = true;
    // The listener reads panel when it is clicked, so it may be added before panel is set below.
    pause->AddListener([this] {
      panel->SetActive(true);
      ++pauses;
    });
    panel = Widget("Panel", canvas, {0, 0}, {800, 600});
    // As a child of the panel, resume can be reached only while the panel is active.
    resume = Widget("Resume", *panel, {300, 200}, {200, 60})->AddComponent<Button>();
    resume->hotkey = "pause";
    resume->AddListener([this] {
      panel->SetActive(false);
      ++resumes;
    });
    panel->SetActive(false);
    InputBindings b;
    b.Set(InputActions::Id("pause"), {*InputControl::Parse("key:Escape")});
    input.SetBindings(b);
  }

  SceneObject* Widget(const char* name, SceneObject& parent, Vec2 corner, Vec2 size) {
    SceneObject& o = engine.CreateObject(name, &parent);
    UiRect* r = o.AddComponent<UiRect>();
    // With both anchors and the pivot at the bottom-left, the position is the widget's corner and
    // sizeDelta its full size.
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = corner;
    r->sizeDelta = size;
    o.AddComponent<Image>();
    return &o;
  }
  // One complete key press in a frame of its own. The release at the end is needed: without it the
  // next call would find the key already down and see no new press.
  void Escape() {
    input.BeginFrame(0.02);
    input.SetControl(InputControl::Key("Escape"), 1);
    UiHotkeys::Update(engine, input, screen);
    input.SetControl(InputControl::Key("Escape"), 0);
  }

  Engine engine;
  // Must stay below engine, since members are initialised in the order of declaration.
  SceneObject& canvas = engine.CreateObject("Canvas");
  SceneObject* panel = nullptr;
  Button* pause = nullptr;
  Button* resume = nullptr;
  Input input;
  Vec2 screen{800, 600};
  int pauses = 0, resumes = 0;
};

TEST_F(UiHotkeysTest, TheKeyPressesOnlyTheButtonNothingCovers) {
  Escape();
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 0) << "the panel the key opened does not take the same press";
  Escape();
  EXPECT_EQ(pauses, 1) << "the panel covers the pause button";
  EXPECT_EQ(resumes, 1);
  input.BeginFrame(0.02);
  UiHotkeys::Update(engine, input, screen);
  EXPECT_EQ(pauses + resumes, 2) << "no press, no click";
  ASSERT_EQ(UiHotkeys::Pressable(engine, screen).size(), 1u);
  EXPECT_EQ(UiHotkeys::Pressable(engine, screen)[0], pause);
}

TEST_F(UiHotkeysTest, LosingTheFocusPausesButNeverResumes) {
  UiHotkeys::FocusLost(engine, screen);
  EXPECT_EQ(pauses, 1);
  // The panel opened by the first call now covers pause, and resume does not ask for clicks on
  // focus loss, so nothing happens.
  UiHotkeys::FocusLost(engine, screen);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 0);
  pause->interactable = false;
  // With the panel closed nothing covers pause, so its interactable flag alone has to stop both
  // the focus loss and the key.
  panel->SetActive(false);
  UiHotkeys::FocusLost(engine, screen);
  Escape();
  EXPECT_EQ(pauses, 1) << "a button that cannot be pressed takes no key";
}

}  // namespace
}  // namespace engine
