// One mission frame on the heaviest level of the game's mission scene: Airstrike level
// 20, 18 soldiers and five gunships waiting for the ground to clear. The mission loop
// runs (clock, health bar, counters, the win and loss tests, the damage indicator) with
// the kit and physics behind it, while the player holds the trigger of his rifle; each
// 0.02 s frame carries one physics step. Target: a frame in 0.5 ms or less on one core.
//   soldiersInRange 0: the level as it starts, its soldiers beyond their sight;
//   soldiersInRange 1: the busiest case, every soldier pulled to 18 m round the player,
//                      all of them seeing him and most shooting.
//   helicopters 5:     and five gunships flying their routes round him and firing.
// Beside it, the mission controller's own frame.

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "MissionWorld.h"
#include "game/combat/EnemyFireLevers.h"
#include "game/combat/HeliControler.h"
#include "game/mission/GamePlay.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/ai/EnemyAI.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/input/InputComponent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/math/Angles.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using missiontest::MissionWorld;
using G = game::GameConstantsLocal;

constexpr float kInRange = 18;
using engine::kRadToDeg;

// The level running, with every soldier and the player too tough to die and time to
// spare, so the frame stays the same however long it is measured.
struct HeavyMission {
  std::unique_ptr<MissionWorld> world = MissionWorld::Shipped();
  game::GamePlay* mission = nullptr;
  std::vector<kit::EnemyAI*> soldiers;

  explicit HeavyMission(bool inRange, int helicopters = 0) {
    G::SelectedMode = G::Mode::Airstrike;
    G::LevelNo = 20;
    engine::PlayerPrefs::SetInt("CutshotScene", 1);
    engine::PlayerPrefs::SetInt("SelectedVehicle", 1);  // the rifle
    world->Load();
    mission = &world->mission();
    kit::PlayerController& player = *mission->fpsPlayer;
    player.hitPoints = player.maxHitPoints = 1e9f;
    world->Frames(1);
    soldiers = world->engine().FindObjectsOfType<kit::EnemyAI>();
    for (kit::DamageReceiver* r : world->engine().FindObjectsOfType<kit::DamageReceiver>()) r->hitPoints = 1e9f;
    if (inRange) PullIn(player.transform().position());
    for (int i = 0; i < helicopters; ++i) mission->SpawnHelicopter();
    for (kit::ExplosiveProp* p : world->engine().FindObjectsOfType<kit::ExplosiveProp>()) p->hitPoints = 1e9f;
    mission->OnClickObjectivePanelOk();
    mission->timeCount = 1e9f;
    player.input->SetEnabled(false);
    world->Seconds(1);  // weapon raised, soldiers turned to him
    player.cameraController->LookAt(soldiers.front()->transform().position() + engine::Vec3{0, 1.2f, 0});
    player.input->fireHold = true;
    world->Seconds(1);
  }

  // Each soldier along his own bearing from the player, facing him.
  void PullIn(engine::Vec3 at) {
    for (kit::EnemyAI* s : soldiers) {
      engine::Transform& t = s->transform();
      engine::Vec3 away = t.position() - at;
      away.y = 0;
      away = away.Normalized() * kInRange;
      t.SetPosition({at.x + away.x, t.position().y, at.z + away.z});
      t.SetRotation(engine::Quat::AngleAxis(std::atan2(-away.x, -away.z) * kRadToDeg, engine::Vec3::Up()));
    }
  }
};

void BM_MissionFrame(benchmark::State& state) {
  HeavyMission heavy(state.range(0) != 0, static_cast<int>(state.range(1)));
  kit::Weapon* rifle = heavy.mission->playerWeapons->currentWeapon.Get();
  int shotsBefore = rifle ? rifle->shotsFired : 0;
  int burstsBefore = 0;
  for (kit::EnemyAI* s : heavy.soldiers) burstsBefore += s->burstsOpened;
  game::EnemyFireLevers::Of(heavy.world->engine()).playerHits = 0;
  for (auto _ : state) heavy.world->Frames(1);
  int bursts = 0, seeing = 0;
  for (kit::EnemyAI* s : heavy.soldiers) {
    bursts += s->burstsOpened;
    seeing += s->canSeeTarget ? 1 : 0;
  }
  state.counters["soldiers"] = static_cast<double>(heavy.soldiers.size());
  state.counters["gunships"] = static_cast<double>(heavy.world->engine().FindObjectsOfType<game::HeliControler>().size());
  state.counters["playerHits/frame"] = benchmark::Counter(game::EnemyFireLevers::Of(heavy.world->engine()).playerHits,
                                                          benchmark::Counter::kAvgIterations);
  state.counters["seeing"] = seeing;
  state.counters["running"] = heavy.mission->isEnd ? 0 : 1;
  state.counters["playerShots/frame"] =
      benchmark::Counter(rifle ? rifle->shotsFired - shotsBefore : 0, benchmark::Counter::kAvgIterations);
  state.counters["bursts/frame"] = benchmark::Counter(bursts - burstsBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MissionFrame)
    ->ArgNames({"soldiersInRange", "helicopters"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 5})
    ->Unit(benchmark::kMicrosecond);

void BM_MissionControllerUpdate(benchmark::State& state) {
  HeavyMission heavy(true);
  for (auto _ : state) heavy.mission->OnUpdate();
  state.counters["running"] = heavy.mission->isEnd ? 0 : 1;
}
BENCHMARK(BM_MissionControllerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
