// The whole of a mission rather than its first frame: Airstrike level 20 played for
// 60 s headless at the 0.02 s step, its soldiers killed one by one through the first
// 45 s (a shot at the torso, so each falls as a ragdoll pushed by the bullet) and every
// gunship brought down 2 s after it takes off. The player cannot die and the clock does
// not run out. Targets: the run at 1,000x real time or more, no frame above 0.5 ms.
//   BM_MissionRun: the 60 s, as times real time, with its slowest and mean frame (the
//                  frames' own time: the script's looking about is left out);
//   BM_MissionFrameAt/T: one frame of that mission T seconds in, the script held;
//   BM_SoldiersInRange/N: one frame with N soldiers 18 m round the player, all seeing
//                         him (36 is the level's 18 and as many copies);
//   BM_MissionSceneLoad: loading the shipped mission scene with every mode's levels, as
//                        a level's start does.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "MissionWorld.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/GamePlay.h"
#include "kit/ai/EnemyAI.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/HitLocationReceiver.h"
#include "kit/input/InputComponent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "kit/props/ExplosiveProp.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using missiontest::MissionWorld;
using G = game::GameConstantsLocal;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = MissionWorld::kFrame;
constexpr double kRunSeconds = 60;
constexpr double kKillsEnd = 45;
constexpr double kGunshipLife = 2;
constexpr float kInRange = 18;
constexpr float kRadToDeg = 57.2957795f;

// This thread's processor time: on a shared machine, what the frame itself cost.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Airstrike 20 loaded, its objective confirmed, the player unkillable with time to spare.
struct Airstrike20 {
  std::unique_ptr<MissionWorld> world = MissionWorld::Shipped();
  game::GamePlay* mission = nullptr;
  kit::PlayerController* player = nullptr;

  Airstrike20() {
    G::SelectedMode = G::Mode::Airstrike;
    G::LevelNo = 20;
    engine::PlayerPrefs::SetInt("CutshotScene", 1);
    engine::PlayerPrefs::SetInt("SelectedVehicle", 1);  // the rifle
    world->Load();
    mission = &world->mission();
    player = mission->fpsPlayer.Get();
    player->hitPoints = player->maxHitPoints = 1e9f;
    world->Frames(1);
    mission->OnClickObjectivePanelOk();
    mission->timeCount = 1e9f;
    player->input->SetEnabled(false);
  }
};

// The mission above, advanced by its script a frame at a time.
class ScriptedMission : public Airstrike20 {
 public:
  ScriptedMission() {
    for (kit::DamageReceiver* r : world->engine().FindObjectsOfType<kit::DamageReceiver>()) {
      if (!r->dead) targets_.push_back(r);
    }
  }

  double time() const { return frame_ * kFrame; }
  int kills() const { return kills_; }
  // The level-cleared panel is up: the frame that raised it wrote the saved progress.
  bool cleared() const {
    engine::SceneObject* panel = mission->levelClearedPanel.Get();
    return panel && panel->activeSelf();
  }

  struct FrameTime {
    double wall = 0, cpu = 0;  // seconds
  };
  // The script's moves, then one frame, timed.
  FrameTime Step() {
    ++frame_;
    double t = time();
    size_t due = std::min(targets_.size(), static_cast<size_t>(t / kKillsEnd * static_cast<double>(targets_.size())));
    while (static_cast<size_t>(kills_) < due) Shoot(*targets_[static_cast<size_t>(kills_++)]);
    if (frame_ % kLookForGunshipsEvery == 0) LookForGunships(t);
    // Each clock read outside the other's span: the processor clock is a system call.
    double cpuStart = ThreadSeconds();
    Clock::time_point start = Clock::now();
    world->Frames(1);
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return {wall, ThreadSeconds() - cpuStart};
  }

  void RunTo(double seconds) {
    while (time() + kFrame / 2 < seconds) Step();
  }

 private:
  static constexpr int kLookForGunshipsEvery = 10;

  void LookForGunships(double t) {
    for (kit::ExplosiveProp* prop : world->engine().FindObjectsOfType<kit::ExplosiveProp>()) {
      if (!prop->isHelicopter || prop->detonated) continue;
      auto [it, added] = airborne_.try_emplace(prop, t);
      if (it->second >= 0 && t - it->second >= kGunshipLife) {
        it->second = -1;  // hit once; it detonates after its delay
        prop->TakeDamage(prop->hitPoints + 1);
      }
    }
  }

  // From where the player stands, at the torso, as his rifle would.
  void Shoot(kit::DamageReceiver& r) {
    if (r.dead) return;
    kit::HitLocationReceiver* torso = nullptr;
    for (kit::HitLocationReceiver* h : r.gameObject().GetComponentsInChildren<kit::HitLocationReceiver>()) {
      if (!h->isHead) torso = torso ? torso : h;
    }
    engine::Vec3 from = player->transform().position();
    if (!torso) {
      r.TakeDamage(kit::DamageInfo{r.hitPoints + 1, {0, 0, 1}, from, nullptr, true, false});
      return;
    }
    engine::Vec3 dir = (torso->transform().position() - from).Normalized();
    torso->TakeDamage(kit::DamageInfo{r.hitPoints / torso->damageMultiplier + 1, dir, from, nullptr, true, false});
  }

  std::vector<kit::DamageReceiver*> targets_;
  std::map<kit::ExplosiveProp*, double> airborne_;
  int frame_ = 0;
  int kills_ = 0;
};

