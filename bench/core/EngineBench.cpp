#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace {

// A behaviour that does a trivial amount of work each frame, so the figure is the
// engine's own cost of reaching it.
class Spinner : public engine::Behaviour {
  ENGINE_COMPONENT(Spinner)
 public:
  int ticks = 0;
  void OnUpdate() override { ++ticks; }
};

ENGINE_DEFINE_COMPONENT(Spinner, engine::Behaviour)
void Spinner::Reflect(engine::TypeBuilder<Spinner>&) {}

// Idle behaviour: only the object count grows.
class Idle : public engine::Behaviour {
  ENGINE_COMPONENT(Idle)
};
ENGINE_DEFINE_COMPONENT(Idle, engine::Behaviour)
void Idle::Reflect(engine::TypeBuilder<Idle>&) {}

void BM_FramePerUpdatingBehaviour(benchmark::State& state) {
  engine::Engine e;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& o = e.CreateObject("o" + std::to_string(i));
    o.AddComponent<Spinner>();
  }
  e.Step(0.02);
  for (auto _ : state) e.Step(1.0 / 60);
  // Seconds per behaviour per frame (printed with an SI prefix, "6n" = 6 ns).
  state.counters["per_behaviour"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerUpdatingBehaviour)->Arg(10000);

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < state.range(0); ++i) e.CreateObject("o").AddComponent<Idle>();
  e.Step(0.02);
  for (auto _ : state) e.Step(1.0 / 60);
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
