/*
 * Puts the player's own settings file on top of the shipped one and writes it back on save. Start
 * loads both, lets the caller's check refuse the result, and publishes either the merged settings
 * or, if the user file fails, the shipped ones, remembering why. Save publishes new settings and
 * writes only what differs from the shipped ones. Start has to run before Save, since without it
 * there is no file to write to.
 */
#include "platform/settings/UserSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct State {
  std::mutex mutex;
  std::shared_ptr<const Settings> shipped;
  std::optional<fs::path> file;
  std::optional<std::string> problem;
};

State& Shared() {
  static State state;
  return state;
}

// A check's message names a key but no line: find the line that sets it.
std::string WithLine(const fs::path& file, const std::string& message) {
  std::string prefix = file.string() + ":";
  // Messages from loading already start with the file's path and pass unchanged.
  if (message.rfind(prefix, 0) == 0) return message;
  std::string key = message.substr(0, message.find(':'));
  std::string leaf = key.substr(key.rfind('.') + 1);
  std::ifstream in(file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, leaf.size(), leaf) != 0) continue;
    size_t after = line.find_first_not_of(" \t", start + leaf.size());
    // The next character after the name must be '=', so for the leaf "x" a line "x_speed = 1" is
    // passed over.
    if (after != std::string::npos && line[after] == '=') return prefix + std::to_string(number) + ": " + message;
  }
  return file.string() + ": " + message;
}

// Writes a neighbour file and renames it over the target, so a failure part way leaves the old
// file whole. fsync comes before the rename so that the new name does not reach the disk ahead of
// the text.
bool WriteWhole(const fs::path& path, const std::string& text, std::string& error) {
  fs::path temporary = path;
  temporary += ".new";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = temporary.string() + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == text.size() && ::fsync(fd) == 0;
  // close may change errno, so the cause is kept first.
  int saved = errno;
  ::close(fd);
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = path.string() + ": " + std::strerror(ok ? errno : saved);
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  // The rename itself is kept once the folder is on disk too.
  if (int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

constexpr const char* kHeader =
    "# Your settings, written by the game's settings menu. Any key of the game's own\n"
    "# content/settings.toml may be given another value of the same kind here.\n\n";

}  // namespace

void UserSettings::Start(const fs::path& shipped, const fs::path& userFile, const Check& check) {
  // Outside the try: without a usable shipped file there is nothing to fall back on, so its error
  // goes to the caller.
  auto base = std::make_shared<const Settings>(Settings::Load(shipped, std::nullopt));
  std::shared_ptr<const Settings> current = base;
  std::optional<std::string> problem;
  std::error_code ignored;
  if (fs::exists(userFile, ignored)) {
    try {
      auto mine = std::make_shared<const Settings>(Settings::Load(shipped, userFile));
      if (check) check(*mine);
      current = mine;
    } catch (const SettingsError& e) {
      problem = WithLine(userFile, e.what()) + " (the game's own settings are used instead)";
      Log::Warning("Settings: " + *problem);
    }
  }
  State& state = Shared();
  {
    std::lock_guard lock(state.mutex);
    state.shipped = base;
    state.file = userFile;
    state.problem = problem;
  }
  Settings::SetCurrent(current);
}

const std::optional<std::string>& UserSettings::Problem() { return Shared().problem; }

bool UserSettings::Save(const Settings& settings, std::string& error) {
  State& state = Shared();
  std::shared_ptr<const Settings> base = Shipped();
  std::optional<fs::path> file = File();
  // Published before any writing, so the new values take effect even if the disk write fails.
  Settings::SetCurrent(std::make_shared<const Settings>(settings));
  if (!file) {
    error = "no settings file to write to";
    return false;
  }
  std::error_code ec;
  fs::create_directories(file->parent_path(), ec);
  bool broken;
  {
    std::lock_guard lock(state.mutex);
    broken = state.problem.has_value();
  }
  // A file that Start could not use is renamed, not overwritten, so the player's text is kept. A
  // successful save clears the problem, and later saves replace the file directly.
  if (broken && fs::exists(*file, ec)) {
    fs::path aside = *file;
    aside += ".broken";
    fs::rename(*file, aside, ec);
    if (ec) {
      error = file->string() + ": cannot be set aside: " + ec.message();
      return false;
    }
    Log::Warning("Settings: the file that could not be used is kept as " + aside.string());
  }
  if (!WriteWhole(*file, kHeader + settings.DifferencesFrom(*base), error)) return false;
  std::lock_guard lock(state.mutex);
  state.problem.reset();
  return true;
}

std::shared_ptr<const Settings> UserSettings::Shipped() {
  {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (state.shipped) return state.shipped;
  }
  // Before Start has run there is no shipped copy, so the current settings stand in.
  return Settings::Current();
}

std::optional<fs::path> UserSettings::File() {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  return state.file;
}

}  // namespace engine
