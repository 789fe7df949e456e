#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A script that cannot be run as written: a bad line, an unknown name, a value of the
// wrong kind, a scene that does not load. The runner adds "FILE:LINE: " in front.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // The message as one line, control characters written as escapes (\n, \x1b), so
  // that no text from a script or the game can start a "FILE:LINE:" line of its own.
  static std::string OneLine(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (char c : message) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else if (byte < 0x20 || byte == 0x7f) {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        out += escaped;
      } else {
        out += c;
      }
    }
    return out;
  }
};

}  // namespace engine
