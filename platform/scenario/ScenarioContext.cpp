/*
 * Keeps the score of a run and words its failures. Handlers report through Expect, Pass or Fail,
 * and the log mark decides which engine lines a log check sees.
 */
#include "platform/scenario/ScenarioContext.h"

#include <algorithm>

#include "platform/scenario/ScenarioError.h"

namespace engine {

// The mark starts at the current end of the log, so earlier lines do not count.
ScenarioContext::ScenarioContext(ScenarioSession& session, std::ostream& out, const LogCapture& log, std::string file)
    : session_(session), out_(out), log_(log), file_(std::move(file)), logMark_(log.Lines().size()) {}

void ScenarioContext::Print(std::string_view line) { out_ << line << std::endl; }

void ScenarioContext::Expect(bool held, std::string_view detail) {
  if (held) {
    Pass();
  } else {
    Fail(detail);
  }
}

void ScenarioContext::Fail(std::string_view detail) {
  ++failed_;
  Print(Location() + ": failed: " + ScenarioError::OneLine((line_ ? line_->source : std::string()) + ": " + std::string(detail)));
}

std::vector<LogLine> ScenarioContext::LogSinceMark() const {
  const auto& lines = log_.Lines();
  // A mark past the end gives an empty list.
  return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(logMark_, lines.size())), lines.end()};
}

std::string ScenarioContext::Location() const {
  // Before the first SetLine there is only a file name to give.
  return line_ ? file_ + ":" + std::to_string(line_->number) : file_;
}

}  // namespace engine
