#pragma once

#include <string_view>
#include <vector>

#include "platform/scenario/ScenarioLine.h"

namespace engine {

// Splits a script into command lines. One command per line; `#` outside a text starts
// a comment; texts go in double quotes with the escapes \n, \" and \\. Blank and
// comment-only lines are dropped. Throws ScenarioError "FILE:LINE: problem".
class ScenarioParser {
 public:
  static std::vector<ScenarioLine> Parse(std::string_view text, std::string_view fileName);
  // One line, without the location in the message.
  static ScenarioLine ParseLine(std::string_view line, int number);
};

}  // namespace engine
