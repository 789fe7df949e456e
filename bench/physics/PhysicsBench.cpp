// The all-hits ray query against Bullet's own rayTest on the same world and rays, and
// one physics step of a busy scene. The closing lines print the figures and the ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using engine::Vec3;

// The benchmark names and the summary printed by main spell out 2000 and 30 m as plain text, so a
// change to either constant has to be made there too.
constexpr int kColliders = 2000;
constexpr float kRayLength = 30;

// 2,000 static boxes, spheres and capsules over a 100 m square, and 256 rays of 30 m
// through them, the same for both contenders.
struct RayScene {
  // The physics world is built on this engine, so the engine is declared first; members are
  // destroyed in reverse order, which also makes it outlive the world.
  engine::Engine engine;
  engine::PhysicsWorld physics{engine};
  std::vector<Vec3> origins, directions;

  RayScene() {
    // A fixed seed repeats the same scene on each run of the program, so figures from two runs can
    // be compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-50, 50), up(0, 6), size(0.4f, 2.5f), unit(-1, 1);
    for (int i = 0; i < kColliders; ++i) {
      engine::SceneObject& o = engine.CreateObject("c" + std::to_string(i));
      o.transform().SetPosition({across(rng), up(rng), across(rng)});
      o.layer = i % 3 == 0 ? 13 : 0;
      switch (i % 3) {
        case 0: o.AddComponent<engine::CapsuleCollider>()->radius = size(rng) * 0.3f; break;
        case 1: o.AddComponent<engine::SphereCollider>()->radius = size(rng) * 0.5f; break;
        default: o.AddComponent<engine::BoxCollider>()->size = {size(rng), size(rng), size(rng)}; break;
      }
    }
    engine.RunFrames(10, 0.02);
    for (int i = 0; i < 256; ++i) {
      // The factor 0.7 keeps origins within 35 m of the centre on each axis, so a ray heading
      // straight out still crosses 15 m of the field before its edge at 50.
      origins.push_back({across(rng) * 0.7f, up(rng), across(rng) * 0.7f});
      // The vertical part is cut to a tenth so that rays run mostly level, through the layer where
      // the colliders stand. Normalizing makes the length passed to the query a distance in
      // metres.
      directions.push_back(Vec3(unit(rng), unit(rng) * 0.1f, unit(rng)).Normalized());
    }
  }
};

// Built on the first call and then shared by the three benchmarks that use it. Each calls it
// before its timing loop, so the cost of building the scene stays out of the figures.
RayScene& Rays() {
  static RayScene scene;
  return scene;
}

