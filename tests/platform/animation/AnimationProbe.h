#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace animtest {

// Notes animation events and hooks as "what@seconds" in a shared journal.
class AnimationProbe : public engine::Behaviour {
  ENGINE_COMPONENT(AnimationProbe)
 public:
  static std::vector<std::string>& Journal();
  void Note(std::string what);
  void Switch(std::string state);

  // The engine's hooks are noted only when asked for.
  bool noteHooks = false;
  void OnStart() override { Hook("Start"); }
  void OnLateUpdate() override { Hook("LateUpdate"); }
  void OnIKPass(int layer) override { Hook("IK" + std::to_string(layer)); }

 private:
  void Hook(const std::string& what) {
    if (noteHooks) Note(what);
  }
};

engine::AnimationClip Clip(std::string name, double length, bool loop, std::vector<engine::AnimationEvent> events);

// An engine with the animation system and one animated object carrying a probe.
class AnimatedObject {
 public:
  explicit AnimatedObject(engine::AnimatorController controller);
  engine::Engine engine;
  engine::AnimationSystem animation{engine};
  engine::SceneObject& object;
  engine::Animator& animator;
  AnimationProbe& probe;
};

}  // namespace animtest
