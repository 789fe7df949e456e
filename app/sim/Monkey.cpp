/*
 * Drives one game session with weighted random events and tests a set of rules after each. A
 * single generator, seeded once, makes the choices, so adding or removing a draw changes the whole
 * run that follows. Run keeps the session, the log capture and the values of the previous event,
 * against which Check compares the new ones. Broken rules and exceptions meet in Problem, which
 * counts them and lets the run go on. When the session is gone, the store it left is opened once
 * more.
 */
#include "Monkey.h"

#include <climits>
#include <exception>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game/core/GameConstantsLocal.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/InputActions.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scenario/ScenarioSession.h"
#include "platform/ui/Button.h"

namespace {

using engine::Engine;
using game::GameConstantsLocal;

// Slow motion and pauses without a panel (a bullet's flight, a cutscene) end by
// themselves well within this many events (each lets 1 to 60 frames pass).
constexpr int kEventsOffScale = 150;

// Goes by the object's name alone: an active object with "Panel" anywhere in its name counts as an
// open panel.
bool PanelOpen(const Engine& engine) {
  for (engine::SceneObject* o : engine.AllObjects()) {
    if (o->activeInHierarchy() && o->name.find("Panel") != std::string::npos) return true;
  }
  return false;
}

// Counts components, not objects, and includes types derived from the named one. A name the
// registry does not know gives 0.
int CountOf(const Engine& engine, const char* typeName) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(typeName);
  if (!type) return 0;
  int count = 0;
  for (engine::SceneObject* o : engine.AllObjects()) {
    for (const auto& c : o->components()) count += c->GetType().IsA(*type) ? 1 : 0;
  }
  return count;
}

class Run {
 public:
  Run(const engine::ScenarioSetup& setup, uint64_t seed, std::ostream& out)
      : session_(setup), random_(seed), out_(out) {
    // As the game starts: at the first scene of the build list.
    if (session_.engine().scenes().sceneCountInBuildSettings() > 0) session_.engine().scenes().LoadSceneNow(0);
  }

  // One roll of 0 to 99 picks the event: below 40 a tap, 40 to 64 a control, 65 to 74 the mouse,
  // 75 to 77 a scene load, 78 a restart. From 79 up nothing is done and only frames pass.
  void Event(long long n) {
    event_ = n;
    Engine& engine = session_.engine();
    engine::Input& input = engine::Input::Current();
    int roll = static_cast<int>(random_() % 100);
    std::string what;
    try {
      if (roll < 40) {
        // Gathered anew for each tap, since the last event may have changed the scene and its
        // buttons.
        std::vector<engine::Button*> buttons;
        for (engine::Button* b : engine.FindObjectsOfType<engine::Button>()) {
          if (b->IsInteractable()) buttons.push_back(b);
        }
        // A screen with nothing to tap (a stand-in, a splash) is left for another now and then.
        if (buttons.empty() && random_() % 4 == 0) roll = 76;
        if (!buttons.empty()) {
          engine::Button* b = buttons[random_() % buttons.size()];
          // The text is set before the click, so a click that throws is still named in the report.
          what = "tap " + b->gameObject().Path();
          ++taps_;
          b->Click();
        }
      }
      // A fresh `if`, not an `else`: a tap that found no button may have changed the roll to 76,
      // which has to reach the scene branch below.
      if (roll >= 40 && roll < 65) {
        const int actions = engine::InputActions::Count();
        const engine::ActionId action = actions > 0 ? static_cast<engine::ActionId>(random_() % static_cast<uint64_t>(actions)) : 0;
        const auto& controls = input.bindings().For(action);
        if (!controls.empty()) {
          const bool down = random_() % 2 == 0;
          const engine::InputControl& control = controls[random_() % controls.size()];
          what = std::string(down ? "hold " : "release ") + control.StateKey();
          // A held control stays down over later events until a release happens to pick it.
          input.SetControl(control, down ? 1.0f : 0.0f);
        }
      } else if (roll >= 65 && roll < 75) {
        what = "mouse";
        // Each axis moves by -100 to 99.
        input.AddMouseMotion(static_cast<float>(static_cast<int>(random_() % 200) - 100),
                             static_cast<float>(static_cast<int>(random_() % 200) - 100));
      } else if (roll >= 75 && roll < 78) {
        const int count = engine.scenes().sceneCountInBuildSettings();
        if (count > 0) {
          const int index = static_cast<int>(random_() % static_cast<uint64_t>(count));
          what = "load scene " + std::to_string(index);
          ++loads_;
          engine.scenes().LoadSceneNow(index);
        }
      } else if (roll == 78) {
        what = "restart";
        session_.Restart();
        CheckStoreReads();
      }
      // Rolls below 90 let 1 to 3 frames pass, the others 1 to 60, so that both quick input and
      // longer waits occur.
      session_.RunFrames(1 + static_cast<int64_t>(random_() % (roll < 90 ? 3 : 60)));
    } catch (const std::exception& e) {
      // An exception skips the rest of the event, its frames included, but the rules below are
      // still checked.
      Problem(what + " threw: " + e.what());
    }
    Check(what);
  }

