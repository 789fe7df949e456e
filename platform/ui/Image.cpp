/*
 * Supplies the text names of the image enums and registers Image's fields, sending the fill share
 * through its clamping setter.
 */
#include "platform/ui/Image.h"

#include <array>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UnitRange.h"

namespace engine {

std::span<const std::pair<std::string_view, int>> EnumNames<ImageType>::Get() {
  // The numbers must match the enumerators' order in the header; static storage keeps the returned
  // span valid after the call.
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{{{"Simple", 0}, {"Filled", 1}}};
  return kNames;
}

std::span<const std::pair<std::string_view, int>> EnumNames<FillMethod>::Get() {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}}};
  return kNames;
}

ENGINE_DEFINE_COMPONENT(Image, Graphic)

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Property<float>("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

// Reflect names this as the property's setter, so a fillAmount set by name is clamped too.
void Image::SetFillAmount(float amount) { fillAmount_ = ClampUnit(amount); }

}  // namespace engine
