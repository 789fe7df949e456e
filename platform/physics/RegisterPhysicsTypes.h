#pragma once

namespace engine {

// Registers the physics components so scene files, scripts and Clone can name them.
void RegisterPhysicsTypes();

}  // namespace engine
