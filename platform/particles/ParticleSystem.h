#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticleEnums.h"

namespace engine {

// Emits and ages particles. The ParticleSimulation subsystem advances every enabled
// system in scaled time; a system on an inactive object keeps its particles, frozen.
//
// While playing it emits `emissionRate` particles a second; a non-looping system stops
// emitting after `duration` and stops playing once its last particle is gone. Emit
// works whether or not the system plays. Never more than `maxParticles` are alive.
class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  // Multiplies the world's gravity (9.81 down).
  float gravityModifier = 0;
  // Seconds of its motion a particle is drawn stretched along (rain); 0 draws it round.
  float streak = 0;
  float emissionRate = 10;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25;  // degrees, cone only
  float shapeRadius = 1;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  // 0 seeds from the object's identity, so systems differ yet runs repeat.
  int randomSeed = 0;

  static constexpr float kGravity = 9.81f;
  static constexpr float kLifetimeMargin = 1e-4f;
  // What content may ask of one system; beyond them a file is refused.
  static constexpr int kParticleCap = 100'000;
  static constexpr float kMaxEmissionRate = 1'000'000;

  void Play();
  // Stops emitting; live particles go on until their lifetime ends.
  void Stop();
  void Clear();
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds since Play (wrapped by the duration while looping).
  float time() const { return static_cast<float>(playTime_); }

  // Copies as many live particles as fit into `out`, oldest first; returns how many.
  int GetParticles(std::span<Particle> out) const;
  std::vector<Particle> GetParticles() const { return particles_; }
  // Replaces the live particles with the first `count` of `in` (cut to maxParticles).
  // A particle whose remaining lifetime is not above 0 dies on the next step.
  void SetParticles(std::span<const Particle> in, int count);

  // One step of `seconds`; the subsystem calls it for enabled systems.
  void Simulate(double seconds);

  // Enabled systems on active objects, in the order they were enabled.
  static const std::vector<ParticleSystem*>& ActiveSystems();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Particle MakeParticle();
  float Uniform(float low, float high);
  Vec3 Gravity() const;

  std::vector<Particle> particles_;
  std::minstd_rand random_;
  double playTime_ = 0;
  double emitCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool seeded_ = false;
};

}  // namespace engine
