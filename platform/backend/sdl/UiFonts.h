#pragma once

#include <array>
#include <vector>

struct ImFont;

namespace engine {

// The faces widgets are drawn in, loaded into the current ImGui context's atlas:
// regular, bold, italic and bold italic at a few pixel sizes, with the Latin and
// general punctuation ranges (typographic quotes and dashes). Without the DejaVu fonts
// it falls back to ImGui's own face with a warning.
class UiFonts {
 public:
  UiFonts();

  // The face of that style whose size suits drawing at `pixels`.
  ImFont* Pick(bool bold, bool italic, float pixels) const;

 private:
  static constexpr std::array<float, 2> kSizes{20, 44};
  // [style][size], style = bold + 2 * italic.
  std::array<std::array<ImFont*, kSizes.size()>, 4> faces_{};
};

}  // namespace engine