void BM_MissionRun(benchmark::State& state) {
  double slowest = 0, slowestPlay = 0, slowestPlayAt = 0, total = 0, totalCpu = 0, slowestCpu = 0;
  int frames = 0, kills = 0, gunships = 0;
  double ragdollAwake = 0;  // simulated bodies awake, summed over frames
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<ScriptedMission>();
    state.ResumeTiming();
    while (run->time() + kFrame / 2 < kRunSeconds) {
      bool clearedBefore = run->cleared();
      ScriptedMission::FrameTime f = run->Step();
      double s = f.wall;
      slowest = std::max(slowest, s);
      if (clearedBefore == run->cleared()) {
        if (s > slowestPlay) slowestPlayAt = run->time();
        slowestPlay = std::max(slowestPlay, s);
        slowestCpu = std::max(slowestCpu, f.cpu);
      }
      total += s;
      totalCpu += f.cpu;
      ++frames;
      // Outside the frame's time: what the ragdolls' waking and sleeping costs shows here.
      if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(run->world->engine())) {
        ragdollAwake += physics->Count().simulatedAwake;
      }
    }
    kills = run->kills();
    gunships = G::helicopterDestroyedCount;
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["xRealTime"] = frames ? kRunSeconds * static_cast<double>(state.iterations()) / total : 0;
  state.counters["slowestFrame_us"] = slowest * 1e6;
  // Apart from the frame that commits the win to disk (its wait is the disk's).
  state.counters["slowestPlayFrame_us"] = slowestPlay * 1e6;
  state.counters["slowestPlayFrameAt_s"] = slowestPlayAt;  // which moment of the mission, to profile it
  state.counters["meanFrame_us"] = frames ? total / frames * 1e6 : 0;
  // The same by processor time, which other programs on the machine do not inflate.
  state.counters["xRealTimeCpu"] = frames ? kRunSeconds * static_cast<double>(state.iterations()) / totalCpu : 0;
  state.counters["slowestPlayFrameCpu_us"] = slowestCpu * 1e6;
  state.counters["kills"] = kills;
  state.counters["gunshipsDown"] = gunships;
  state.counters["ragdollAwake/frame"] = frames ? ragdollAwake / frames : 0;
}
BENCHMARK(BM_MissionRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MissionSceneLoad(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = MissionWorld::Shipped();
    G::SelectedMode = G::Mode::Day;
    G::LevelNo = 2;
    engine::PlayerPrefs::SetInt("CutshotScene", 1);
    state.ResumeTiming();
    world->Load();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MissionSceneLoad)->Unit(benchmark::kMillisecond);

void BM_MissionFrameAt(benchmark::State& state) {
  ScriptedMission run;
  run.RunTo(static_cast<double>(state.range(0)));
  for (auto _ : state) run.world->Frames(1);
  state.counters["kills"] = run.kills();
  state.counters["gunshipsDown"] = G::helicopterDestroyedCount;
  if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(run.world->engine())) {
    engine::PhysicsWorld::Census c = physics->Count();
    state.counters["bodiesAwake"] = c.awake;
    state.counters["ragdollAwake"] = c.simulatedAwake;
    state.counters["parked"] = c.parked;
    state.counters["colliders"] = c.colliders;
    state.counters["bodies"] = c.bodies;
  }
}
BENCHMARK(BM_MissionFrameAt)->ArgName("seconds")->Arg(0)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

// N soldiers along their own bearings from the player, facing him; the rest switched off.
void BM_SoldiersInRange(benchmark::State& state) {
  Airstrike20 m;
  engine::Engine& e = m.world->engine();
  std::vector<kit::EnemyAI*> level = e.FindObjectsOfType<kit::EnemyAI>();
  size_t wanted = static_cast<size_t>(state.range(0));
  std::vector<kit::EnemyAI*> soldiers;
  for (size_t i = 0; i < wanted && !level.empty(); ++i) {
    kit::EnemyAI* original = level[i % level.size()];
    if (i < level.size()) {
      soldiers.push_back(original);
    } else {
      engine::SceneObject& copy = e.Clone(original->gameObject(), original->transform().parent()
                                                                      ? &original->transform().parent()->gameObject()
                                                                      : nullptr);
      soldiers.push_back(copy.GetComponent<kit::EnemyAI>());
    }
  }
  for (size_t i = wanted; i < level.size(); ++i) level[i]->gameObject().SetActive(false);
  engine::Vec3 at = m.player->transform().position();
  for (size_t i = 0; i < soldiers.size(); ++i) {
    kit::EnemyAI* s = soldiers[i];
    if (auto* r = s->GetComponent<kit::DamageReceiver>()) r->hitPoints = 1e9f;
    float angle = static_cast<float>(i) * 2.39996f;  // the golden angle spreads any count
    engine::Vec3 away{std::sin(angle) * kInRange, 0, std::cos(angle) * kInRange};
    engine::Transform& t = s->transform();
    t.SetPosition({at.x + away.x, t.position().y, at.z + away.z});
    t.SetRotation(engine::Quat::AngleAxis(std::atan2(-away.x, -away.z) * kRadToDeg, engine::Vec3::Up()));
  }
  m.world->Seconds(2);  // turned to him, first bursts out
  for (auto _ : state) m.world->Frames(1);
  int seeing = 0;
  for (kit::EnemyAI* s : soldiers) seeing += s->canSeeTarget ? 1 : 0;
  state.counters["soldiers"] = static_cast<double>(soldiers.size());
  state.counters["seeing"] = seeing;
}
BENCHMARK(BM_SoldiersInRange)
    ->ArgName("soldiers")
    ->Arg(0)
    ->Arg(6)
    ->Arg(12)
    ->Arg(18)
    ->Arg(36)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
