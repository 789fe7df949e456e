/*
 * Exercises Button clicks with two kinds of receivers: calls wired as scene data, which name an
 * object and an operation, and listeners added in code. Both write to one journal, so their
 * relative order can be checked. The fixture builds a panel with a probe and a child button
 * carrying two wired calls, and each test clicks and compares the journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGroup.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Shared by the probes and the listener lambdas, so it must be cleared before a test or step that
// counts its entries.
std::vector<std::string> journal;

// The target of scene-wired calls.
class ClickProbe : public Component {
  ENGINE_COMPONENT(ClickProbe)
 public:
  void Note(std::string what) { journal.push_back(what); }
};

ENGINE_DEFINE_COMPONENT(ClickProbe, Component)
void ClickProbe::Reflect(TypeBuilder<ClickProbe>& t) { t.Op("Note", &ClickProbe::Note); }

class ButtonClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    button = engine.CreateObject("Button", &panel).AddComponent<Button>();
    probe = panel.AddComponent<ClickProbe>();
    // The two wired calls use both spellings of an operation, qualified with the component type
    // and bare.
    button->onClick.Add({&panel, "ClickProbe.Note", "wired 1"});
    button->onClick.Add({&panel, "Note", "wired 2"});
  }
  Engine engine;
  // Initialised from engine, so it must stay declared after it: members are built in declaration
  // order.
  SceneObject& panel = engine.CreateObject("Panel");
  Button* button = nullptr;
  ClickProbe* probe = nullptr;
};

TEST_F(ButtonClicks, WiredCallsRunBeforeRuntimeListenersEachInOrder) {
  button->AddListener([] { journal.push_back("runtime 1"); });
  button->AddListener([] { journal.push_back("runtime 2"); });
  button->Click();
  EXPECT_THAT(journal, ElementsAre("wired 1", "wired 2", "runtime 1", "runtime 2"));
}

TEST_F(ButtonClicks, RemovingListenersLeavesTheSceneWiring) {
  ListenerId first = button->AddListener([] { journal.push_back("runtime 1"); });
  button->AddListener([] { journal.push_back("runtime 2"); });
  EXPECT_TRUE(button->RemoveListener(first));
  // Removing the same id again is harmless and returns false.
  EXPECT_FALSE(button->RemoveListener(first));
  button->Click();
  EXPECT_THAT(journal, ElementsAre("wired 1", "wired 2", "runtime 2"));

  journal.clear();
  button->RemoveAllListeners();
  button->Click();
  EXPECT_THAT(journal, ElementsAre("wired 1", "wired 2"));
}

TEST_F(ButtonClicks, ListenerRemovedDuringAClickIsNotCalled) {
  // Captured by reference because the first listener is added before the second one's id exists.
  ListenerId second = 0;
  button->AddListener([&] {
    journal.push_back("runtime 1");
    button->RemoveListener(second);
    // A listener added during a click waits for the next one. On the second click this line adds
    // yet another, which again is not called, so "added meanwhile" appears once.
    button->AddListener([] { journal.push_back("added meanwhile"); });
  });
  second = button->AddListener([] { journal.push_back("runtime 2"); });
  button->onClick.calls.clear();
  button->Click();
  EXPECT_THAT(journal, ElementsAre("runtime 1"));
  journal.clear();
  button->Click();
  EXPECT_THAT(journal, ElementsAre("runtime 1", "added meanwhile"));
}

struct Blocker {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*apply)(Button&, SceneObject& panel);
};

TEST_F(ButtonClicks, ButtonsThatCannotBePressedIgnoreClicks) {
  const Blocker blockers[] = {
      {"not interactable", [](Button& b, SceneObject&) { b.interactable = false; }},
      {"component disabled", [](Button& b, SceneObject&) { b.SetEnabled(false); }},
      {"object inactive", [](Button& b, SceneObject&) { b.gameObject().SetActive(false); }},
      {"parent inactive", [](Button&, SceneObject& p) { p.SetActive(false); }},
      {"group not interactable", [](Button&, SceneObject& p) { p.AddComponent<UiGroup>()->interactable = false; }},
  };
  for (const Blocker& blocker : blockers) {
    SCOPED_TRACE(blocker.name);
    // A new engine per case keeps one blocker, such as the inactive panel, from affecting the
    // next.
    Engine local;
    SceneObject& p = local.CreateObject("Panel");
    p.AddComponent<ClickProbe>();
    Button* b = local.CreateObject("Button", &p).AddComponent<Button>();
    b->onClick.Add({&p, "Note", "wired"});
    b->AddListener([] { journal.push_back("runtime"); });
    blocker.apply(*b, p);
    // Cleared after the blocker is applied, so only what the click itself causes is checked.
    journal.clear();
    b->Click();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(b->IsInteractable());
    // The tint must agree with the click result, so a button that ignores clicks also looks
    // disabled, whatever blocks it.
    EXPECT_EQ(b->TintColor(), b->disabledColor);
  }
}

TEST_F(ButtonClicks, ClonedButtonKeepsWiringButNotRuntimeListeners) {
  button->AddListener([] { journal.push_back("runtime"); });
  SceneObject& copy = engine.Clone(panel);
  // Only the copy is clicked, so a missing "runtime" entry means that the listener was not cloned.
  copy.Find("Button")->GetComponent<Button>()->Click();
  // The copy's wiring points at the copy's probe, which notes the same texts.
  EXPECT_THAT(journal, ElementsAre("wired 1", "wired 2"));
}

}  // namespace
