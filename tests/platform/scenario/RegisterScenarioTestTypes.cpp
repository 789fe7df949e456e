/*
 * Gives the scenario tests a few reflected types whose fields, operations and static values
 * scripts can reach by name. Each Reflect ties those names to members.
 */
#include "RegisterScenarioTestTypes.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace scenariotest {

ENGINE_DEFINE_COMPONENT(Gauge, engine::Behaviour)
ENGINE_DEFINE_COMPONENT(Text, engine::Component)
ENGINE_DEFINE_COMPONENT(GameConstantsLocal, engine::Component)

void Gauge::Reflect(engine::TypeBuilder<Gauge>& t) {
  // The order matters: error messages list the names in it, and PathTest expects "enabled, hits,
  // speed, ".
  t.Field("hits", &Gauge::hits)
      .Field("speed", &Gauge::speed)
      .Field("label", &Gauge::label)
      .Field("mood", &Gauge::mood)
      .Field("scores", &Gauge::scores)
      .Field("panel", &Gauge::panel)
      .Field("next", &Gauge::next)
      .Field("others", &Gauge::others)
      .Field("frames", &Gauge::frames)
      .Field("gameTime", &Gauge::gameTime)
      .Field("started", &Gauge::started);
  t.Op("Add", &Gauge::Add).Op("Say", &Gauge::Say).Op("SlowDown", &Gauge::SlowDown);
}

void Gauge::Say(std::string text) { engine::Log::Info(text); }
// RunnerTest relies on this value: it expects a time scale of 0.5 and frames that count half.
void Gauge::SlowDown() { engine::Time::SetTimeScale(0.5f); }

void Text::Reflect(engine::TypeBuilder<Text>& t) { t.Field("text", &Text::text); }

void GameConstantsLocal::Reflect(engine::TypeBuilder<GameConstantsLocal>& t) {
  t.Static("LevelNo", &LevelNo).Static("slowMotion", &slowMotion).Static("SelectedMood", &SelectedMood);
}

void RegisterScenarioTestTypes() {
  // These calls are made for their effect alone; the results are dropped.
  Gauge::StaticType();
  Text::StaticType();
  GameConstantsLocal::StaticType();
}

}  // namespace scenariotest

namespace {
// The numbers must match the values of Mood. The array is static, so the span returned below stays
// valid.
constexpr std::array<std::pair<std::string_view, int>, 2> kMoods = {{{"Calm", 0}, {"Angry", 1}}};
}  // namespace

std::span<const std::pair<std::string_view, int>> engine::EnumNames<scenariotest::Mood>::Get() { return kMoods; }
