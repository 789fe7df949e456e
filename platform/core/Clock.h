#pragma once

#include <cstdint>

namespace engine {

// The engine's clocks, in integer microseconds so that waits end exactly when the frame
// time divides them. Stepped only by the engine loop.
class Clock {
 public:
  static constexpr int64_t kTicksPerSecond = 1'000'000;
  // Content and scripts give any number: beyond kMaxTicks (some 73,000 years, with room
  // left to add it to a clock) a time is forever, and NaN is no time at all.
  static constexpr int64_t kMaxTicks = INT64_MAX / 4;
  static int64_t ToTicks(double seconds) {
    const double ticks = seconds * kTicksPerSecond;
    if (!(ticks == ticks)) return 0;
    if (ticks >= static_cast<double>(kMaxTicks)) return kMaxTicks;
    if (ticks <= -static_cast<double>(kMaxTicks)) return -kMaxTicks;
    return static_cast<int64_t>(ticks + (ticks >= 0 ? 0.5 : -0.5));
  }
  static double ToSeconds(int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }

  void BeginFrame(int64_t unscaledDelta);
  void BeginPhysicsStep() { ++physicsDepth_; fixedTicks_ += fixedDeltaTicks_; }
  void EndPhysicsStep() { --physicsDepth_; }
  // Takes one fixed step's worth from the accumulator when there is enough.
  bool TakePhysicsStep();

  int64_t scaledTicks() const { return scaledTicks_; }
  int64_t unscaledTicks() const { return unscaledTicks_; }
  int64_t fixedTicks() const { return fixedTicks_; }
  int64_t deltaTicks() const { return physicsDepth_ > 0 ? fixedDeltaTicks_ : scaledDeltaTicks_; }
  int64_t unscaledDeltaTicks() const { return unscaledDeltaTicks_; }
  int64_t fixedDeltaTicks() const { return fixedDeltaTicks_; }
  double timeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTicks(int64_t ticks) { fixedDeltaTicks_ = ticks > 0 ? ticks : 1; }
  float smoothDeltaTime() const { return smoothDelta_; }
  uint64_t frameCount() const { return frameCount_; }
  void EndFrame() { ++frameCount_; }

 private:
  int64_t scaledTicks_ = 0;
  int64_t unscaledTicks_ = 0;
  int64_t fixedTicks_ = 0;
  int64_t scaledDeltaTicks_ = 0;
  int64_t unscaledDeltaTicks_ = 0;
  int64_t fixedDeltaTicks_ = 20'000;
  int64_t accumulator_ = 0;
  int64_t scaledRemainder_ = 0;  // sub-tick carry of scaled time, in millionths of a tick
  int physicsDepth_ = 0;
  double timeScale_ = 1.0;
  float smoothDelta_ = 0;
  bool smoothStarted_ = false;
  uint64_t frameCount_ = 0;
};

}  // namespace engine
