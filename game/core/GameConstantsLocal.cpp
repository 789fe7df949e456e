/*
 * Exposes the shared run state by name and provides its two resets. Fields() ties the statics into
 * one tuple of references, which serves both to take a snapshot during process start and to write
 * it back later. The level reset is separate and touches only per-level values.
 */
#include "game/core/GameConstantsLocal.h"

#include <array>
#include <tuple>

#include "platform/core/TypeRegistry.h"

namespace game {

ENGINE_DEFINE_COMPONENT(GameConstantsLocal, engine::Component)

void GameConstantsLocal::Reflect(engine::TypeBuilder<GameConstantsLocal>& t) {
  t.Static("LevelNo", &LevelNo)
      .Static("enemiesToBeKilled", &enemiesToBeKilled)
      .Static("helicoptersToBeDestroyed", &helicoptersToBeDestroyed)
      .Static("enemiesKilledCount", &enemiesKilledCount)
      .Static("helicopterDestroyedCount", &helicopterDestroyedCount)
      .Static("victomToBeKilled", &victomToBeKilled)
      .Static("victomKilledCount", &victomKilledCount)
      .Static("maxLevels", &maxLevels)
      .Static("maxLevelsNightMode", &maxLevelsNightMode)
      .Static("maxLevelsAirStrike", &maxLevelsAirStrike)
      .Static("MaxLevelinStoryMode", &MaxLevelinStoryMode)
      .Static("ApplyDamage", &ApplyDamage)
      .Static("SecurityBreaching", &SecurityBreaching)
      .Static("SecurityBreachingLevelClearedStatus", &SecurityBreachingLevelClearedStatus)
      .Static("SelectedMode", &SelectedMode);
}

namespace {

using G = GameConstantsLocal;

// A static left out of this tuple would be neither captured nor restored.
auto Fields() {
  return std::tie(G::LevelNo, G::enemiesToBeKilled, G::helicoptersToBeDestroyed,
                  G::enemiesKilledCount, G::helicopterDestroyedCount, G::victomToBeKilled,
                  G::victomKilledCount, G::maxLevels, G::maxLevelsNightMode, G::maxLevelsAirStrike,
                  G::MaxLevelinStoryMode, G::ApplyDamage, G::SecurityBreaching,
                  G::SecurityBreachingLevelClearedStatus, G::SelectedMode);
}

// Turns the references into values. Storing Fields() directly would keep references, and the
// snapshot would follow every later change.
template <class... T>
std::tuple<T...> Copy(const std::tuple<T&...>& fields) {
  return fields;
}

// Taken while the process starts, so the declarations stay the one home of the values.
const auto kAtProcessStart = Copy(Fields());

}  // namespace

// Assigning to the tuple of references writes through to each static, so LevelNo returns to 1 and
// SelectedMode to Airstrike.
void GameConstantsLocal::ResetToProcessStart() { Fields() = kAtProcessStart; }

// LevelNo, SelectedMode and the level limits stay as they are, because they describe the chosen
// run and not its progress.
void GameConstantsLocal::ResetLevelCounters() {
  enemiesKilledCount = 0;
  victomKilledCount = 0;
  enemiesToBeKilled = 0;
  helicopterDestroyedCount = 0;
  helicoptersToBeDestroyed = 0;
  victomToBeKilled = 0;
  // Differs from the process-start value, which is false.
  ApplyDamage = true;
  SecurityBreaching = false;
  SecurityBreachingLevelClearedStatus = false;
}

}  // namespace game

namespace {

using Mode = game::GameConstantsLocal::Mode;

// The size is written out, so a new mode needs both an entry and a higher count.
constexpr std::array<std::pair<std::string_view, int>, 6> kModeNames = {{
    {"Day", static_cast<int>(Mode::Day)},
    {"Night", static_cast<int>(Mode::Night)},
    {"ChiefRescue", static_cast<int>(Mode::ChiefRescue)},
    {"CommandoNight", static_cast<int>(Mode::CommandoNight)},
    {"Airstrike", static_cast<int>(Mode::Airstrike)},
    {"StoryMode", static_cast<int>(Mode::StoryMode)},
}};

}  // namespace

// The span points into static storage and stays valid for callers to keep.
std::span<const std::pair<std::string_view, int>> engine::EnumNames<Mode>::Get() {
  return kModeNames;
}
