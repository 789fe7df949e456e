/*
 * Combines the settings of the groups found between an object and its root. The three queries
 * share one upward walk, which skips disabled groups: alphas multiply, while a single false flag
 * settles the answer. With no groups on the way, the results are 1 and true.
 */
#include "platform/ui/UiGroup.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UnitRange.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(UiGroup, Component)

void UiGroup::Reflect(TypeBuilder<UiGroup>& t) {
  t.Property<float>("alpha", &UiGroup::alpha, &UiGroup::SetAlpha)
      .Field("interactable", &UiGroup::interactable)
      .Field("blocksRaycasts", &UiGroup::blocksRaycasts);
}

void UiGroup::SetAlpha(float alpha) { alpha_ = ClampUnit(alpha); }

namespace {

template <class Fn>
void ForEachGroup(const SceneObject& object, Fn fn) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (UiGroup* g : t->gameObject().GetComponents<UiGroup>()) {
      if (g->enabled()) fn(*g);
    }
  }
}

}  // namespace

float UiGroup::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1;
  // A group at 0.5 on the object and another at 0.5 on its parent give 1 * 0.5 * 0.5 = 0.25.
  ForEachGroup(object, [&](const UiGroup& g) { alpha *= g.alpha(); });
  return alpha;
}

bool UiGroup::AllowsInteraction(const SceneObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const UiGroup& g) { allowed = allowed && g.interactable; });
  return allowed;
}

bool UiGroup::AllowsRaycasts(const SceneObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const UiGroup& g) { allowed = allowed && g.blocksRaycasts; });
  return allowed;
}

}  // namespace engine
