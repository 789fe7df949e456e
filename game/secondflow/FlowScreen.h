#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

// What the flow's screens do the same way.
namespace game::flow {

// Hides the loader's loading panel (how an arriving menu screen closes it) and frees the
// cursor a level may have captured.
void CloseLoadingPanel();
// One screen change through the loader: unload `from`, load `to` (or the other way
// round where a screen's order says so); skipped while no loader runs.
void Unload(std::string_view scene);
void Load(std::string_view scene);
// Shows the flow's cash ("Cash", 500 while absent) in a label.
void ShowCash(const engine::Ref<engine::Text>& label);
// After `seconds` of scaled time, "Cash" += `amount` and the label shows it; each call
// its own grant. `then` runs after the label is set.
void GrantCashLater(engine::Behaviour& owner, double seconds, int amount, engine::Ref<engine::Text> label,
                    std::function<void()> then = {});

}  // namespace game::flow
