#pragma once

#include <array>
#include <vector>

struct ImFont;

namespace engine {

// The faces widgets are drawn in, loaded into the current ImGui context's atlas:
// regular, bold, italic and bold italic at a few pixel sizes, with the Latin and
// general punctuation ranges (typographic quotes and dashes), and a condensed display
// face for titles and big numbers, its missing glyphs filled from the bold face.
// Without the DejaVu fonts it falls back to ImGui's own face with a warning; without
// the display face, titles use the bold one.
class UiFonts {
 public:
  UiFonts();

  // The face of that style whose size suits drawing at `pixels`.
  ImFont* Pick(bool bold, bool italic, float pixels) const;
  // The face for a text written at `fontSize` canvas units: from kDisplayFrom up, the
  // display face (upright runs only); below it, Pick's.
  ImFont* ForText(bool bold, bool italic, int fontSize, float pixels) const;

  static constexpr int kDisplayFrom = 34;

 private:
  static constexpr std::array<float, 2> kSizes{20, 44};
  // [style][size], style = bold + 2 * italic.
  std::array<std::array<ImFont*, kSizes.size()>, 4> faces_{};
  static constexpr std::array<float, 2> kDisplaySizes{40, 80};
  std::array<ImFont*, kDisplaySizes.size()> display_{};
};

}  // namespace engine
