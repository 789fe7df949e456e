/*
 * Builds the list of script commands that seed the random numbers, move game time on and check the
 * time scale. Commands that set a value or a duration test its range first and report the word at
 * fault, and only then act. The seed and the time scale belong to the global Random and Time,
 * while frames, waits and restarts go through the context's session.
 */
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scenario/BuiltinCommands.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioValues.h"

namespace engine {

std::vector<ScenarioCommand> TimeCommands() {
  std::vector<ScenarioCommand> c;
  c.push_back(ScenarioCommand::Make("seed", "N", [](ScenarioContext&, const ScenarioArgs& a) {
    long long seed = a.Integer(0);
    // The sign is tested while the number is still signed: cast to uint64_t, -1 would become the
    // largest possible seed.
    if (seed < 0) a.Fail(0, "a seed is 0 or more");
    Random::InitState(static_cast<uint64_t>(seed));
  }));
  c.push_back(ScenarioCommand::Make("frametime", "SECONDS", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    double seconds = a.Number(0);
    // Written as a negation so that NaN, which fails both comparisons, is refused too. The tick
    // test catches a positive length too short to make one whole tick.
    if (!(seconds > 0 && seconds <= 10) || Clock::ToTicks(seconds) < 1) a.Fail(0, "a frame lasts more than 0 and at most 10 seconds");
    ctx.session().SetFrameSeconds(seconds);
  }));
  c.push_back(ScenarioCommand::Make("frames", "N", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    long long n = a.Integer(0);
    if (n < 0) a.Fail(0, "a frame count is 0 or more");
    ctx.session().RunFrames(n);
  }));
  c.push_back(ScenarioCommand::Make("wait", "SECONDS", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    double seconds = a.Number(0);
    if (seconds < 0 || seconds > 1e6) a.Fail(0, "a wait lasts 0 to 1000000 seconds");
    ctx.session().RunFrames(ctx.session().FramesFor(seconds));
  }));
  c.push_back(ScenarioCommand::Make("restart", "", [](ScenarioContext& ctx, const ScenarioArgs&) {
    ctx.session().Restart();
  }));
  c.push_back(ScenarioCommand::Make("expect timescale", "VALUE [TOLERANCE]", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    double wanted = a.Number(0);
    std::optional<double> tolerance;
    // Stays empty when the script gives no tolerance, which leaves the choice to Matches.
    if (a.Has(1)) tolerance = a.Number(1);
    double scale = Time::timeScale();
    ctx.Expect(ScenarioValues::Matches(scale, wanted, true, tolerance),
               "the time scale is " + ScenarioValues::Describe(scale, true));
  }));
  return c;
}

}  // namespace engine
