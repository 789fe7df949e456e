/*
 * Collects text labels from the behaviours that have joined an engine. The list of drawers is kept
 * in that engine's extension slots, while the pass in progress is a single pointer shared by the
 * whole process. Pass aims the pointer at its own vector and calls the drawers, whose Label calls
 * append there.
 */
#include "platform/ui/ImmediateGui.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace engine {

namespace {

struct GuiState {
  std::vector<Behaviour*> drawers;
};

// The pass now gathering labels; passes do not nest.
std::vector<GuiLabel>* gathering = nullptr;

}  // namespace

void ImmediateGui::Join(Behaviour& behaviour) {
  ExtensionSlots& slots = behaviour.gameObject().engine().extensions();
  GuiState* state = slots.Find<GuiState>();
  if (!state) state = &slots.Set(GuiState{});
  // Joining twice keeps the first entry and its place, so a behaviour draws once per pass.
  if (std::find(state->drawers.begin(), state->drawers.end(), &behaviour) == state->drawers.end())
    state->drawers.push_back(&behaviour);
}

void ImmediateGui::Leave(Behaviour& behaviour) {
  if (GuiState* state = behaviour.gameObject().engine().extensions().Find<GuiState>())
    std::erase(state->drawers, &behaviour);
}

void ImmediateGui::Label(const PixelRect& rect, std::string text) {
  if (gathering) gathering->push_back({rect, std::move(text)});
}

std::vector<GuiLabel> ImmediateGui::Pass(const Engine& engine) {
  std::vector<GuiLabel> labels;
  GuiState* state = engine.extensions().Find<GuiState>();
  // A Pass started from inside a drawer returns empty and leaves the outer pass's pointer alone.
  if (!state || gathering) return labels;
  gathering = &labels;
  // Copied: a drawer may leave during its own pass.
  const std::vector<Behaviour*> drawers = state->drawers;
  for (Behaviour* b : drawers) {
    if (b->isActiveAndEnabled() && b->hasStarted()) b->OnDrawGUI();
  }
  // The pointer refers to a local vector, so it must be cleared before that vector leaves this
  // function.
  gathering = nullptr;
  return labels;
}

}  // namespace engine
