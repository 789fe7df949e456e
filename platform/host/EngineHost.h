#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/core/Engine.h"

namespace engine {

class AnimationSystem;
class AudioSystem;
class SimulatedAdNetworks;
class LocalAnalyticsLogger;
class ParticleSimulation;
class PhysicsWorld;

// The engine with every subsystem the game plays on (physics, animation, particles,
// audio), the simulated ad networks and, given a data folder, the local analytics log. The windowed game and the
// headless runner both make one, so they run the same loop.
class EngineHost {
 public:
  explicit EngineHost(EngineConfig config = {}, std::optional<std::filesystem::path> dataDir = std::nullopt);
  ~EngineHost();
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;

  Engine& engine() { return *engine_; }
  PhysicsWorld& physics() { return *physics_; }
  AudioSystem& audio() { return *audio_; }
  SimulatedAdNetworks& ads() { return *ads_; }

 private:
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<ParticleSimulation> particles_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<SimulatedAdNetworks> ads_;
  std::unique_ptr<LocalAnalyticsLogger> analytics_;
};

}  // namespace engine
