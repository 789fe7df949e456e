// One mission frame on a heavy level: 40 soldiers within sight of the player, most of
// them shooting at him, while he holds the trigger of his rifle; the mission loop runs
// (clock, health bar, counters, the win and loss tests, the damage indicator), with
// the kit and physics behind it. Each 0.02 s frame carries one physics step. Target: a
// frame in 0.5 ms or less on one core. Beside it, the mission controller's own frame.

#include <vector>

#include <benchmark/benchmark.h>

#include "MissionWorld.h"
#include "game/mission/GamePlay.h"
#include "kit/ai/EnemyAI.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/input/InputComponent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using missiontest::MissionWorld;
using Mode = game::GameConstantsLocal::Mode;

constexpr int kSoldiers = 40;
// Inside a soldier's shooting range of 30 m.
constexpr float kEnemyDistance = 15;

// Day level 2 with every soldier and the player too tough to die, and time to spare.
struct HeavyMission {
  MissionWorld world{{.soldiers = kSoldiers, .victims = 0, .lateHelicopters = 0, .enemyDistance = kEnemyDistance}};
  game::GamePlay* mission = nullptr;

  HeavyMission() {
    game::GameConstantsLocal::SelectedMode = Mode::Day;
    game::GameConstantsLocal::LevelNo = 2;
    engine::PlayerPrefs::SetInt("CutshotScene", 1);
    engine::PlayerPrefs::SetInt("SelectedVehicle", 1);  // the rifle
    world.Load();
    mission = &world.mission();
    kit::PlayerController& player = *mission->fpsPlayer;
    player.hitPoints = player.maxHitPoints = 1e9f;
    world.Frames(1);
    for (kit::DamageReceiver* r : world.engine().FindObjectsOfType<kit::DamageReceiver>()) r->hitPoints = 1e9f;
    mission->OnClickObjectivePanelOk();
    mission->timeCount = 1e9f;
    player.input->SetEnabled(false);
    world.Seconds(1);  // weapon raised, soldiers turned to him
    player.cameraController->LookAt(world.engine().FindObjectsOfType<kit::EnemyAI>().front()->transform().position() +
                                    engine::Vec3{0, 1.2f, 0});
    player.input->fireHold = true;
    world.Seconds(1);
  }
};

void BM_MissionFrame(benchmark::State& state) {
  HeavyMission heavy;
  kit::Weapon* rifle = heavy.mission->playerWeapons->currentWeapon.Get();
  std::vector<kit::EnemyAI*> soldiers = heavy.world.engine().FindObjectsOfType<kit::EnemyAI>();
  int shotsBefore = rifle ? rifle->shotsFired : 0;
  int burstsBefore = 0;
  for (kit::EnemyAI* s : soldiers) burstsBefore += s->burstsOpened;
  for (auto _ : state) heavy.world.Frames(1);
  int bursts = 0;
  for (kit::EnemyAI* s : soldiers) bursts += s->burstsOpened;
  state.counters["soldiers"] = static_cast<double>(soldiers.size());
  state.counters["running"] = heavy.mission->isEnd ? 0 : 1;
  state.counters["playerShots/frame"] =
      benchmark::Counter(rifle ? rifle->shotsFired - shotsBefore : 0, benchmark::Counter::kAvgIterations);
  state.counters["bursts/frame"] = benchmark::Counter(bursts - burstsBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

void BM_MissionControllerUpdate(benchmark::State& state) {
  HeavyMission heavy;
  for (auto _ : state) heavy.mission->OnUpdate();
  state.counters["running"] = heavy.mission->isEnd ? 0 : 1;
}
BENCHMARK(BM_MissionControllerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
