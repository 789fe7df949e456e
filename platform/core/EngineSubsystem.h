#pragma once

namespace engine {

// A platform piece the loop drives (physics, animation, audio, particles). Called in
// the order the subsystems were added.
class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
  // After the behaviours' physics-step hooks, once per fixed step.
  virtual void PhysicsStep(double /*fixedDeltaSeconds*/) {}
  // After the updates and sequences, before the late updates.
  virtual void FrameUpdate(double /*deltaSeconds*/) {}
  // After the late updates (inverse kinematics, cameras follow their targets).
  virtual void LateFrameUpdate(double /*deltaSeconds*/) {}
};

}  // namespace engine
