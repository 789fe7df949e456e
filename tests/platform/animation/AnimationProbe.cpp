/*
 * Supplies the tests' probe component, whose operations animation events call by name, and the
 * fixture object that carries it. Each note goes into one journal shared by all probes, stamped
 * with unscaled time so that the stamps advance even while the game is paused.
 */
#include "AnimationProbe.h"

#include <cstdio>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace animtest {

ENGINE_DEFINE_COMPONENT(AnimationProbe, engine::Behaviour)

void AnimationProbe::Reflect(engine::TypeBuilder<AnimationProbe>& t) {
  t.Op("Note", &AnimationProbe::Note).Op("Switch", &AnimationProbe::Switch);
}

std::vector<std::string>& AnimationProbe::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void AnimationProbe::Note(std::string what) {
  char at[32];
  std::snprintf(at, sizeof at, "@%.2f", engine::Time::unscaledTime());
  Journal().push_back(what + at);
}

void AnimationProbe::Switch(std::string state) {
  Note("Switch " + state);
  GetComponent<engine::Animator>()->Play(state);
}

engine::AnimationClip Clip(std::string name, double length, bool loop, std::vector<engine::AnimationEvent> events) {
  return {std::move(name), length, loop, std::move(events)};
}

AnimatedObject::AnimatedObject(engine::AnimatorController controller)
    : object(engine.CreateObject("Panel")),
      animator(*object.AddComponent<engine::Animator>()),
      probe(*object.AddComponent<AnimationProbe>()) {
  // The journal outlives each test, so it is emptied before the controller is set and can fire
  // anything.
  AnimationProbe::Journal().clear();
  animator.SetController(std::move(controller));
}

}  // namespace animtest
