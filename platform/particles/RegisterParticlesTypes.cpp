/*
 * Registers the particle system component by asking for its static type.
 */
#include "platform/particles/RegisterParticlesTypes.h"

#include "platform/particles/ParticleSystem.h"

namespace engine {

void RegisterParticlesTypes() { ParticleSystem::StaticType(); }

}  // namespace engine
