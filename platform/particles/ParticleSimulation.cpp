/*
 * Joins an engine's subsystems on construction, leaves them on destruction, and in between steps
 * that engine's enabled particle systems each frame.
 */
#include "platform/particles/ParticleSimulation.h"

#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"

namespace engine {

ParticleSimulation::ParticleSimulation(Engine& engine) : engine_(engine) { engine_.AddSubsystem(this); }

ParticleSimulation::~ParticleSimulation() { engine_.RemoveSubsystem(this); }

void ParticleSimulation::FrameUpdate(double deltaSeconds) {
  const auto& systems = ParticleSystem::ActiveSystems();
  for (size_t i = 0; i < systems.size(); ++i) {
    ParticleSystem* s = systems[i];
    // The active list is shared by all engines in the process, so systems of another engine are
    // skipped.
    if (&s->gameObject().engine() == &engine_) s->Simulate(deltaSeconds);
  }
}

}  // namespace engine
