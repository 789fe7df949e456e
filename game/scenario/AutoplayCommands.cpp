/*
 * Registers a script command that has the bot play one level and prints its line of results. The
 * handler checks its arguments before play starts, because playing loads scenes and writes
 * preferences, then follows either the activity path or the mode path. An outcome named by the
 * script is compared only after the result has been printed, so the line can be read even when the
 * expectation fails.
 */
#include "game/scenario/AutoplayCommands.h"

#include <string>

#include "game/scenario/AutoplayLevel.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioRunner.h"

namespace game {
namespace {

void Autoplay(engine::ScenarioContext& ctx, const engine::ScenarioArgs& a) {
  if (a.size() < 2) throw engine::ScenarioError("write autoplay MODE LEVEL, then won or lost if wanted");
  if (a.size() > 3) a.Fail(3, "write MODE LEVEL, then won or lost if wanted");
  const bool activity = a.Word(0) == kActivityLevels;
  std::optional<GameConstantsLocal::Mode> mode = ModeFromName(a.Word(0));
  if (!mode && !activity) a.Fail(0, "a mode: Day, Night, ChiefRescue, CommandoNight, Airstrike, StoryMode or Activity");
  const int levels = activity ? kActivityLevelCount : LevelsOf(*mode);
  long long level = a.Integer(1);
  // The range is tested on the long long, so the cast to int further down cannot change the value.
  // Activity 12 stops here, as that name has 11 levels.
  if (level < 1 || level > levels) a.Fail(1, a.Word(0) + " has levels 1 to " + std::to_string(levels));
  std::optional<bool> wanted;
  if (a.Has(2)) {
    if (a.Raw(2) != "won" && a.Raw(2) != "lost") a.Fail(2, "write won or lost");
    wanted = a.Raw(2) == "won";
  }
  const int n = static_cast<int>(level);
  AutoplayResult result = activity ? PlayActivityWithBot(ctx.session(), n, 0) : PlayLevelWithBot(ctx.session(), *mode, n, 0);
  ctx.Print(activity ? ResultLine(kActivityLevels, n, result) : ResultLine(*mode, n, result));
  if (wanted) ctx.Expect(result.won == *wanted, std::string("the bot ") + (result.won ? "won" : "lost"));
}

}  // namespace

void RegisterGameAutoplayCommands() {
  engine::ScenarioRunner::AddCommand("autoplay", "MODE|Activity LEVEL [won|lost]", Autoplay);
}

}  // namespace game
