#include "platform/analytics/LocalAnalyticsLogger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::string UtcNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

LocalAnalyticsLogger::LocalAnalyticsLogger(const std::filesystem::path& dataDir) : file_(dataDir / kFileName) {
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  // Opened without waiting, so that a pipe or device put in its place is refused
  // rather than blocking the start for ever.
  int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  struct stat info {};
  const bool regular = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (fd >= 0) ::close(fd);
  if (fd >= 0 && !regular) {
    Fail("is not a plain file");
    return;
  }
  if (regular) out_.open(file_, std::ios::app | std::ios::binary);
  if (!out_.is_open() || !out_) Fail("cannot be opened for appending");
}

void LocalAnalyticsLogger::LogEvent(const AnalyticsEvent& event) {
  if (failed_) return;
  nlohmann::json parameters = nlohmann::json::object();
  for (const AnalyticsParameter& p : event.parameters) parameters[p.name] = p.value;
  nlohmann::json line = {{"time", UtcNow()}, {"event", event.name}, {"parameters", parameters}};
  // Names come from game code and content; a stray byte must not cost the line.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
  if (!out_) Fail("could not be written");
}

void LocalAnalyticsLogger::Fail(const std::string& what) {
  failed_ = true;
  Log::Error("Analytics file " + file_.string() + " " + what + "; events are no longer saved");
}

}  // namespace engine
