/*
 * Lets a scenario hold and release the player's controls by name. The commands act on the same
 * Input::Current() that PlayerController::OnUpdate passes to the input component's Poll, so a held
 * control reaches him only while that polling runs.
 */
#include <string>

#include "kit/input/InputAction.h"
#include "kit/scenario/KitCommands.h"
#include "platform/input/Input.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioRunner.h"

namespace kit {
namespace {

InputAction Action(const engine::ScenarioArgs& a) {
  auto action = ActionFromName(a.Word(0));
  // Fail has to leave the function by throwing, since the line after it dereferences `action`.
  if (!action) a.Fail(0, "no control is called \"" + a.Word(0) + "\" (move_forward, fire, look_left, ...)");
  return *action;
}

}  // namespace

void RegisterKitInputCommands() {
  engine::ScenarioRunner::AddCommand("input hold", "ACTION", [](engine::ScenarioContext&, const engine::ScenarioArgs& a) {
    engine::Input::Current().HoldAction(ActionId(Action(a)), true);
  });
  engine::ScenarioRunner::AddCommand("input release", "ACTION|all",
                                     [](engine::ScenarioContext&, const engine::ScenarioArgs& a) {
    // Checked before Action is called, so "all" is never looked up as a control name.
    if (a.Word(0) == "all") {
      engine::Input::Current().ReleaseAll();
      return;
    }
    engine::Input::Current().HoldAction(ActionId(Action(a)), false);
  });
}

}  // namespace kit
