#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended sequence waits for before the scheduler resumes it.
struct SequenceWait {
  enum class Kind { NextFrame, ScaledUntil, RealUntil, Condition, Child };
  Kind kind = Kind::NextFrame;
  int64_t untilTicks = 0;          // ScaledUntil, RealUntil
  std::function<bool()> condition;  // Condition
  uint64_t child = 0;               // Child: id of the sequence being awaited
};

class Sequence;

// Identifies a started sequence, for stopping it.
struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// A routine that suspends across frames: `Sequence Blink() { co_await WaitForSeconds(1); }`.
// Its waits are scaled time unless it awaits WaitForSecondsRealtime.
class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    std::exception_ptr error;
    uint64_t pendingChild = 0;  // a nested sequence this one asked to start
    Sequence* pendingChildSequence = nullptr;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // `co_await Child()` inside a sequence runs the child to its end first; stopping the
  // parent stops the child too.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle parent) noexcept {
    parent.promise().wait = {SequenceWait::Kind::Child, 0, {}, 0};
    parent.promise().pendingChildSequence = this;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables. Each ends on the first frame at or past its end. The constructors let
// `WaitForSeconds(1)` compile on compilers without parenthesised aggregate init.
struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = {}; }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle h) const {
    h.promise().wait = {SequenceWait::Kind::Condition, 0, condition, 0};
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
