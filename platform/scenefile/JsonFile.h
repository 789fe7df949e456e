#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reads a content file as JSON. Problems come back as SceneLoadError naming the file
// as `shown`, with line and column for syntax errors ("scenes/a.json:3:7: ...").
class JsonFile {
 public:
  static nlohmann::json Read(const std::filesystem::path& file, const std::string& shown);
  // The two halves of Read, for readers that parse the text their own way.
  static std::string ReadText(const std::filesystem::path& file, const std::string& shown);
  // The file's bytes read once into the `bytes` long storage that `storage(bytes)` gives,
  // for a reader that wants them in a buffer of its own.
  static void ReadInto(const std::filesystem::path& file, const std::string& shown,
                       const std::function<char*(size_t bytes)>& storage);
  static nlohmann::json Parse(std::string_view text, const std::string& shown,
                              const nlohmann::json::parser_callback_t& callback = nullptr);

  struct Syntax {
    std::optional<std::string> problem;  // "3:7: what", the first one
    int depth = 0;                        // the deepest nesting of lists and objects
  };
  // One pass over the text that builds nothing, for readers whose own parser gives no
  // position: it costs what a parse costs.
  static Syntax Check(std::string_view text);

  struct Position {
    size_t line;
    size_t column;
  };
  // Line and column (from 1) of the character at `byte` (from 1, as the parser counts).
  static Position PositionOf(std::string_view text, size_t byte);
};

}  // namespace engine
