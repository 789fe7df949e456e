/*
 * Works out the content and data folders from a command-line option, then the environment, then
 * defaults. The content folder is tested for settings.toml wherever it comes from, while the data
 * folder is returned without being looked at or created.
 */
#include "app/common/GamePaths.h"

#include <cstdlib>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A variable set to an empty text counts as unset, so the next choice is tried.
const char* Environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool IsContent(const fs::path& dir) {
  std::error_code ignored;
  return fs::is_regular_file(dir / "settings.toml", ignored);
}

fs::path ProgramDir(const char* argv0) {
  std::error_code failed;
  // On Linux this link names the running program itself, whatever the working directory or the way
  // it was started. Only if it cannot be read is argv0 used, taken relative to the working
  // directory.
  fs::path self = fs::read_symlink("/proc/self/exe", failed);
  if (failed) self = fs::absolute(argv0, failed);
  return self.parent_path();
}

fs::path Checked(const fs::path& dir, const std::string& from) {
  if (!IsContent(dir))
    throw GamePaths::Error(dir.string() + " (from " + from + ") is not the game's content folder: it has no settings.toml");
  return dir;
}

}  // namespace

fs::path GamePaths::ContentDir(const std::optional<std::string>& option, const char* argv0) {
  // A folder named outright is used or refused: a wrong one throws and does not fall through to
  // the next choice.
  if (option) return Checked(*option, "--content");
  if (const char* dir = Environment("COMMANDO_CONTENT_DIR")) return Checked(dir, "COMMANDO_CONTENT_DIR");
  fs::path program = ProgramDir(argv0);
  std::string looked;
  // For a program in /opt/game/bin this tries /opt/game/bin/content, then
  // /opt/game/share/commando/content. Folders that fail are collected for the error message.
  for (const fs::path& dir : {program / "content", program.parent_path() / "share" / "commando" / "content"}) {
    if (IsContent(dir)) return dir;
    looked += (looked.empty() ? "" : ", ") + dir.string();
  }
  throw Error("cannot find the game's content folder (looked in " + looked +
              "); pass --content DIR or set COMMANDO_CONTENT_DIR");
}

fs::path GamePaths::DataDir(const std::optional<std::string>& option) {
  if (option) return *option;
  // Relative XDG paths are to be ignored, as the base-directory rules say.
  if (const char* xdg = Environment("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "commando";
  if (const char* home = Environment("HOME")) return fs::path(home) / ".local" / "share" / "commando";
  throw Error("neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR");
}
