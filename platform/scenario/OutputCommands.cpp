/*
 * Lets a script write a line of its own and check what the engine logged. The log check looks only
 * at the stretch since the previous check, which ScenarioContext tracks with a mark.
 */
#include "platform/scenario/BuiltinCommands.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioValues.h"

namespace engine {
namespace {

// How many of the latest lines a failed `expect log` shows.
constexpr size_t kLinesShown = 5;

void ExpectLog(ScenarioContext& ctx, const ScenarioArgs& a) {
  std::vector<LogLine> lines = ctx.LogSinceMark();
  // The mark moves before the search, so a check uses up its lines whether it passes or fails;
  // `lines` is a copy and stays complete.
  ctx.MarkLog();
  for (const LogLine& line : lines) {
    if (line.text == a.Text(0)) return ctx.Pass();
  }
  std::string detail = "no such line since the last expect log";
  if (lines.empty()) return ctx.Fail(detail + " (nothing was logged)");
  detail += "; the latest:";
  // With 8 lines this starts at 3 and shows 3 to 7; with 5 or fewer it starts at 0.
  for (size_t i = lines.size() > kLinesShown ? lines.size() - kLinesShown : 0; i < lines.size(); ++i)
    detail += " " + ScenarioValues::Describe(lines[i].text, false);
  ctx.Fail(detail);
}

}  // namespace

std::vector<ScenarioCommand> OutputCommands() {
  std::vector<ScenarioCommand> c;
  c.push_back(ScenarioCommand::Make("echo", "\"TEXT\"", [](ScenarioContext& ctx, const ScenarioArgs& a) {
    ctx.Print(a.Text(0));
  }));
  c.push_back(ScenarioCommand::Make("expect log", "\"TEXT\"", ExpectLog));
  return c;
}

}  // namespace engine