void BM_AllHitsRay_Ours(benchmark::State& state) {
  RayScene& s = Rays();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    auto found = s.physics.RaycastAll(s.origins[i], s.directions[i], kRayLength);
    hits += found.size();
    benchmark::DoNotOptimize(found.data());
    // Walks the 256 rays in order and wraps round, as the raw Bullet benchmark does, so that
    // hits_per_ray can be compared between the two.
    i = (i + 1) % s.origins.size();
  }
  state.counters["hits_per_ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllHitsRay_Ours)->Unit(benchmark::kMicrosecond);

void BM_AllHitsRay_BulletRaw(benchmark::State& state) {
  RayScene& s = Rays();
  btDiscreteDynamicsWorld& world = s.physics.bulletWorld();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    btVector3 from(s.origins[i].x, s.origins[i].y, s.origins[i].z);
    Vec3 end = s.origins[i] + s.directions[i] * kRayLength;
    btVector3 to(end.x, end.y, end.z);
    // A new callback for each ray, because it gathers hits in its own arrays and a reused one
    // would carry over those of earlier rays.
    btCollisionWorld::AllHitsRayResultCallback callback(from, to);
    world.rayTest(from, to, callback);
    hits += static_cast<size_t>(callback.m_collisionObjects.size());
    benchmark::DoNotOptimize(callback.m_hitFractions.size());
    i = (i + 1) % s.origins.size();
  }
  state.counters["hits_per_ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllHitsRay_BulletRaw)->Unit(benchmark::kMicrosecond);

// What the scenery alone costs a step: every static collider's transform is read.
void BM_PhysicsStep_2000StaticColliders(benchmark::State& state) {
  RayScene& s = Rays();
  for (auto _ : state) s.physics.PhysicsStep(0.02);
}
BENCHMARK(BM_PhysicsStep_2000StaticColliders)->Unit(benchmark::kMicrosecond);

// Counts contact messages, so the step pays for their delivery too.
class Listener : public engine::Behaviour {
  ENGINE_COMPONENT(Listener)
 public:
  // One count for all instances. The benchmark library may call a benchmark function several times
  // while it settles the number of iterations, so the function zeroes this at its start.
  static inline long messages = 0;
  void OnTriggerEnter(engine::Collider&) override { ++messages; }
  void OnTriggerExit(engine::Collider&) override { ++messages; }
  void OnCollisionEnter(const engine::Collision&) override { ++messages; }
};
ENGINE_DEFINE_COMPONENT(Listener, engine::Behaviour)
void Listener::Reflect(engine::TypeBuilder<Listener>&) {}

// 200 bodies rain onto a floor through 50 trigger zones, and are thrown up again every
// 150 steps so that the measure is of bodies that fall, touch and pile up, not sleep.
void BM_PhysicsStep_200Bodies50Triggers(benchmark::State& state) {
  engine::Engine e;
  engine::PhysicsWorld physics(e);
  Listener::messages = 0;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> across(-10, 10), high(1, 20), size(0.4f, 1.2f);
  engine::SceneObject& floor = e.CreateObject("Floor");
  // The box is 1 m high, so a centre at -0.5 puts its top face at y = 0.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>()->size = {60, 1, 60};
  for (int i = 0; i < 50; ++i) {
    engine::SceneObject& zone = e.CreateObject("Zone");
    zone.transform().SetPosition({across(rng), high(rng) * 0.5f, across(rng)});
    auto* box = zone.AddComponent<engine::BoxCollider>();
    box->size = {3, 3, 3};
    box->isTrigger = true;
    zone.AddComponent<Listener>();
  }
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < 200; ++i) {
    engine::SceneObject& o = e.CreateObject("Body");
    if (i % 2) {
      o.AddComponent<engine::SphereCollider>()->radius = size(rng) * 0.5f;
    } else {
      o.AddComponent<engine::BoxCollider>()->size = {size(rng), size(rng), size(rng)};
    }
    o.AddComponent<Listener>();
    bodies.push_back(o.AddComponent<engine::Rigidbody>());
  }
  // Serves both the first placement and each later throw. Velocities are cleared so that a body
  // does not carry the speed of its last fall into the next.
  auto scatter = [&] {
    for (auto* rb : bodies) {
      rb->transform().SetPosition({across(rng), high(rng), across(rng)});
      rb->SetVelocity({0, 0, 0});
      rb->SetAngularVelocity({0, 0, 0});
    }
  };
  scatter();
  int step = 0;
  for (auto _ : state) {
    // The first new throw comes just before step 150, after 149 steps of falling; 150 steps of
    // 0.02 s are 3 s of simulated time. The clock is paused so that placing the bodies is not
    // counted.
    if (++step % 150 == 0) {
      state.PauseTiming();
      scatter();
      state.ResumeTiming();
    }
    physics.PhysicsStep(0.02);
  }
  state.counters["messages_per_step"] = static_cast<double>(Listener::messages) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep_200Bodies50Triggers)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration (the median over repetitions, when asked
// for), to print the ratio after the table. Every benchmark here counts in microseconds.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> micros;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Without repetitions the plain run is stored. With them, the first benchmark's plain runs
      // are stored and then overwritten by its median; from then on medians_ stays set and plain
      // runs are passed over.
      bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if ((r.run_type == Run::RT_Iteration && !medians_) || median) {
        micros[r.run_name.function_name] = r.GetAdjustedRealTime();
      }
      medians_ = medians_ || median;
    }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  bool medians_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& m = reporter.micros;
  // A filter on the command line can leave either benchmark out. Testing with count first avoids
  // operator[] adding a zero entry, which would spoil the ratio. As an example, 13 us against 10
  // us prints 1.30, just at the target.
  if (m.count("BM_AllHitsRay_Ours") && m.count("BM_AllHitsRay_BulletRaw")) {
    double ours = m["BM_AllHitsRay_Ours"], raw = m["BM_AllHitsRay_BulletRaw"];
    std::printf("all-hits ray, 2000 colliders, 30 m: ours %.2f us, Bullet rayTest %.2f us, ratio %.2f (target <= 1.30)\n",
                ours, raw, ours / raw);
  }
  if (m.count("BM_PhysicsStep_200Bodies50Triggers")) {
    std::printf("physics step, 200 bodies and 50 triggers: %.0f us (target <= 1000)\n",
                m["BM_PhysicsStep_200Bodies50Triggers"]);
  }
  // The targets are only printed: the exit status is 0 whether or not they are met.
  benchmark::Shutdown();
  return 0;
}
