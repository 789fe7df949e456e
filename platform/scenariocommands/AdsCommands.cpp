/*
 * Lets a script act as the ad networks and the viewer, and count the rewarded videos requested.
 * The registered handlers First and Second pick a helper by their first word; the helper turns the
 * remaining words into a value and hands it to the simulated network. A miswritten word is
 * reported through the arguments, while a command that finds nothing waiting for it throws
 * ScenarioError. The request count alone keeps state between commands, in a global mark.
 */
#include "platform/scenariocommands/AdsCommands.h"

#include <string>

#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioRunner.h"

namespace engine {
namespace {

// Returns a reference so that callers need no null test: in a run without simulated networks the
// command ends here with an error.
SimulatedAdNetworks& Networks(ScenarioContext& ctx) {
  SimulatedAdNetworks* ads = SimulatedAdNetworks::Of(ctx.engine());
  if (!ads) throw ScenarioError("the game runs without simulated ad networks");
  return *ads;
}

void FirstLoad(ScenarioContext& ctx, const ScenarioArgs& a) {
  const std::string& answer = a.Word(1);
  if (answer != "ok" && answer != "fail") a.Fail(1, "write ok or fail");
  // Only a failed load may carry a message; when none is written, AnswerLoad gets an empty one.
  if (answer == "ok" && a.Has(2)) a.Fail(2, "a load that succeeds carries no message");
  std::string message = a.Has(2) ? a.Text(2) : std::string();
  if (!Networks(ctx).sdk().AnswerLoad(answer == "ok", message))
    throw ScenarioError("no rewarded video is loading to answer");
}

void FirstShow(ScenarioContext& ctx, const ScenarioArgs& a) {
  if (a.Has(2)) a.Fail(2, "a shown video ends without a message");
  const std::string& how = a.Word(1);
  VideoEnding ending;
  if (how == "rewarded") {
    ending = VideoEnding::Rewarded;
  } else if (how == "rewarded-twice") {
    ending = VideoEnding::RewardedTwice;
  } else if (how == "closed") {
    ending = VideoEnding::Closed;
  } else {
    // Fail must not return here: ending has no value on this branch, and EndVideo below reads it.
    a.Fail(1, "write rewarded, rewarded-twice or closed");
  }
  if (!Networks(ctx).sdk().EndVideo(ending)) throw ScenarioError("no video of the first network is showing");
}

bool Flag(const ScenarioArgs& a, size_t i) {
  const std::string& word = a.Word(i);
  if (word != "true" && word != "false") a.Fail(i, "write true or false");
  return word == "true";
}

void SecondReady(ScenarioContext& ctx, const ScenarioArgs& a) {
  if (!a.Has(2)) throw ScenarioError("write ads second ready \"PLACEMENT\" true|false");
  Networks(ctx).videoNetwork().SetReady(a.Text(1), Flag(a, 2));
}

void SecondResult(ScenarioContext& ctx, const ScenarioArgs& a) {
  if (a.Has(2)) a.Fail(2, "a result takes nothing more");
  const std::string& word = a.Word(1);
  ShowResult result;
  if (word == "finished") {
    result = ShowResult::Finished;
  } else if (word == "skipped") {
    result = ShowResult::Skipped;
  } else if (word == "failed") {
    result = ShowResult::Failed;
  } else {
    a.Fail(1, "write finished, skipped or failed");
  }
  if (!Networks(ctx).videoNetwork().EndShow(result))
    throw ScenarioError("no video of the second network is showing");
}

void First(ScenarioContext& ctx, const ScenarioArgs& a) {
  const std::string& what = a.Word(0);
  if (what == "load") return FirstLoad(ctx, a);
  if (what == "show") return FirstShow(ctx, a);
  a.Fail(0, "write load or show");
}

void Second(ScenarioContext& ctx, const ScenarioArgs& a) {
  const std::string& what = a.Word(0);
  if (what == "ready") return SecondReady(ctx, a);
  if (what == "result") return SecondResult(ctx, a);
  a.Fail(0, "write ready or result");
}

// Loads counted by the last `expect ads requests`, per engine run.
struct RequestMark {
  // Tells which networks object the count belongs to; it is only compared, never dereferenced.
  const SimulatedAdNetworks* networks = nullptr;
  int loads = 0;
};
RequestMark g_mark;

void ExpectRequests(ScenarioContext& ctx, const ScenarioArgs& a) {
  if (a.Word(0) != "requests") a.Fail(0, "write expect ads requests N");
  long long want = a.Integer(1);
  if (want < 0) a.Fail(1, "write a count of 0 or more");
  SimulatedAdNetworks& ads = Networks(ctx);
  // A count taken from another networks object means nothing for this one, so counting restarts
  // from 0.
  if (g_mark.networks != &ads) g_mark = {&ads, 0};
  int loads = ads.sdk().rewardedLoads();
  int fresh = loads - g_mark.loads;
  // The mark moves before the result is judged, so a failed expectation uses up its loads too.
  // With a mark of 3 and a total of 5, N must be 2; repeated at once, the command would see 0.
  g_mark.loads = loads;
  ctx.Expect(fresh == want, std::to_string(fresh) + " rewarded-video loads were made");
}

}  // namespace

// Words are numbered from 0 after the registered name: in "ads first load ok", Word(0) is load and
// Word(1) is ok.
void RegisterAdsScenarioCommands() {
  ScenarioRunner::AddCommand("ads first", "load|show HOW [\"MESSAGE\"]", First);
  ScenarioRunner::AddCommand("ads second", "ready|result WHAT [true|false]", Second);
  ScenarioRunner::AddCommand("expect ads", "requests N", ExpectRequests);
}

}  // namespace engine
