#pragma once

#include "platform/core/EngineSubsystem.h"

namespace engine {

class Engine;

// Advances the engine's enabled animators once a frame, after the updates and
// sequences and before the late updates, each followed by its IK pass. Make one per
// engine (the program, or a test that animates); it joins the loop while it lives.
class AnimationSystem : public EngineSubsystem {
 public:
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void FrameUpdate(double deltaSeconds) override;

 private:
  Engine& engine_;
};

}  // namespace engine
