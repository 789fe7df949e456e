/*
 * Tests particle emission, ageing, caps, buffer access and field reading by stepping an engine
 * with a particle simulation attached. Each test makes one looping or one-shot system, advances
 * game time in fixed steps and compares counts or particle values with figures worked out by hand.
 * A rate of zero leaves Emit as the only source, which keeps those figures exact.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldError.h"
#include "platform/core/ReferenceResolver.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/ParticleSystem.h"

using namespace engine;

namespace {

class Particles : public ::testing::Test {
 protected:
  // The settings are written after the component exists, so Clear and Play then start it afresh
  // with them. The emission period is always one second.
  ParticleSystem& Make(float rate, float lifetime, bool looping = true) {
    SceneObject& o = engine.CreateObject("fx");
    auto* s = o.AddComponent<ParticleSystem>();
    s->emissionRate = rate;
    s->startLifetime = lifetime;
    s->looping = looping;
    s->duration = 1;
    s->Clear();
    s->Play();
    return *s;
  }
  // Declared before the simulation, which is built on it and so must be destroyed first.
  Engine engine;
  ParticleSimulation simulation{engine};
};

TEST_F(Particles, EmissionOverTimeReachesSteadyStateAndAgesOut) {
  ParticleSystem& s = Make(10, 0.5f);
  engine.RunFrames(3, 0.1);
  EXPECT_EQ(s.particleCount(), 3);
  engine.RunFrames(20, 0.1);
  // Half a second of lifetime at ten a second.
  EXPECT_EQ(s.particleCount(), 5);
  // Stopping ends emission only; the particles already out live on, and five frames of 0.1 s see
  // off the youngest.
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  engine.RunFrames(5, 0.1);
  EXPECT_EQ(s.particleCount(), 0);
}

TEST_F(Particles, NonLoopingSystemStopsEmittingAfterItsDurationThenStopsPlaying) {
  ParticleSystem& s = Make(10, 0.5f, false);
  engine.RunFrames(12, 0.1);
  EXPECT_FALSE(s.isEmitting());
  EXPECT_TRUE(s.isPlaying());  // the last particles are still alive
  // Emission ends at 1.0 s. At 1.2 s, with half a second of life, only the particles born at about
  // 0.8, 0.9 and 1.0 s are left.
  EXPECT_EQ(s.particleCount(), 3);
  engine.RunFrames(5, 0.1);
  EXPECT_EQ(s.particleCount(), 0);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(Particles, BurstEmitWorksStoppedAndRespectsTheCap) {
  ParticleSystem& s = Make(0, 1);
  s.Stop();
  s.maxParticles = 8;
  s.Emit(5);
  EXPECT_EQ(s.particleCount(), 5);
  s.Emit(5);
  // Five and five would make ten; the cap of 8 drops the last two.
  EXPECT_EQ(s.particleCount(), 8);
  // The system is still stopped, yet its particles age: nine frames reach 0.9 s of a one-second
  // life, and the next step ends it.
  engine.RunFrames(9, 0.1);
  EXPECT_EQ(s.particleCount(), 8);
  engine.Step(0.1);
  EXPECT_EQ(s.particleCount(), 0);
}

TEST_F(Particles, GetAndSetParticlesRoundTripAndSetVelocitiesAreSimulated) {
  ParticleSystem& s = Make(0, 2);
  s.startSpeed = 4;
  s.startColor = Color{1, 0, 0, 1};
  s.Emit(3);
  std::array<Particle, 256> buffer;
  int n = s.GetParticles(buffer);
  ASSERT_EQ(n, 3);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(buffer[i].velocity.Length(), 4, 1e-4);
    EXPECT_FLOAT_EQ(buffer[i].remainingLifetime, 2);
    EXPECT_EQ(buffer[i].startColor, (Color{1, 0, 0, 1}));
  }
  buffer[n - 1].velocity = Vec3(0, 0, 10);
  buffer[n - 1].position = Vec3(1, 1, 1);
  s.SetParticles(buffer, n);
  engine.Step(0.5);
  std::vector<Particle> after = s.GetParticles();
  ASSERT_EQ(after.size(), 3u);
  // From z = 1 at 10 a second for 0.5 s gives 6, and the lifetime falls from 2 to 1.5.
  EXPECT_NEAR(after[2].position.z, 6, 1e-4);
  EXPECT_NEAR(after[2].remainingLifetime, 1.5, 1e-4);
  // A smaller buffer takes only what fits; setting fewer particles drops the rest.
  std::array<Particle, 2> small;
  EXPECT_EQ(s.GetParticles(small), 2);
  s.SetParticles(small, 1);
  EXPECT_EQ(s.particleCount(), 1);
}

TEST_F(Particles, GravityPullsWorldParticlesAndTheyStayWhenTheSystemMoves) {
  ParticleSystem& s = Make(0, 5);
  s.simulationSpace = SimulationSpace::World;
  s.gravityModifier = 1;
  s.startSpeed = 0;
  // With no speed and no radius the particle starts exactly at the system's position, so x must
  // stay 3 after the system moves to 100.
  s.shapeRadius = 0;
  s.transform().SetPosition(Vec3(3, 0, 0));
  s.Emit(1);
  s.transform().SetPosition(Vec3(100, 0, 0));
  engine.RunFrames(10, 0.1);
  Particle p = s.GetParticles().at(0);
  EXPECT_NEAR(p.position.x, 3, 1e-4);
  EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity, 1e-3);
}

TEST_F(Particles, FrozenWhileInactiveOrWhileTimeStands) {
  ParticleSystem& s = Make(0, 1);
  s.Emit(2);
  // The scale is set through a static call and outlasts this block, so it goes back to 1 before
  // the inactive case, which needs time to run. Two seconds of frames would otherwise outlive the
  // one-second particles.
  Time::SetTimeScale(0);
  engine.RunFrames(20, 0.1);
  EXPECT_EQ(s.particleCount(), 2);
  Time::SetTimeScale(1);
  s.playOnAwake = false;
  s.gameObject().SetActive(false);
  engine.RunFrames(20, 0.1);
  s.gameObject().SetActive(true);
  EXPECT_EQ(s.particleCount(), 2);
}

}  // namespace

namespace {

// Reading a field takes a resolver; the fields read here are plain numbers, so one that finds
// nothing will do.
struct NoReferences : ReferenceResolver {
  SceneObject* Resolve(std::string_view) override { return nullptr; }
};

// Content sets rates and caps: a huge rate emits up to the cap (rather than casting 1e30
// to an integer), and a file asking for more than a system may hold is refused.
TEST_F(Particles, HugeRatesAndCapsFromContentAreBounded) {
  ParticleSystem& s = Make(1e30f, 5);
  s.maxParticles = 50;
  engine.RunFrames(1, 0.1);
  EXPECT_EQ(s.particleCount(), 50);

  NoReferences refs;
  const TypeInfo& type = ParticleSystem::StaticType();
  const std::pair<const char*, nlohmann::json> refused[] = {
      {"maxParticles", 2147483647}, {"maxParticles", -1}, {"emissionRate", 1e30}, {"emissionRate", -5}};
  for (const auto& [field, value] : refused) {
    SCOPED_TRACE(std::string(field) + " " + value.dump());
    EXPECT_THROW(type.FindField(field)->read(&s, value, refs), FieldError);
  }
  // An ordinary value goes through the same reader, which shows that the refusals above come from
  // the range and not from the field.
  type.FindField("maxParticles")->read(&s, 2000, refs);
  EXPECT_EQ(s.maxParticles, 2000);
}

}  // namespace
