/*
 * Lets a behaviour run sequences and timed calls by passing them to the scheduler of the engine
 * its object belongs to. Plain starts, CallAfter and CallRepeating all end in the named
 * StartSequence, which gives back an empty handle when the object is inactive or the behaviour is
 * being destroyed. The behaviour itself is the key for stopping by name.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

namespace engine {

const TypeInfo& Behaviour::StaticType() {
  static const TypeInfo& info = [] () -> const TypeInfo& {
    static TypeInfo type;
    type.name = "Behaviour";
    type.base = &Component::StaticType();
    type.cast = [](Component& c) -> void* { return static_cast<Behaviour*>(&c); };
    return type;
  }();
  return info;
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) { return StartSequence({}, std::move(sequence)); }

SequenceHandle Behaviour::StartSequence(std::string name, Sequence sequence) {
  // Like any engine, an inactive object cannot run sequences.
  if (!gameObject().activeInHierarchy() || destroying_) return {};
  return gameObject().engine().sequences().Start(this, std::move(name), std::move(sequence));
}

void Behaviour::StopSequence(std::string_view name) { gameObject().engine().sequences().StopNamed(this, name); }

void Behaviour::StopSequence(SequenceHandle handle) { gameObject().engine().sequences().Stop(handle.id); }

void Behaviour::StopAllSequences() { gameObject().engine().sequences().StopAll(this); }

bool Behaviour::IsSequenceRunning(std::string_view name) const {
  return gameObject().engine().sequences().IsRunning(this, name);
}

namespace {

// The function is taken by value, so it lives in the coroutine's own frame across the wait.
Sequence After(double seconds, std::function<void()> fn) {
  co_await WaitForSeconds{seconds};
  fn();
}

Sequence Repeating(double first, double interval, std::function<void()> fn) {
  co_await WaitForSeconds{first};
  for (;;) {
    fn();
    // An interval of zero or less means once a frame; without that wait the loop would never hand
    // control back.
    if (interval > 0) {
      co_await WaitForSeconds{interval};
    } else {
      co_await NextFrame{};
    }
  }
}

}  // namespace

SequenceHandle Behaviour::CallAfter(double seconds, std::function<void()> fn, std::string name) {
  return StartSequence(std::move(name), After(seconds, std::move(fn)));
}

SequenceHandle Behaviour::CallRepeating(double firstDelay, double interval, std::function<void()> fn,
                                        std::string name) {
  return StartSequence(std::move(name), Repeating(firstDelay, interval, std::move(fn)));
}

}  // namespace engine
