#include "platform/core/Clock.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
// A long stall (a debugger, a slow load) must not turn into a burst of physics steps.
constexpr int kMaxStepsPerFrame = 16;
}  // namespace

void Clock::BeginFrame(int64_t unscaledDelta) {
  unscaledDelta = std::max<int64_t>(unscaledDelta, 0);
  unscaledDeltaTicks_ = unscaledDelta;
  unscaledTicks_ += unscaledDelta;
  // Scaled time keeps its fractional tick between frames so that time scale 0.1 over
  // many frames adds up to a tenth of real time exactly.
  const int64_t kMillion = 1'000'000;
  int64_t scaleMillionths = static_cast<int64_t>(timeScale_ * kMillion + 0.5);
  int64_t total = unscaledDelta * scaleMillionths + scaledRemainder_;
  scaledDeltaTicks_ = total / kMillion;
  scaledRemainder_ = total % kMillion;
  scaledTicks_ += scaledDeltaTicks_;
  accumulator_ = std::min(accumulator_ + scaledDeltaTicks_, fixedDeltaTicks_ * kMaxStepsPerFrame);
  float dt = static_cast<float>(ToSeconds(scaledDeltaTicks_));
  if (!smoothStarted_) {
    smoothDelta_ = dt;
    smoothStarted_ = true;
  } else {
    smoothDelta_ += (dt - smoothDelta_) * 0.2f;
  }
}

bool Clock::TakePhysicsStep() {
  if (accumulator_ < fixedDeltaTicks_) return false;
  accumulator_ -= fixedDeltaTicks_;
  return true;
}

namespace {
const Clock& C() { return Engine::Current().clock(); }
}  // namespace

float Time::deltaTime() { return static_cast<float>(Clock::ToSeconds(C().deltaTicks())); }
float Time::unscaledDeltaTime() { return static_cast<float>(Clock::ToSeconds(C().unscaledDeltaTicks())); }
float Time::smoothDeltaTime() { return C().smoothDeltaTime(); }
float Time::fixedDeltaTime() { return static_cast<float>(Clock::ToSeconds(C().fixedDeltaTicks())); }
double Time::time() { return Clock::ToSeconds(C().scaledTicks()); }
double Time::unscaledTime() { return Clock::ToSeconds(C().unscaledTicks()); }
double Time::fixedTime() { return Clock::ToSeconds(C().fixedTicks()); }
double Time::realtimeSinceStartup() { return Clock::ToSeconds(C().unscaledTicks()); }
float Time::timeScale() { return static_cast<float>(C().timeScale()); }
void Time::SetTimeScale(float scale) { Engine::Current().clock().SetTimeScale(scale); }
uint64_t Time::frameCount() { return C().frameCount(); }

}  // namespace engine
