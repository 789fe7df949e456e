#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace engine {

struct TextStyle {
  Color color = Color::White();
  int size = 14;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
  bool operator==(const TextRun&) const = default;
};

struct RichTextResult {
  std::vector<TextRun> runs;  // adjacent runs differ in style; none is empty
  std::string plainText;      // the runs' texts joined: what a reader sees
};

// Markup of text labels: <b>, <i>, <size=N>, <color=#RRGGBB> (or #RRGGBBAA, or a
// colour name), each closed by </b>, </i>, </size>, </color>. Tags nest; a tag left
// open lasts to the end. Anything that is not a well-formed tag (an unknown name, a
// bad value, a closing tag with nothing open) is shown as written.
class RichText {
 public:
  static RichTextResult Parse(std::string_view text, const TextStyle& base);
};

}  // namespace engine
