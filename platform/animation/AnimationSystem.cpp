/*
 * Steps the enabled animators of one engine each frame, with scaled or unscaled clock ticks as
 * each asks, joining the engine's loop on construction and leaving it on destruction.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) { engine_.AddSubsystem(this); }

AnimationSystem::~AnimationSystem() { engine_.RemoveSubsystem(this); }

void AnimationSystem::FrameUpdate(double) {
  const Clock& clock = engine_.clock();
  // Handles, since an event may destroy or disable animators further down the list.
  std::vector<Ref<Animator>> animators;
  for (Animator* a : Animator::EnabledIn(engine_)) animators.emplace_back(a);
  for (const Ref<Animator>& ref : animators) {
    Animator* a = ref.Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    bool unscaled = a->updateMode == AnimatorUpdateMode::UnscaledTime;
    a->Advance(unscaled ? clock.unscaledDeltaTicks() : clock.deltaTicks());
    // Advance fires clip events, and one of them may have disabled this animator, hence the second
    // check.
    if (a->ikPass && a->isActiveAndEnabled()) a->DeliverIKPass();
  }
}

}  // namespace engine
