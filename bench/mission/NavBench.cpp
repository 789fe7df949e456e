// The level's navigation grid on the shipped mission scene, Airstrike level 20 loaded:
//   BM_NavGridBuild: built from the level's colliders, as at each level load;
//   BM_NavPath/across: a way from the spawn point to the far side of the base wall (A*),
//   and /open: one over open ground (a straight walk, no search).

#include <memory>

#include <benchmark/benchmark.h>

#include "MissionWorld.h"
#include "game/core/GameConstantsLocal.h"
#include "kit/nav/NavGrid.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using missiontest::MissionWorld;
using G = game::GameConstantsLocal;

std::unique_ptr<MissionWorld> Loaded() {
  G::SelectedMode = G::Mode::Airstrike;
  G::LevelNo = 20;
  auto world = MissionWorld::Shipped();
  engine::PlayerPrefs::SetInt("CutshotScene", 1);
  world->Load();
  world->Frames(1);
  return world;
}

void BM_NavGridBuild(benchmark::State& state) {
  auto world = Loaded();
  kit::NavGrid grid;
  for (auto _ : state) {
    grid = kit::NavGrid::Build(world->engine());
    benchmark::DoNotOptimize(grid);
  }
  state.counters["cells"] = static_cast<double>(grid.width()) * grid.depth();
  state.counters["walkable"] = grid.walkableCells();
}
BENCHMARK(BM_NavGridBuild)->Unit(benchmark::kMillisecond);

void BM_NavPath(benchmark::State& state) {
  auto world = Loaded();
  const kit::NavGrid* grid = kit::NavGrid::For(world->engine());
  const bool across = state.range(0) != 0;
  // From in front of the base to inside its walls, or along the open field.
  engine::Vec3 from{0, 0, -30}, to = across ? engine::Vec3{0, 0, 55} : engine::Vec3{20, 0, -20};
  size_t corners = 0;
  for (auto _ : state) {
    auto path = grid->FindPath(from, to);
    corners = path.size();
    benchmark::DoNotOptimize(path);
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavPath)->ArgName("across")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
