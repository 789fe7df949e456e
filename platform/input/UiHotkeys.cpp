/*
 * Finds the buttons that a hotkey or a loss of focus should press, and clicks them. Update and
 * FocusLost first gather the buttons that qualify, then pass the list to ClickAll; Pressable stops
 * after gathering.
 */
#include "platform/input/UiHotkeys.h"

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRaycaster.h"

namespace engine {
namespace {

bool Uncovered(const Engine& engine, Button& button, Vec2 screen) {
  if (!button.IsInteractable()) return false;
  PixelRect r = UiLayout::ScreenRect(button.gameObject(), screen);
  // One point stands for the whole button: with x 100 and width 40 it is tested at x 120, so
  // something overlapping just an edge does not block it.
  Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
  return UiRaycaster::ButtonAt(engine, middle, screen) == &button;
}

void ClickAll(const std::vector<Button*>& buttons) {
  // A click can run code that destroys a button later in the list, so the pointers become Refs
  // before the first click and each is checked again at its turn.
  std::vector<Ref<Button>> refs(buttons.begin(), buttons.end());
  for (Ref<Button>& b : refs) {
    if (Button* button = b.Get()) button->Click();
  }
}

}  // namespace

std::vector<Button*> UiHotkeys::Pressable(const Engine& engine, Vec2 screen) {
  std::vector<Button*> found;
  for (Button* b : engine.FindObjectsOfType<Button>()) {
    if (!b->hotkey.empty() && Uncovered(engine, *b, screen)) found.push_back(b);
  }
  return found;
}

void UiHotkeys::Update(const Engine& engine, const Input& input, Vec2 screen) {
  std::vector<Button*> pressed;
  for (Button* b : engine.FindObjectsOfType<Button>()) {
    if (b->hotkey.empty() || !input.GetButtonDown(InputActions::Id(b->hotkey))) continue;
    if (Uncovered(engine, *b, screen)) pressed.push_back(b);
  }
  ClickAll(pressed);
}

void UiHotkeys::FocusLost(const Engine& engine, Vec2 screen) {
  std::vector<Button*> marked;
  for (Button* b : engine.FindObjectsOfType<Button>()) {
    if (b->clickOnFocusLoss && Uncovered(engine, *b, screen)) marked.push_back(b);
  }
  ClickAll(marked);
}

}  // namespace engine
