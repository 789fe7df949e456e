#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
// Horizontal and Vertical fill from the origin edge (0 left/bottom, 1 right/top);
// Radial360 sweeps from the origin (0 bottom, 1 right, 2 top, 3 left), clockwise.
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
  static std::span<const std::pair<std::string_view, int>> Get();
};
template <>
struct EnumNames<FillMethod> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

// A sprite (or a plain rectangle of its colour), optionally drawn partly filled.
class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  // Name of the sprite the renderer draws; empty draws the colour alone.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;

  // The filled share, always within 0 to 1 (a Filled image draws only this much).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
