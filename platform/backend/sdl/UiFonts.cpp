/*
 * Fills the current ImGui context's atlas with four text styles at two sizes and a larger display
 * face, then picks among them for each draw. The constructor does the file checks and the loading,
 * so a context has to be current before it runs; Pick and ForText only read the two tables it
 * leaves. Each slot of faces_ ends up filled, while display_ holds nulls when its file is absent,
 * and ForText relies on that null to hand over to Pick.
 */
#include "platform/backend/sdl/UiFonts.h"

#include <filesystem>
#include <string>

#include <imgui.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kDisplayFile = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";
constexpr std::array<const char*, 4> kFiles{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                            "DejaVuSans-BoldOblique.ttf"};

// ImGui keeps this pointer until the atlas is built, so the array is static; it holds first and
// last pairs, ended by a zero.
const ImWchar* Ranges() {
  static const ImWchar ranges[] = {
      0x0020, 0x00FF,  // Basic Latin, Latin-1
      0x0100, 0x017F,  // Latin Extended-A
      0x2000, 0x206F,  // General Punctuation: ’ “ ” – — …
      0x20A0, 0x20CF,  // currency
      0x2100, 0x214F,  // letterlike: ™
      0x2190, 0x21FF,  // arrows
      0x25A0, 0x25FF,  // geometric shapes
      0,
  };
  return ranges;
}

}  // namespace

UiFonts::UiFonts() {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  bool found = std::filesystem::exists(std::string(kFontDir) + kFiles[0]);
  if (!found) Log::Warning(std::string("No DejaVu fonts in ") + kFontDir + ": texts use a plain built-in face");
  for (size_t style = 0; style < kFiles.size(); ++style) {
    std::string path = std::string(kFontDir) + kFiles[style];
    bool exists = found && std::filesystem::exists(path);
    for (size_t s = 0; s < kSizes.size(); ++s) {
      ImFontConfig config;
      config.OversampleH = 2;
      config.OversampleV = 1;
      config.SizePixels = kSizes[s];
      ImFont* face = exists ? atlas->AddFontFromFileTTF(path.c_str(), kSizes[s], &config, Ranges()) : nullptr;
      // Style 0 runs first, so a missing bold or italic file borrows the regular face of the same
      // size.
      if (!face) face = style == 0 || !faces_[0][s] ? atlas->AddFontDefault(&config) : faces_[0][s];
      faces_[style][s] = face;
    }
  }
  const bool display = std::filesystem::exists(kDisplayFile);
  if (!display) Log::Warning(std::string("No display face at ") + kDisplayFile + ": titles use the bold face");
  const std::string bold = std::string(kFontDir) + kFiles[1];
  for (size_t s = 0; s < kDisplaySizes.size(); ++s) {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.SizePixels = kDisplaySizes[s];
    ImFont* face = display ? atlas->AddFontFromFileTTF(kDisplayFile, kDisplaySizes[s], &config, Ranges()) : nullptr;
    if (face && found) {
      // Glyphs the display face lacks come from the bold face, matched to its height.
      ImFontConfig merge = config;
      merge.MergeMode = true;
      atlas->AddFontFromFileTTF(bold.c_str(), kDisplaySizes[s] * 0.8f, &merge, Ranges());
    }
    display_[s] = face;
  }
  atlas->Build();
}

ImFont* UiFonts::ForText(bool bold, bool italic, int fontSize, float pixels) const {
  if (fontSize < kDisplayFrom || italic || !display_.front()) return Pick(bold, italic, pixels);
  for (size_t s = 0; s < kDisplaySizes.size(); ++s) {
    // A face may be stretched by a tenth: 43 pixels still uses the 40 one, 45 takes the 80 one.
    if (pixels <= kDisplaySizes[s] * 1.1f) return display_[s];
  }
  return display_.back();
}

ImFont* UiFonts::Pick(bool bold, bool italic, float pixels) const {
  // Bold italic gives 1 + 2 = 3, the order of kFiles.
  const auto& sizes = faces_[static_cast<size_t>(bold) + 2 * static_cast<size_t>(italic)];
  for (size_t s = 0; s < kSizes.size(); ++s) {
    if (pixels <= kSizes[s] * 1.1f) return sizes[s];
  }
  return sizes.back();
}

}  // namespace engine
