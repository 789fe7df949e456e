#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scenario/ScenarioLine.h"
#include "platform/scenario/ScenarioSession.h"

namespace engine {

// What a command handler works with: the game under test, the expectation count, the
// output, and the engine log written since the last `expect log`.
class ScenarioContext {
 public:
  ScenarioContext(ScenarioSession& session, std::ostream& out, const LogCapture& log, std::string file);

  ScenarioSession& session() { return session_; }
  Engine& engine() { return session_.engine(); }
  PreferenceStore& store() { return session_.store(); }

  // One output line, flushed at once so a watcher sees it while the run goes on.
  void Print(std::string_view line);

  // Counts one expectation; a failed one prints "FILE:LINE: failed: COMMAND: detail".
  void Expect(bool held, std::string_view detail);
  void Pass() { ++passed_; }
  void Fail(std::string_view detail);
  int passed() const { return passed_; }
  int failed() const { return failed_; }

  // Log lines since the run began or the last MarkLog.
  std::vector<LogLine> LogSinceMark() const;
  void MarkLog() { logMark_ = log_.Lines().size(); }

  // The runner sets the line being run; messages name it.
  void SetLine(const ScenarioLine& line) { line_ = &line; }
  std::string Location() const;

 private:
  ScenarioSession& session_;
  std::ostream& out_;
  const LogCapture& log_;
  std::string file_;
  const ScenarioLine* line_ = nullptr;
  size_t logMark_ = 0;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace engine
