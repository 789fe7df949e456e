/*
 * Looks up a controller's parts by name and checks that they fit together. States, clips and
 * parameters refer to each other by name alone, and the lookups are linear scans giving an index,
 * or -1. Validate uses those same lookups, after making sure that names are present and unique, so
 * each reference it accepts has one meaning. It changes nothing and stops at the first problem,
 * with an error giving the place in the data.
 */
#include "platform/animation/AnimatorController.h"

#include <set>

#include "platform/core/FieldError.h"

namespace engine {
namespace {

template <class T>
int IndexByName(const std::vector<T>& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

template <class T>
void RequireUniqueNames(const std::vector<T>& list, const char* what) {
  // The views point into the list's own strings, which stay put while this runs.
  std::set<std::string_view> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string where = std::string(what) + "[" + std::to_string(i) + "]: ";
    if (list[i].name.empty()) throw FieldError(where + "a name is needed");
    if (!seen.insert(list[i].name).second) throw FieldError(where + Quoted(list[i].name) + " is named twice");
  }
}

bool IsSwitchTest(AnimatorConditionMode m) {
  return m == AnimatorConditionMode::If || m == AnimatorConditionMode::IfNot;
}

}  // namespace

int AnimatorController::FindState(std::string_view name) const { return IndexByName(states, name); }

int AnimatorController::FindParameter(std::string_view name) const { return IndexByName(parameters, name); }

// The pointer leads into clips and goes stale when that vector changes or the controller is
// replaced.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
  int i = IndexByName(clips, name);
  return i < 0 ? nullptr : &clips[static_cast<size_t>(i)];
}

int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) return -1;
  // A default name that matches no state also gives -1; Validate rejects such a controller.
  return defaultState.empty() ? 0 : FindState(defaultState);
}

void AnimatorController::Validate() const {
  RequireUniqueNames(parameters, "parameters");
  RequireUniqueNames(clips, "clips");
  RequireUniqueNames(states, "states");
  for (size_t i = 0; i < clips.size(); ++i) {
    const AnimationClip& c = clips[i];
    std::string where = "clips[" + std::to_string(i) + "] " + Quoted(c.name);
    // Written as a negation so that NaN, which fails every comparison, is rejected too; the event
    // time test below does the same. A length of 0 is accepted.
    if (!(c.length >= 0)) throw FieldError(where + ": the length cannot be negative");
    for (size_t e = 0; e < c.events.size(); ++e) {
      const AnimationEvent& ev = c.events[e];
      std::string at = where + ": events[" + std::to_string(e) + "]";
      if (ev.operation.empty()) throw FieldError(at + ": an operation is needed");
      // Both ends count as inside: a 2-second clip takes events at 0 and at 2.
      if (!(ev.time >= 0 && ev.time <= c.length))
        throw FieldError(at + ": time " + std::to_string(ev.time) + " is outside the clip (0 to " +
                         std::to_string(c.length) + ")");
    }
  }
  for (size_t i = 0; i < states.size(); ++i) {
    if (!states[i].clip.empty() && !FindClip(states[i].clip))
      throw FieldError("states[" + std::to_string(i) + "] " + Quoted(states[i].name) + ": no clip named " +
                       Quoted(states[i].clip));
  }
  if (!defaultState.empty() && FindState(defaultState) < 0)
    throw FieldError("defaultState: no state named " + Quoted(defaultState));
  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    std::string where = "transitions[" + std::to_string(i) + "]";
    if (!t.from.empty() && FindState(t.from) < 0) throw FieldError(where + ": no state named " + Quoted(t.from));
    // The target can't be left empty as `from` can: state names are never empty by now, so an
    // empty one isn't found.
    if (FindState(t.to) < 0) throw FieldError(where + ": no state named " + Quoted(t.to));
    for (size_t c = 0; c < t.conditions.size(); ++c) {
      const AnimatorCondition& cond = t.conditions[c];
      std::string at = where + ": conditions[" + std::to_string(c) + "]";
      int p = FindParameter(cond.parameter);
      if (p < 0) throw FieldError(at + ": no parameter named " + Quoted(cond.parameter));
      // Switches go with If and IfNot, numbers with the comparisons. Greater on a bool is refused,
      // and so is If on an int.
      if (IsSwitch(parameters[static_cast<size_t>(p)].type) != IsSwitchTest(cond.mode))
        throw FieldError(at + ": parameter " + Quoted(cond.parameter) + " cannot be tested that way");
    }
  }
}

}  // namespace engine
