/*
 * Plays a controller's states over time and fires the events of their clips. Advance drives it:
 * TakeTransition may switch state through EnterState, then the state's clock moves and FireEvents
 * runs what lies in the span just covered. Parameters live in values_, set by name through Slot
 * and read by Holds when a transition is weighed. Events run arbitrary operations, which may call
 * back into Play or SetController, so serial_ tells FireEvents that the state it was working for
 * has been left. Time is kept in whole clock ticks.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"

namespace engine {
namespace {

// One list shared by all engines, in enabling order; EnabledIn picks out those of a single engine.
std::vector<Animator*>& Enabled() {
  static std::vector<Animator*> animators;
  return animators;
}

const char* TypeName(AnimatorParameterType t) {
  for (auto& [name, value] : EnumNames<AnimatorParameterType>::Get()) {
    // The names are string literals, so data() ends in a null character and outlives the call.
    if (value == static_cast<int>(t)) return name.data();
  }
  return "?";
}

// NaN needs its own test because std::clamp would hand it straight back.
float ClampWeight(float w) { return std::isnan(w) ? 0 : std::clamp(w, 0.0f, 1.0f); }

}  // namespace

std::span<const std::pair<std::string_view, int>> EnumNames<AnimatorUpdateMode>::Get() {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{{{"Normal", 0}, {"UnscaledTime", 1}}};
  return kNames;
}

ENGINE_DEFINE_COMPONENT(Animator, Component)

void Animator::Reflect(TypeBuilder<Animator>& t) {
  // The controller is a property rather than a field so that setting it by reflection goes through
  // SetController, with its validation and reset.
  t.Property<AnimatorController>(
       "controller", [](const Animator& a) { return a.controller(); },
       [](Animator& a, AnimatorController c) { a.SetController(std::move(c)); })
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Field("ikPass", &Animator::ikPass);
  t.Op("SetTrigger", &Animator::SetTrigger).Op("ResetTrigger", &Animator::ResetTrigger).Op("Play", &Animator::Play);
}

void Animator::OnEnable() {
  Enabled().push_back(this);
  // The index is -1 when the controller has no states, and Advance then does nothing.
  EnterState(controller_.DefaultStateIndex());
}

void Animator::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Returns a copy, so enabling or disabling animators while walking the result does not disturb the
// walk.
std::vector<Animator*> Animator::EnabledIn(const Engine& engine) {
  std::vector<Animator*> out;
  for (Animator* a : Enabled()) {
    if (&a->gameObject().engine() == &engine) out.push_back(a);
  }
  return out;
}

void Animator::SetController(AnimatorController controller) {
  // Validate throws before anything is assigned, so a rejected controller leaves the old one, its
  // values and its state running untouched.
  controller.Validate();
  controller_ = std::move(controller);
  values_.clear();
  for (const AnimatorParameter& p : controller_.parameters) {
    // Slots follow the order of controller_.parameters, so one index serves both. Switches are
    // stored as exactly 0 or 1: a bool with default 0.5 starts as 1, a float keeps 0.5.
    values_.push_back(IsSwitch(p.type) ? (p.defaultValue != 0 ? 1 : 0) : p.defaultValue);
  }
  // The old index means nothing in the new controller. A disabled animator stays at -1 until
  // OnEnable enters the default state.
  state_ = -1;
  if (isActiveAndEnabled()) EnterState(controller_.DefaultStateIndex());
}

// Finds the parameter by name and checks its type against the caller's list; `use` only words the
// warning. The pointer leads into values_, so it must not be kept across SetController.
const double* Animator::Slot(const std::string& name, std::initializer_list<AnimatorParameterType> types,
                             const char* use) const {
  int i = controller_.FindParameter(name);
  if (i < 0) {
    Log::Warning("Animator on " + gameObject().Path() + ": no parameter \"" + name + "\"");
    return nullptr;
  }
  AnimatorParameterType type = controller_.parameters[static_cast<size_t>(i)].type;
  if (std::find(types.begin(), types.end(), type) == types.end()) {
    Log::Warning("Animator on " + gameObject().Path() + ": parameter \"" + name + "\" is a " + TypeName(type) +
                 ", not for " + use);
    return nullptr;
  }
  return &values_[static_cast<size_t>(i)];
}

double* Animator::Slot(const std::string& name, std::initializer_list<AnimatorParameterType> types, const char* use) {
  // as_const selects the const overload; without it this function would call itself forever.
  // Casting the const away is allowed because this animator is not const here.
  return const_cast<double*>(std::as_const(*this).Slot(name, types, use));
}

void Animator::SetBool(const std::string& name, bool value) {
  if (double* v = Slot(name, {AnimatorParameterType::Bool}, "SetBool")) *v = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
  const double* v = Slot(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger}, "GetBool");
  return v && *v != 0;
}

void Animator::SetTrigger(const std::string& name) {
  if (double* v = Slot(name, {AnimatorParameterType::Trigger}, "SetTrigger")) *v = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  if (double* v = Slot(name, {AnimatorParameterType::Trigger}, "ResetTrigger")) *v = 0;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (double* v = Slot(name, {AnimatorParameterType::Int}, "SetInteger")) *v = value;
}

int Animator::GetInteger(const std::string& name) const {
  const double* v = Slot(name, {AnimatorParameterType::Int}, "GetInteger");
  return v ? static_cast<int>(*v) : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (double* v = Slot(name, {AnimatorParameterType::Float}, "SetFloat")) *v = value;
}

float Animator::GetFloat(const std::string& name) const {
  const double* v = Slot(name, {AnimatorParameterType::Float}, "GetFloat");
  return v ? static_cast<float>(*v) : 0;
}

// Playing the current state restarts it. Called from a clip event, it also drops the events still
// waiting in that update.
void Animator::Play(const std::string& stateName) {
  int i = controller_.FindState(stateName);
  if (i < 0) {
    Log::Warning("Animator on " + gameObject().Path() + ": no state \"" + stateName + "\"");
    return;
  }
  EnterState(i);
}

std::string Animator::currentStateName() const {
  return state_ < 0 ? std::string() : controller_.states[static_cast<size_t>(state_)].name;
}

bool Animator::IsInState(std::string_view name) const { return state_ >= 0 && currentStateName() == name; }

double Animator::stateTime() const { return Clock::ToSeconds(time_); }

double Animator::normalizedTime() const {
  // Three seconds into a two-second clip gives 1.5, looping or not, since time_ is never wrapped.
  int64_t length = ClipTicks();
  // A state without a clip (or with an empty one) is done as soon as it is entered.
  return length > 0 ? static_cast<double>(time_) / static_cast<double>(length) : 1.0;
}

void Animator::SetIKPositionWeight(IKGoal goal, float weight) { Goal(goal).positionWeight = ClampWeight(weight); }

void Animator::SetIKRotationWeight(IKGoal goal, float weight) { Goal(goal).rotationWeight = ClampWeight(weight); }

// The one place that starts a state. Raising serial_ even when the same state is entered again
// lets FireEvents notice a restart, which comparing indices would miss.
void Animator::EnterState(int index) {
  state_ = index;
  time_ = 0;
  fresh_ = true;
  ++serial_;
}

int64_t Animator::ClipTicks() const {
  if (state_ < 0) return 0;
  const AnimationClip* clip = controller_.FindClip(controller_.states[static_cast<size_t>(state_)].clip);
  return clip ? Clock::ToTicks(clip->length) : 0;
}

bool Animator::Holds(const AnimatorTransition& t) const {
  // For a looping clip the share keeps rising, so an exit time of 0.75 holds from then on, not
  // just once per pass. Without a clip the share is 1, so an exit time above 1 is never reached.
  if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
  // All conditions must hold; a transition with none passes on its exit time alone, or at once
  // without one.
  for (const AnimatorCondition& c : t.conditions) {
    int i = controller_.FindParameter(c.parameter);
    if (i < 0) return false;
    double v = values_[static_cast<size_t>(i)];
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v != 0; break;
      case AnimatorConditionMode::IfNot: ok = v == 0; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      // Exact comparison works for a float set to the threshold's own value, as both widen from
      // float to double without change.
      case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::TakeTransition() {
  const std::string current = currentStateName();
  // Transitions from any state come first, then those of the current state.
  for (bool fromAny : {true, false}) {
    // List order decides between transitions that hold together: the first one wins.
    for (const AnimatorTransition& t : controller_.transitions) {
      if (fromAny != t.from.empty() || (!fromAny && t.from != current)) continue;
      int to = controller_.FindState(t.to);
      // An any-state transition to the current state is skipped, or it would restart that state on
      // every update while its conditions hold. A transition that names its own state as target
      // may restart it.
      if (to < 0 || (fromAny && to == state_) || !Holds(t)) continue;
      for (const AnimatorCondition& c : t.conditions) {
        // The index cannot be -1 here, since Holds has just found every condition's parameter.
        // Triggers are cleared only for the transition taken, so one that fails leaves them set
        // for later.
        int p = controller_.FindParameter(c.parameter);
        if (controller_.parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
          values_[static_cast<size_t>(p)] = 0;
      }
      EnterState(to);
      return;
    }
  }
}

void Animator::Advance(int64_t deltaTicks) {
  if (state_ < 0) return;
  // Done before time moves, so an exit time reached in this update is acted on in the next. After
  // a switch, the whole delta goes to the new state.
  TakeTransition();
  const AnimatorState& state = controller_.states[static_cast<size_t>(state_)];
  // Both speeds multiply: 2 on the animator and 0.5 on the state play at normal rate. Either at 0
  // or below freezes the clip, though transitions are still tried.
  double rate = std::max(0.0f, speed) * std::max(0.0f, state.speed);
  // FireEvents leaves out the start of its span, so a new state begins at -1 to let events at time
  // 0 fire, even when the delta is 0.
  int64_t from = fresh_ ? -1 : time_;
  time_ += static_cast<int64_t>(std::llround(static_cast<double>(deltaTicks) * rate));
  fresh_ = false;
  FireEvents(from, time_);
}

void Animator::FireEvents(int64_t from, int64_t to) {
  const AnimationClip* clip = controller_.FindClip(controller_.states[static_cast<size_t>(state_)].clip);
  if (!clip || clip->events.empty()) return;
  const int64_t length = Clock::ToTicks(clip->length);
  struct Due {
    // Ticks since the state was entered, not within one pass, so events of different passes sort
    // correctly.
    int64_t at;
    size_t index;
  };
  std::vector<Due> due;
  for (size_t i = 0; i < clip->events.size(); ++i) {
    int64_t at = Clock::ToTicks(clip->events[i].time);
    // A looping clip of zero length is handled as a single pass, which avoids dividing by zero and
    // a loop that never advances.
    if (clip->loop && length > 0) {
      // Every pass: at, at + length, at + 2 length, ... within (from, to].
      int64_t k = from < at ? 0 : (from - at) / length + 1;
      for (int64_t t = at + k * length; t <= to; t += length) due.push_back({t, i});
    } else if (from < at && at <= to) {
      due.push_back({at, i});
    }
  }
  // The list was built event by event, so passes are interleaved here; events due on the same tick
  // keep the clip's order.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  // Copied out: an event may replace the controller, or switch state, which ends the rest.
  std::vector<AnimationEvent> events;
  for (const Due& d : due) events.push_back(clip->events[d.index]);
  const uint64_t serial = serial_;
  for (const AnimationEvent& e : events) {
    // Tested before each event, because the one before may have switched state or disabled the
    // animator.
    if (serial_ != serial || !isActiveAndEnabled()) return;
    SceneEvent call;
    call.Add({&gameObject(), e.operation, e.argument.value});
    call.Invoke();
  }
}

void Animator::DeliverIKPass() {
  std::vector<Behaviour*> behaviours = gameObject().GetComponents<Behaviour>();
  for (Behaviour* b : behaviours) {
    // Only once OnStart has run, so a behaviour's set-up comes before its first IK pass.
    if (b->isActiveAndEnabled() && b->hasStarted()) b->OnIKPass(0);
  }
}

}  // namespace engine