  void CheckStoreReads() {
    for (const auto& line : log_.Lines()) {
      if (line.text.find("could not be read") != std::string::npos) Problem("the preference store was unreadable");
    }
    // Cleared so that the next call does not report the same warning again.
    log_.Clear();
  }

  int problems() const { return problems_; }
  std::string Tally() {
    return std::to_string(taps_) + " taps, " + std::to_string(loads_) + " scene loads, " +
           std::to_string(session_.engine().AllObjects().size()) + " objects at the end";
  }

 private:
  void Check(const std::string& what) {
    Engine& engine = session_.engine();
    // Counts events in a row; a scale of 1 or an open panel sets it back to 0.
    offScale_ = engine::Time::timeScale() != 1 && !PanelOpen(engine) ? offScale_ + 1 : 0;
    // Equality, not "at least", reports a stuck time scale once per stretch, at its 150th event,
    // instead of at every event after it.
    if (offScale_ == kEventsOffScale)
      Problem("time scale " + std::to_string(engine::Time::timeScale()) + " with no panel open, after " + what);
    for (const char* key : {"CurrentCash", "Diamond", "Cash"}) {
      const int value = engine::PlayerPrefs::GetInt(key, 0);
      if (value < 0 || value > INT_MAX) Problem(std::string(key) + " is " + std::to_string(value) + " after " + what);
    }
    // A new level starts the counters again from 0; within one they only grow.
    const int kills = GameConstantsLocal::enemiesKilledCount;
    const int helicopters = GameConstantsLocal::helicopterDestroyedCount;
    // A fall from 5 to 3 is reported; a fall from 5 to 0 passes as a new level.
    if ((kills < kills_ && kills != 0) || (helicopters < helicopters_ && helicopters != 0))
      Problem("the kill counters went back from " + std::to_string(kills_) + "/" + std::to_string(helicopters_) +
              " to " + std::to_string(kills) + "/" + std::to_string(helicopters) + " after " + what);
    // Stored even after a report, so one fall is reported once and the next event is measured from
    // the new value.
    kills_ = kills;
    helicopters_ = helicopters;
    if (int ads = CountOf(engine, "AdsManager"); ads > 1) Problem(std::to_string(ads) + " AdsManagers after " + what);
  }

  void Problem(const std::string& text) {
    ++problems_;
    // Only the first 20 are printed; the count goes on, so the final number stays true.
    if (problems_ <= 20) out_ << "event " << event_ << ": " << text << "\n";
  }

  engine::LogCapture log_;  // before the session, so the store's warnings are seen
  engine::ScenarioSession session_;
  std::mt19937_64 random_;
  std::ostream& out_;
  long long event_ = 0;
  int offScale_ = 0;
  int kills_ = 0;
  int helicopters_ = 0;
  int problems_ = 0;
  long long taps_ = 0;
  long long loads_ = 0;
};

}  // namespace

int Monkey::Run(std::ostream& out) const {
  engine::Log::SetQuiet(true);
  int problems = 0;
  {
    ::Run run(setup, seed, out);
    // Catches what was logged while the session was being built, before the first event.
    run.CheckStoreReads();
    for (long long n = 1; n <= events; ++n) run.Event(n);
    run.CheckStoreReads();
    // Read inside the block because the run, and the session with it, ends at the brace, before
    // the store is opened again below.
    problems = run.problems();
    out << run.Tally() << "\n";
  }
  // What the game left must open as it is.
  engine::LogCapture log;
  try {
    engine::PreferenceStore::Open(setup.dataDir);
    // Stricter than the checks during play: a warning of whatever text counts here.
    for (const auto& line : log.Lines()) problems += line.level == engine::LogLevel::Warning ? 1 : 0;
  } catch (const std::exception& e) {
    out << "the preference store does not open: " << e.what() << "\n";
    ++problems;
  }
  out << events << " events, " << problems << " problems" << std::endl;
  return problems == 0 ? 0 : 1;
}
