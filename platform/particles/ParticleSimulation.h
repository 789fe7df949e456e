#pragma once

#include "platform/core/EngineSubsystem.h"

namespace engine {

class Engine;

// Advances the enabled particle systems of one engine each frame, in scaled time.
// Joins the engine's loop for as long as it lives: the program (or a test) keeps one
// beside its engine.
class ParticleSimulation : public EngineSubsystem {
 public:
  explicit ParticleSimulation(Engine& engine);
  ~ParticleSimulation() override;
  ParticleSimulation(const ParticleSimulation&) = delete;
  ParticleSimulation& operator=(const ParticleSimulation&) = delete;

  void FrameUpdate(double deltaSeconds) override;

 private:
  Engine& engine_;
};

}  // namespace engine
