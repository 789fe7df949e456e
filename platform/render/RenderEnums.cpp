/*
 * Pairs the mesh and light enumerators with their names. The spans point into static tables, so
 * they stay valid after the call returns.
 */
#include "platform/render/RenderEnums.h"

#include <array>

namespace engine {

std::span<const std::pair<std::string_view, int>> EnumNames<PrimitiveMesh>::Get() {
  // The numbers must match the enumerators' order, so adding or moving one means changing this
  // table and its size too.
  static constexpr std::array<std::pair<std::string_view, int>, 5> kNames{{{"Cube", 0},
                                                                           {"Sphere", 1},
                                                                           {"Capsule", 2},
                                                                           {"Cylinder", 3},
                                                                           {"Plane", 4}}};
  return kNames;
}

std::span<const std::pair<std::string_view, int>> EnumNames<LightType>::Get() {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"Directional", 0}, {"Point", 1}, {"Spot", 2}}};
  return kNames;
}

}  // namespace engine
