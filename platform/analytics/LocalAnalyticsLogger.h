#pragma once

#include <filesystem>
#include <fstream>

#include "platform/analytics/AnalyticsLogger.h"

namespace engine {

// Keeps analytics on this machine: one JSON object a line in `analytics.jsonl` inside
// the data folder, appended and flushed per event:
//   {"time":"2024-05-01T10:00:00Z","event":"LevelUp","parameters":{"LevelNo":3}}
// A file that cannot be opened or written is reported once in the log; the game goes on.
class LocalAnalyticsLogger : public AnalyticsLogger {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // Creates the folder if missing.
  explicit LocalAnalyticsLogger(const std::filesystem::path& dataDir);

  void LogEvent(const AnalyticsEvent& event) override;
  const std::filesystem::path& File() const { return file_; }
  bool ok() const { return !failed_; }

 private:
  void Fail(const std::string& what);

  std::filesystem::path file_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace engine
