#pragma once

#include <numbers>

namespace engine {

// Scenes, designers and the kit speak degrees; the maths runs in radians. Both factors
// are rounded once from double, so every caller converts by the same float.
inline constexpr float kDegToRad = static_cast<float>(std::numbers::pi / 180);
inline constexpr float kRadToDeg = static_cast<float>(180 / std::numbers::pi);

}  // namespace engine
