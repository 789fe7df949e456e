#include "platform/scenefile/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/engine/SceneLoader.h"

namespace engine {
namespace {

// The parser's text repeats a line and column of its own before the problem; ours
// replace it, so only the problem is kept.
std::string ProblemOf(const nlohmann::json::parse_error& e) {
  std::string_view what = e.what();
  size_t at = what.find("parse error");
  if (at != std::string_view::npos) {
    size_t colon = what.find(": ", at);
    if (colon != std::string_view::npos) return std::string(what.substr(colon + 2));
  }
  size_t bracket = what.find("] ");
  return std::string(bracket == std::string_view::npos ? what : what.substr(bracket + 2));
}

}  // namespace

JsonFile::Position JsonFile::PositionOf(std::string_view text, size_t byte) {
  size_t index = byte == 0 ? 0 : byte - 1;
  if (index > text.size()) index = text.size();
  Position p{1, 1};
  size_t lineStart = 0;
  for (size_t i = 0; i < index; ++i) {
    if (text[i] == '\n') {
      ++p.line;
      lineStart = i + 1;
    }
  }
  p.column = index - lineStart + 1;
  return p;
}

std::string JsonFile::ReadText(const std::filesystem::path& file, const std::string& shown) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw SceneLoadError(shown + ": no such file");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (!in.good() && !in.eof()) throw SceneLoadError(shown + ": cannot be read");
  return std::move(buffer).str();
}

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& shown,
                               const nlohmann::json::parser_callback_t& callback) {
  try {
    return nlohmann::json::parse(text, callback);
  } catch (const nlohmann::json::parse_error& e) {
    Position p = PositionOf(text, e.byte);
    throw SceneLoadError(shown + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + ProblemOf(e));
  }
}

nlohmann::json JsonFile::Read(const std::filesystem::path& file, const std::string& shown) {
  return Parse(ReadText(file, shown), shown);
}

}  // namespace engine
