#pragma once

namespace engine {

// Registers the particle component types so scene files and scripts can name them.
void RegisterParticlesTypes();

}  // namespace engine
