/*
 * Turns script text into checked steps and plays them in a session of their own. Loading hands the
 * file's text to compiling, which binds each parsed line to a command from the shared table, so
 * commands must be added before a script using them is compiled. Running sets the context's line
 * before each step, so that messages can name it, and calls the bound handler. Compile errors are
 * thrown, while a step's exception ends the run and lands in the result.
 */
#include "platform/scenario/ScenarioRunner.h"

#include <fstream>
#include <memory>
#include <span>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/prefs/StoreError.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioParser.h"
#include "platform/scenario/ScenarioSession.h"

namespace engine {

void ScenarioRunner::AddCommand(std::string name, std::string arguments, ScenarioHandler run) {
  ScenarioCommandTable::Instance().Add(ScenarioCommand::Make(std::move(name), std::move(arguments), std::move(run)));
}

ScenarioScript ScenarioRunner::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScenarioError(file.string() + ": cannot be read");
  std::ostringstream text;
  // An empty file sets the fail bit on `text` only, which nobody checks, so it compiles as empty
  // text.
  text << in.rdbuf();
  if (in.bad()) throw ScenarioError(file.string() + ": cannot be read");
  return Compile(text.str(), file.string());
}

ScenarioScript ScenarioRunner::Compile(std::string_view text, std::string fileName) {
  ScenarioScript script;
  const ScenarioCommandTable& table = ScenarioCommandTable::Instance();
  for (ScenarioLine& line : ScenarioParser::Parse(text, fileName)) {
    try {
      ScenarioCommandTable::Match match = table.Resolve(line);
      // Resolving comes before the move because it reads the line; `firstArgument` is an index, so
      // it still fits the moved tokens.
      script.steps.push_back({std::move(line), match});
    } catch (const ScenarioError& e) {
      throw ScenarioError(fileName + ":" + std::to_string(line.number) + ": " + ScenarioError::OneLine(e.what()));
    }
  }
  script.file = std::move(fileName);
  return script;
}

ScenarioResult ScenarioRunner::Run(const ScenarioScript& script, const ScenarioSetup& setup, std::ostream& out,
                                   std::ostream& err) {
  ScenarioResult result;
  LogCapture log;  // before the store opens, so its warnings count for `expect log`
  // Declared after `log`, so it is destroyed first and the capture outlives the engine's shutdown.
  std::unique_ptr<ScenarioSession> session;
  try {
    session = std::make_unique<ScenarioSession>(setup);
  } catch (const StoreError& e) {
    result.error = script.file + ": the preference store cannot be used: " + e.what();
    err << result.error << std::endl;
    return result;
  }
  ScenarioContext context(*session, out, log, script.file);
  for (const ScenarioScript::Step& step : script.steps) {
    context.SetLine(step.line);
    const ScenarioCommand& command = *step.match.command;
    // The arguments are a view into the script's own tokens: with five tokens and `firstArgument`
    // 2, the handler sees the last three.
    ScenarioArgs args(command, std::span(step.line.tokens).subspan(step.match.firstArgument));
    try {
      command.run(context, args);
    } catch (const std::exception& e) {
      // A script error, or the game or a scene file refusing what the script asked.
      result.error = context.Location() + ": " + ScenarioError::OneLine(e.what());
      break;
    }
  }
  result.passed = context.passed();
  result.failed = context.failed();
  // Counts reached before the error stay in the result, but no summary is printed: three passes
  // and then an error give `passed` 3 and exit code 2.
  if (!result.error.empty()) {
    err << result.error << std::endl;
    return result;
  }
  out << result.passed << " passed, " << result.failed << " failed" << std::endl;
  return result;
}

}  // namespace engine
