/*
 * Reads a content file into memory and parses it with nlohmann, turning failures into
 * SceneLoadError texts that start with the shown file name. Read chains ReadText, which fills a
 * string through ReadInto, and Parse. When the parser throws without a position, Parse runs Check,
 * a second pass that builds no document, to find the place. PositionOf turns the parser's byte
 * count into the line and column used in both cases.
 */
#include "platform/scenefile/JsonFile.h"

#include <algorithm>
#include <fstream>

#include "platform/core/SceneFileReader.h"

namespace engine {
namespace {

// The parser's text repeats a line and column of its own before the problem; ours
// replace it, so only the problem is kept.
std::string ProblemOf(const nlohmann::json::exception& e) {
  std::string_view what = e.what();
  size_t at = what.find("parse error");
  if (at != std::string_view::npos) {
    size_t colon = what.find(": ", at);
    if (colon != std::string_view::npos) return std::string(what.substr(colon + 2));
  }
  size_t bracket = what.find("] ");
  return std::string(bracket == std::string_view::npos ? what : what.substr(bracket + 2));
}

std::string Located(std::string_view text, size_t byte, const nlohmann::json::exception& e) {
  JsonFile::Position p = JsonFile::PositionOf(text, byte);
  return std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + ProblemOf(e);
}

// Follows the parser's events only to track nesting and catch the first error. Handlers return
// true to keep the parse going; parse_error returns false to end it.
class SyntaxCheck : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit SyntaxCheck(std::string_view text) : text_(text) {}
  JsonFile::Syntax result;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t byte, const std::string&, const nlohmann::json::exception& e) override {
    result.problem = Located(text_, byte, e);
    return false;
  }

 private:
  bool Open() {
    // For [[1],[2]] the open count runs 1, 2, 1, 2, 1, 0, so the depth kept is 2.
    result.depth = std::max(result.depth, ++open_);
    return true;
  }
  bool Close() {
    --open_;
    return true;
  }

  std::string_view text_;
  int open_ = 0;
};

}  // namespace

JsonFile::Syntax JsonFile::Check(std::string_view text) {
  SyntaxCheck check(text);
  // The returned success flag is not needed, as an error has already filled result.problem.
  nlohmann::json::sax_parse(text, &check);
  return check.result;
}

JsonFile::Position JsonFile::PositionOf(std::string_view text, size_t byte) {
  // In "{\n  x", byte 5 is index 4; the line starts at index 2, giving 2:3. Byte 0 counts as the
  // first character, and an index past the end is pulled back to it. Columns count bytes, so a
  // multi-byte character takes several.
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

void JsonFile::ReadInto(const std::filesystem::path& file, const std::string& shown,
                        const std::function<char*(size_t bytes)>& storage) {
  std::error_code ec;
  // With an error code given, these calls do not throw; a directory also ends here as "no such
  // file".
  if (!std::filesystem::is_regular_file(file, ec)) throw SceneLoadError(shown + ": no such file");
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) throw SceneLoadError(shown + ": cannot be read");
  char* into = storage(size);
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened or yields fewer bytes than its measured size fails here. An empty
  // file passes, leaving the parser to reject it.
  if (!in.read(into, static_cast<std::streamsize>(size)) || in.gcount() != static_cast<std::streamsize>(size))
    throw SceneLoadError(shown + ": cannot be read");
}

std::string JsonFile::ReadText(const std::filesystem::path& file, const std::string& shown) {
  std::string text;
  // The pointer is taken after the resize, which may move the string's storage.
  ReadInto(file, shown, [&](size_t bytes) {
    text.resize(bytes);
    return text.data();
  });
  return text;
}

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& shown,
                               const nlohmann::json::parser_callback_t& callback) {
  try {
    return nlohmann::json::parse(text, callback);
  } catch (const nlohmann::json::parse_error& e) {
    // parse_error derives from exception, so its handler must stand first to make use of the byte
    // position.
    throw SceneLoadError(shown + ":" + Located(text, e.byte, e));
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double comes without a position.
    Syntax check = Check(text);
    // Located begins with line and column, so only the fallback without a position needs the space
    // after the colon.
    throw SceneLoadError(shown + ":" + (check.problem ? *check.problem : " " + ProblemOf(e)));
  }
}

nlohmann::json JsonFile::Read(const std::filesystem::path& file, const std::string& shown) {
  return Parse(ReadText(file, shown), shown);
}

}  // namespace engine
