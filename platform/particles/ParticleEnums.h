#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace engine {

// Where new particles start: a cone opening along the system's forward axis, or a sphere.
enum class ParticleShape { Cone, Sphere };

// Local particles move with the system's object; world particles stay where they were emitted.
enum class SimulationSpace { Local, World };

template <>
struct EnumNames<ParticleShape> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

template <>
struct EnumNames<SimulationSpace> {
  static std::span<const std::pair<std::string_view, int>> Get();
};

}  // namespace engine
