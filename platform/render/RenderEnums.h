#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace engine {

// The built-in meshes, each of unit size as engines make them (the plane is 10 by 10).
enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane };

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<PrimitiveMesh> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

template <>
struct EnumNames<LightType> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

}  // namespace engine
