#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace engine {

class Collider;
struct Collision;

// A component with per-frame hooks and sequences. The engine calls only the update
// hooks a type overrides (the registry notes which), so idle behaviours cost nothing.
class Behaviour : public Component {
 public:
  static const TypeInfo& StaticType();
  using EngineComponentType = Behaviour;

  // Runs the sequence at once up to its first wait; it then resumes each frame after
  // the updates. Ended when this object is deactivated or destroyed.
  SequenceHandle StartSequence(Sequence sequence);
  SequenceHandle StartSequence(std::string name, Sequence sequence);
  void StopSequence(std::string_view name);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();
  bool IsSequenceRunning(std::string_view name) const;

  // Delayed and repeating calls, in scaled time; a name lets them be cancelled.
  SequenceHandle CallAfter(double seconds, std::function<void()> fn, std::string name = {});
  SequenceHandle CallRepeating(double firstDelay, double interval, std::function<void()> fn,
                               std::string name = {});
  void CancelCalls(std::string_view name) { StopSequence(name); }

  // OnStart has run. Subsystems deliver their hooks only from then on, so a behaviour's
  // set-up before its first frame comes before any contact or IK pass reaches it.
  bool hasStarted() const { return started_; }

  // Hooks. Public so the engine's subsystems (physics, animation, GUI) can deliver them.
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnIKPass(int /*layer*/) {}
  virtual void OnDrawGUI() {}

 private:
  friend class Engine;
  bool started_ = false;
  bool startQueued_ = false;
  // In the engine's physics-step, update and late-update lists, or UINT32_MAX.
  uint32_t hookSlots_[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
};

}  // namespace engine
