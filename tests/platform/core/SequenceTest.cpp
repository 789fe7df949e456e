/*
 * Checks coroutine sequences, delayed calls and the clock by stepping an engine through frames of
 * known length. Small coroutines append times or texts to a vector; an owner component starts
 * them, the engine resumes them as frames pass, and the tests compare what was collected. A
 * sequence depends on its owner: it ends when it is stopped or when the owner's object is
 * deactivated or destroyed. The vectors are held by reference across waits, so they must outlive
 * the sequences that write to them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "TestComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace engine;
using enginetest::Quiet;
using ::testing::ElementsAre;

namespace {

Sequence Ticker(std::vector<double>& marks, double step, int count) {
  for (int i = 0; i < count; ++i) {
    // The next wait begins only after the mark is written, so the marks lie one step apart,
    // rounded up to whole frames.
    co_await WaitForSeconds{step};
    marks.push_back(Time::time());
  }
}

Sequence RealTicker(std::vector<double>& marks, double step) {
  co_await WaitForSecondsRealtime{step};
  marks.push_back(Time::realtimeSinceStartup());
}

Sequence Inner(std::vector<std::string>& log) {
  log.push_back("inner start");
  co_await WaitForSeconds{0.1};
  log.push_back("inner end");
}

Sequence Outer(std::vector<std::string>& log) {
  log.push_back("outer start");
  // Awaiting another sequence holds this one until the inner one has ended.
  co_await Inner(log);
  log.push_back("outer end");
}

class Sequences : public ::testing::Test {
 protected:
  Quiet& Owner() {
    // Created on first use and never cleared: once a test has destroyed this object, Owner() must
    // not be called again.
    if (!owner) owner = engine.CreateObject("owner").AddComponent<Quiet>();
    return *owner;
  }
  Engine engine;
  Quiet* owner = nullptr;
};

struct ScaleCase {
  double scale;
  int frames;
  size_t expectedMarks;
};

TEST_F(Sequences, ScaledWaitsFollowTheTimeScale) {
  // 50 frames of 0.02 s at scale 1 and 500 at scale 0.1 both make 1 s of scaled time, room for ten
  // waits of 0.1 s. At scale 0 no number of frames ends the first wait.
  for (ScaleCase c : {ScaleCase{1.0, 50, 10}, ScaleCase{0.1, 500, 10}, ScaleCase{0.0, 1000, 0}}) {
    // The marks of each case are counted from zero, so each has an engine of its own.
    Engine local;
    Quiet* q = local.CreateObject("o").AddComponent<Quiet>();
    Time::SetTimeScale(static_cast<float>(c.scale));
    std::vector<double> marks;
    q->StartSequence(Ticker(marks, 0.1, 10));
    local.RunFrames(c.frames, 0.02);
    EXPECT_EQ(marks.size(), c.expectedMarks) << "time scale " << c.scale;
    for (size_t i = 0; i < marks.size(); ++i) EXPECT_NEAR(marks[i], 0.1 * (i + 1), 1e-9) << "scale " << c.scale;
  }
}

TEST_F(Sequences, WaitEndsOnFirstFrameAtOrPastItsEnd) {
  std::vector<double> marks;
  Owner().StartSequence(Ticker(marks, 0.05, 1));
  engine.RunFrames(3, 0.02);  // 0.02, 0.04, 0.06
  ASSERT_EQ(marks.size(), 1u);
  // At 0.04 the wait of 0.05 is not over; 0.06 is the first frame time past it.
  EXPECT_NEAR(marks[0], 0.06, 1e-9);
}

TEST_F(Sequences, RealtimeWaitIgnoresTimeScale) {
  std::vector<double> marks;
  Owner().StartSequence(RealTicker(marks, 0.1));
  // The scale changes after the wait has begun and still has no effect on it: five frames make 0.1
  // s of real time.
  Time::SetTimeScale(0);
  engine.RunFrames(5, 0.02);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(marks[0], 0.1, 1e-9);
}

TEST_F(Sequences, StopByNameAndStopAll) {
  std::vector<double> a, b, c;
  Owner().StartSequence("a", Ticker(a, 0.02, 100));
  Owner().StartSequence("b", Ticker(b, 0.02, 100));
  Owner().StartSequence(Ticker(c, 0.02, 100));
  engine.RunFrames(2, 0.02);
  // Here all three have two marks. Only "a" stops, so "b" and the unnamed one reach four.
  Owner().StopSequence("a");
  EXPECT_FALSE(Owner().IsSequenceRunning("a"));
  EXPECT_TRUE(Owner().IsSequenceRunning("b"));
  engine.RunFrames(2, 0.02);
  Owner().StopAllSequences();
  engine.RunFrames(5, 0.02);
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(b.size(), 4u);
  EXPECT_EQ(c.size(), 4u);
  // Stopped sequences must also leave the engine's count, not just fall silent.
  EXPECT_EQ(engine.sequences().Count(), 0u);
}

TEST_F(Sequences, EndedWhenObjectDeactivatedOrDestroyed) {
  std::vector<double> marks;
  Owner().StartSequence(Ticker(marks, 0.02, 100));
  engine.RunFrames(2, 0.02);
  // Off and on again with no frame between is already enough to end the sequence.
  Owner().gameObject().SetActive(false);
  Owner().gameObject().SetActive(true);
  engine.RunFrames(3, 0.02);
  EXPECT_EQ(marks.size(), 2u);  // not resumed by reactivation

  Owner().StartSequence(Ticker(marks, 0.02, 100));
  engine.Destroy(Owner().gameObject());
  engine.RunFrames(3, 0.02);
  EXPECT_EQ(engine.sequences().Count(), 0u);
}

TEST_F(Sequences, InactiveObjectCannotStartOne) {
  std::vector<double> marks;
  Owner().gameObject().SetActive(false);
  // The refusal shows in the return value, which tests as false.
  EXPECT_FALSE(Owner().StartSequence(Ticker(marks, 0.02, 1)));
}

TEST_F(Sequences, NestedSequenceRunsToItsEndFirstAndStopsWithParent) {
  std::vector<std::string> log;
  Owner().StartSequence("outer", Outer(log));
  // Starting runs the body at once, through the nested call and up to its first wait, before any
  // frame is stepped.
  EXPECT_THAT(log, ElementsAre("outer start", "inner start"));
  // Six frames make 0.12 s, enough for the inner wait of 0.1 s.
  engine.RunFrames(6, 0.02);
  EXPECT_THAT(log, ElementsAre("outer start", "inner start", "inner end", "outer end"));

  log.clear();
  Owner().StartSequence("outer", Outer(log));
  // Stopping the outer sequence takes the waiting inner one with it: "inner end" does not appear
  // even after 0.2 s.
  Owner().StopSequence("outer");
  engine.RunFrames(10, 0.02);
  EXPECT_THAT(log, ElementsAre("outer start", "inner start"));
  EXPECT_EQ(engine.sequences().Count(), 0u);
}

TEST_F(Sequences, DelayedAndRepeatingCalls) {
  int once = 0, repeated = 0;
  Owner().CallAfter(0.1, [&] { ++once; });
  // First call after 0.1 s, then one every 0.1 s; the name is what CancelCalls looks for.
  Owner().CallRepeating(0.1, 0.1, [&] { ++repeated; }, "tick");
  engine.RunFrames(4, 0.02);
  EXPECT_EQ(once, 0);
  engine.RunFrames(1, 0.02);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 1);
  engine.RunFrames(10, 0.02);  // t = 0.3
  // The calls fell at 0.1, 0.2 and 0.3.
  EXPECT_EQ(repeated, 3);
  Owner().CancelCalls("tick");
  engine.RunFrames(10, 0.02);
  EXPECT_EQ(repeated, 3);
  EXPECT_EQ(once, 1);
}

TEST_F(Sequences, ErrorInsideASequenceIsLoggedAndEndsOnlyIt) {
  LogCapture log;
  auto failing = []() -> Sequence {
    // Puts the throw into a later frame, so it happens while the engine resumes the sequence and
    // not inside StartSequence.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  Owner().StartSequence(failing());
  engine.RunFrames(2, 0.02);
  EXPECT_TRUE(log.Contains("Sequence ended by an error: boom"));
  EXPECT_EQ(engine.sequences().Count(), 0u);
}

TEST(Clock, FixedStepsAccumulateFromScaledTime) {
  Engine engine;
  
  engine.RunFrames(10, 0.01);  // 0.1 s → 5 fixed steps
  EXPECT_NEAR(Time::fixedTime(), 0.1, 1e-9);
  Time::SetTimeScale(0.5f);
  engine.RunFrames(10, 0.01);  // 0.05 s scaled → 2 more (with 0.01 carried)
  // The first 0.1 plus two steps of 0.02. The carried 0.01 is part of time(), which reads 0.15,
  // but not yet of fixedTime().
  EXPECT_NEAR(Time::fixedTime(), 0.14, 1e-9);
  EXPECT_NEAR(Time::time(), 0.15, 1e-9);
  EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-9);
  Time::SetTimeScale(0);
  engine.Step(0.02);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.02, 1e-9);
}

// Content and scripts give any number of seconds (a typer's pause, a prop's removal
// delay): beyond the clock's range a wait is forever, and NaN is no wait.
TEST(Clock, AnyNumberOfSecondsConvertsToTicks) {
  const double inf = std::numeric_limits<double>::infinity();
  // A tick is a microsecond, so 0.04 s gives 40'000. Values out of range end at the limit of their
  // own sign.
  const std::pair<double, int64_t> cases[] = {
      {0.04, 40'000},           {-0.04, -40'000},          {1e308, Clock::kMaxTicks},  {inf, Clock::kMaxTicks},
      {-1e308, -Clock::kMaxTicks}, {-inf, -Clock::kMaxTicks}, {std::nan(""), 0},
  };
  for (auto [seconds, ticks] : cases) EXPECT_EQ(Clock::ToTicks(seconds), ticks) << seconds;
}

TEST_F(Sequences, AWaitBeyondTheClocksRangeNeverEnds) {
  std::vector<double> marks;
  // Were the wait or the delay below to wrap round to a small or negative time, the sequence could
  // resume within these three frames.
  Owner().StartSequence(Ticker(marks, 1e308, 1));
  engine.Destroy(Owner().gameObject(), 1e300);
  engine.RunFrames(3, 0.02);
  EXPECT_TRUE(marks.empty());
}

}  // namespace
