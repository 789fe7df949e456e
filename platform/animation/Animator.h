#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

class Engine;

// Normal follows the time scale; UnscaledTime keeps playing while the game is paused
// (a pause or revive panel's own animation).
enum class AnimatorUpdateMode { Normal, UnscaledTime };

enum class IKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

template <>
struct EnumNames<AnimatorUpdateMode> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

// Runs a controller's state machine on its object, advanced by the AnimationSystem
// after the frame's updates: first at most one transition, then the state's clip time,
// firing the clip's events as the time passes them (every pass of a looping clip).
// Enabling the animator starts it over in the default state; its parameters keep their
// values. Setting an unknown parameter (or one of another type) logs a warning.
class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  float speed = 1;  // negative counts as 0
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // After each update, behaviours on this object get OnIKPass(0) to set IK goals.
  bool ikPass = false;

  const AnimatorController& controller() const { return controller_; }
  // Throws FieldError when the controller does not hold together; parameters go back
  // to their defaults and the state machine to its default state.
  void SetController(AnimatorController controller);

  void SetBool(const std::string& name, bool value);
  // Also reads whether a trigger is set.
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  bool HasParameter(std::string_view name) const { return controller_.FindParameter(name) >= 0; }

  // Switches to the state now, from its clip's start.
  void Play(const std::string& stateName);
  // Empty before the animator first runs or without states.
  std::string currentStateName() const;
  bool IsInState(std::string_view name) const;
  // Clip seconds played in the current state (past the length once a clip has ended).
  double stateTime() const;
  // stateTime as a share of the clip's length; loops count whole numbers up.
  double normalizedTime() const;

  // IK goals for the renderer's skeleton; weights are clamped to 0..1.
  void SetIKPosition(IKGoal goal, Vec3 position) { Goal(goal).position = position; }
  void SetIKRotation(IKGoal goal, Quat rotation) { Goal(goal).rotation = rotation; }
  void SetIKPositionWeight(IKGoal goal, float weight);
  void SetIKRotationWeight(IKGoal goal, float weight);
  Vec3 GetIKPosition(IKGoal goal) const { return Goal(goal).position; }
  Quat GetIKRotation(IKGoal goal) const { return Goal(goal).rotation; }
  float GetIKPositionWeight(IKGoal goal) const { return Goal(goal).positionWeight; }
  float GetIKRotationWeight(IKGoal goal) const { return Goal(goal).rotationWeight; }

  // For the AnimationSystem: one update of `deltaTicks` clock ticks, then the IK pass.
  void Advance(int64_t deltaTicks);
  void DeliverIKPass();
  // Enabled animators of an engine, in the order they were enabled.
  static std::vector<Animator*> EnabledIn(const Engine& engine);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct GoalState {
    Vec3 position;
    Quat rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
  };

  GoalState& Goal(IKGoal goal) { return ik_[static_cast<size_t>(goal) % ik_.size()]; }
  const GoalState& Goal(IKGoal goal) const { return ik_[static_cast<size_t>(goal) % ik_.size()]; }
  // The value slot of a parameter of one of the types, or nullptr after a warning.
  double* Slot(const std::string& name, std::initializer_list<AnimatorParameterType> types, const char* use);
  const double* Slot(const std::string& name, std::initializer_list<AnimatorParameterType> types,
                     const char* use) const;
  void EnterState(int index);
  int64_t ClipTicks() const;
  bool Holds(const AnimatorTransition& t) const;
  void TakeTransition();
  void FireEvents(int64_t from, int64_t to);

  AnimatorController controller_;
  std::vector<double> values_;  // by parameter index
  int state_ = -1;
  int64_t time_ = 0;     // clip ticks in the current state
  bool fresh_ = false;   // just entered: events at time 0 are still due
  uint64_t serial_ = 0;  // changes on every state entry, so events stop after a switch
  std::array<GoalState, 4> ik_{};
};

}  // namespace engine
