/*
 * Keeps a system's particles in one vector and advances them step by step. Simulate first ages and
 * moves the live particles and drops the dead, then turns the elapsed time into a whole number of
 * births for Emit, which fills each one through MakeParticle. Play and Stop only set the flags and
 * clock that Simulate reads, so particles keep moving after a Stop. Enabling puts the system on a
 * process-wide list and disabling takes it off.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/FieldError.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Angles.h"
#include "platform/math/Quat.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(ParticleSystem, Component)

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("streak", &ParticleSystem::streak)
      .Property<float>("emissionRate", [](const ParticleSystem& p) { return p.emissionRate; },
                       [](ParticleSystem& p, float rate) {
                         // Written as a negated range test so that NaN, which fails both
                         // comparisons, is refused too.
                         if (!(rate >= 0 && rate <= kMaxEmissionRate))
                           throw FieldError("must be from 0 to " + std::to_string(int(kMaxEmissionRate)) +
                                            " particles a second");
                         p.emissionRate = rate;
                       })
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Property<int>("maxParticles", [](const ParticleSystem& p) { return p.maxParticles; },
                     [](ParticleSystem& p, int most) {
                       if (most < 0 || most > kParticleCap)
                         throw FieldError("must be from 0 to " + std::to_string(kParticleCap));
                       p.maxParticles = most;
                     })
      .Field("randomSeed", &ParticleSystem::randomSeed);
  t.Op("Play", &ParticleSystem::Play)
      .Op("Stop", &ParticleSystem::Stop)
      .Op("Clear", &ParticleSystem::Clear)
      .Op("Emit", &ParticleSystem::Emit);
}

namespace {
std::vector<ParticleSystem*>& Active() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::ActiveSystems() { return Active(); }

void ParticleSystem::OnEnable() {
  Active().push_back(this);
  if (playOnAwake) {
    // Enabling starts over: particles kept from before a disable are dropped first.
    Clear();
    Play();
  }
}

void ParticleSystem::OnDisable() {
  auto& list = Active();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // playing_ is left as it was, but with emitting_ false the next Play restarts the clock instead
  // of returning early.
  emitting_ = false;
}

void ParticleSystem::OnDestroy() { particles_.clear(); }

void ParticleSystem::Play() {
  // A repeated call while emitting must not reset the clock. Once emission has ended, Play starts
  // again from zero even if old particles are still alive.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  playTime_ = 0;
  emitCarry_ = 0;
}

void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  // Lowering maxParticles below the live count makes the difference negative, hence the floor of
  // 0. With a maximum of 1000 and 990 alive, Emit(50) makes 10; a negative count makes none.
  int room = std::max(0, std::min(maxParticles, kParticleCap) - particleCount());
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) particles_.push_back(MakeParticle());
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in, int count) {
  // The inner clamp turns a negative maxParticles into 0, so the outer one always gets a valid
  // range.
  size_t n = static_cast<size_t>(std::clamp(count, 0, std::clamp(maxParticles, 0, kParticleCap)));
  n = std::min(n, in.size());
  particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

Vec3 ParticleSystem::Gravity() const {
  Vec3 g = Vec3(0, -kGravity, 0) * gravityModifier;
  // Local particles are stored in the object's space, so the downward pull is turned into that
  // space; otherwise a tilted object would tilt gravity with it.
  return simulationSpace == SimulationSpace::Local ? transform().InverseTransformDirection(g) : g;
}

void ParticleSystem::Simulate(double seconds) {
  if (seconds <= 0) return;
  float dt = static_cast<float>(seconds);
  Vec3 gravity = Gravity();
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    // Velocity changes before position, so the new velocity already counts in this step: from rest
    // with gravityModifier 1, a 0.1 s step gives -0.981 and moves the particle by -0.0981.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Particles set back with no lifetime left die here too. The margin absorbs the float
  // error of counting a lifetime down in frame steps, so a 0.5 s particle lives 5 steps of 0.1 s.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= kLifetimeMargin; });

  if (!playing_) return;
  double emitting = emitting_ ? seconds : 0;
  if (emitting_ && !looping && playTime_ + seconds >= duration) {
    // The last step emits only for the time left: with duration 5, playTime_ 4.95 and a step of
    // 0.1 s, 0.05 s counts. The floor of 0 covers a duration shortened to below the time already
    // played.
    emitting = std::max(0.0, duration - playTime_);
    emitting_ = false;
  }
  playTime_ += seconds;
  // A duration of 0 is left out because fmod by zero gives NaN.
  if (looping && duration > 0) playTime_ = std::fmod(playTime_, static_cast<double>(duration));
  if (emitting > 0 && emissionRate > 0) {
    // Never more than there is room for, whatever the rate was set to from code.
    emitCarry_ = std::min(emitCarry_ + emissionRate * emitting, static_cast<double>(kParticleCap));
    // The fraction waits for the next step: at rate 10 and steps of 0.25 s, 2.5 gives 2 births
    // now, and the 0.5 left makes 3 next time. Births that Emit finds no room for are dropped, not
    // carried over.
    int whole = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= whole;
    Emit(whole);
  }
  // Comes after Emit, so particles born in the final emitting step still keep the system playing.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::Uniform(float low, float high) {
  // Seeding waits for the first draw and happens once, so a later change of randomSeed has no
  // effect on this system.
  if (!seeded_) {
    seeded_ = true;
    uint32_t seed = randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : Id().index * 2654435761u + Id().generation;
    random_.seed(seed == 0 ? 1 : seed);
  }
  return std::uniform_real_distribution<float>(low, high)(random_);
}

Particle ParticleSystem::MakeParticle() {
  Vec3 from;
  Vec3 direction;
  if (shape == ParticleShape::Sphere) {
    // An even z with an even angle spreads directions evenly over the sphere; ring is the circle's
    // radius at that height.
    float z = Uniform(-1, 1);
    float angle = Uniform(0, 2 * std::numbers::pi_v<float>);
    float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    direction = Vec3(ring * std::cos(angle), ring * std::sin(angle), z);
    from = direction * (shapeRadius * Uniform(0, 1));
  } else {
    // A point of the base disc sets both where the particle starts and how far it leans out.
    float r = std::sqrt(Uniform(0, 1));
    float angle = Uniform(0, 2 * std::numbers::pi_v<float>);
    Vec3 disc(r * std::cos(angle), r * std::sin(angle), 0);
    // The 89 degree ceiling keeps the tangent finite. At 25 degrees spread is about 0.466, so a
    // particle at the rim leans out by 25 degrees and one at the centre goes straight ahead.
    float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * kDegToRad);
    from = disc * shapeRadius;
    direction = Vec3(disc.x * spread, disc.y * spread, 1).Normalized();
  }
  Particle p;
  p.position = from;
  p.velocity = direction * startSpeed;
  if (simulationSpace == SimulationSpace::World) {
    // World particles take the object's position and rotation once, at birth; its scale plays no
    // part.
    p.position = transform().position() + transform().rotation() * from;
    p.velocity = transform().rotation() * p.velocity;
  }
  p.remainingLifetime = startLifetime;
  p.startLifetime = startLifetime;
  p.startSize = startSize;
  p.startColor = startColor;
  return p;
}

}  // namespace engine
