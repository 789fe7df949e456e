#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace engine {

// One live particle as GetParticles hands it out and SetParticles takes it back.
// Position and velocity are in the system's simulation space.
struct Particle {
  Vec3 position;
  Vec3 velocity;
  float remainingLifetime = 0;
  float startLifetime = 0;
  float startSize = 1;
  Color startColor = Color::White();
};

}  // namespace engine
