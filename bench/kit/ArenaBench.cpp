// One frame of the test arena with 40 soldiers perceiving the player, all of them in
// his sight range and most of them shooting, while he holds the trigger of his rifle.
// Each frame carries one physics step (0.02 s frames), the busiest case. Target: a
// frame in 0.5 ms or less on one core. Beside it, the same frame with the soldiers'
// minds switched off: what is left is the physics, the player and his rifle.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "ArenaWorld.h"
#include "kit/ai/EnemyAI.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/input/InputComponent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/core/Random.h"
#include "platform/math/Angles.h"
#include "platform/math/Quat.h"

namespace {

constexpr int kSoldiers = 40;
using engine::kRadToDeg;

// Soldiers on rings round the player, facing him; none dies, nor does he.
std::vector<kit::EnemyAI*> Populate(kittest::ArenaWorld& arena) {
  engine::Engine& e = arena.engine();
  engine::SceneObject& enemies = arena.Object("Enemies");
  engine::SceneObject& original = arena.Object("Enemies/Sentry");
  int have = static_cast<int>(e.FindObjectsOfType<kit::EnemyAI>().size());
  for (int i = have; i < kSoldiers; ++i) {
    float angle = 0.4f + i * 0.61f;
    float distance = 14 + (i % 4) * 5;
    engine::Vec3 at{std::sin(angle) * distance, 0, std::cos(angle) * distance};
    float yaw = std::atan2(-at.x, -at.z) * kRadToDeg;
    e.Clone(original, at, engine::Quat::AngleAxis(yaw, engine::Vec3::Up()), &enemies);
  }
  std::vector<kit::EnemyAI*> soldiers = e.FindObjectsOfType<kit::EnemyAI>();
  for (kit::DamageReceiver* r : e.FindObjectsOfType<kit::DamageReceiver>()) r->hitPoints = 1e9f;
  return soldiers;
}

void BM_ArenaFrame(benchmark::State& state) {
  engine::Random::InitState(5);
  kittest::ArenaWorld arena;
  std::vector<kit::EnemyAI*> soldiers = Populate(arena);
  auto& player = arena.Get<kit::PlayerController>("Player");
  player.hitPoints = player.maxHitPoints = 1e9f;
  auto& input = arena.Get<kit::InputComponent>("Player");
  input.SetEnabled(false);
  arena.Seconds(1);  // weapon raised, soldiers turned to him
  player.cameraController->LookAt(arena.Object("Enemies/BehindWall").transform().position() + engine::Vec3{0, 1.2f, 0});
  input.fireHold = true;
  arena.Seconds(1);
  bool perceive = state.range(0) != 0;
  if (!perceive) {
    for (kit::EnemyAI* s : soldiers) s->SetEnabled(false);
  }

  kit::Weapon* rifle = arena.Get<kit::WeaponInventory>("Player/Lean/Main Camera/Weapons").currentWeapon.Get();
  int shotsBefore = rifle ? rifle->shotsFired : 0;
  int burstsBefore = 0;
  for (kit::EnemyAI* s : soldiers) burstsBefore += s->burstsOpened;
  for (auto _ : state) {
    arena.Frames(1);
  }
  int bursts = 0, perceiving = 0;
  for (kit::EnemyAI* s : soldiers) {
    bursts += s->burstsOpened;
    perceiving += s->canSeeTarget ? 1 : 0;
  }
  state.counters["soldiers"] = static_cast<double>(soldiers.size());
  state.counters["playerShots/frame"] =
      benchmark::Counter(rifle ? rifle->shotsFired - shotsBefore : 0, benchmark::Counter::kAvgIterations);
  state.counters["seeing"] = perceiving;
  state.counters["bursts/frame"] =
      benchmark::Counter(bursts - burstsBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ArenaFrame)->ArgName("perceiving")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
