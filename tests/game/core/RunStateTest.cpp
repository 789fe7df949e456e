/*
 * Checks the static run state in GameConstantsLocal: its starting values, its two resets and its
 * access by name through the type registry. Tests overwrite the fields with Scramble, call one
 * reset, and compare against the shared expectation helpers. Because the fields are static,
 * whatever a test changes stays until the fixture's TearDown resets it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/GameConstantsLocal.h"
#include "game/core/RegisterGameCoreTypes.h"
#include "platform/core/ReferenceResolver.h"
#include "platform/core/TypeRegistry.h"

namespace game {
namespace {

using G = GameConstantsLocal;
using Mode = G::Mode;

// The part of the state that both resets clear, kept apart so both tests can share it.
void ExpectNoTargetsOrKills() {
  EXPECT_EQ(G::enemiesToBeKilled, 0);
  EXPECT_EQ(G::helicoptersToBeDestroyed, 0);
  EXPECT_EQ(G::enemiesKilledCount, 0);
  EXPECT_EQ(G::helicopterDestroyedCount, 0);
  EXPECT_EQ(G::victomToBeKilled, 0);
  EXPECT_EQ(G::victomKilledCount, 0);
  EXPECT_FALSE(G::SecurityBreaching);
  EXPECT_FALSE(G::SecurityBreachingLevelClearedStatus);
}

void ExpectProcessStartValues() {
  EXPECT_EQ(G::LevelNo, 1);
  ExpectNoTargetsOrKills();
  EXPECT_EQ(G::maxLevels, 20);
  EXPECT_EQ(G::maxLevelsNightMode, 40);
  EXPECT_EQ(G::maxLevelsAirStrike, 20);
  EXPECT_EQ(G::MaxLevelinStoryMode, 10);
  EXPECT_FALSE(G::ApplyDamage);
  EXPECT_EQ(G::SelectedMode, Mode::Airstrike);
}

// Gives the counters, flags, level, mode and maxima values that differ from the start, so a field
// missed by a reset shows up. ApplyDamage is false here because ResetLevelCounters is expected to
// turn it on.
void Scramble() {
  G::LevelNo = 7;
  G::enemiesToBeKilled = 5;
  G::helicoptersToBeDestroyed = 3;
  G::enemiesKilledCount = 4;
  G::helicopterDestroyedCount = 2;
  G::victomToBeKilled = 2;
  G::victomKilledCount = 1;
  G::maxLevels = 1;
  G::maxLevelsNightMode = 1;
  G::maxLevelsAirStrike = 1;
  G::MaxLevelinStoryMode = 1;
  G::ApplyDamage = false;
  G::SecurityBreaching = true;
  G::SecurityBreachingLevelClearedStatus = true;
  G::SelectedMode = Mode::Night;
}

class RunStateTest : public ::testing::Test {
 protected:
  void TearDown() override { G::ResetToProcessStart(); }
};

TEST_F(RunStateTest, ResetToProcessStartRestoresTheDeclaredValues) {
  Scramble();
  G::ResetToProcessStart();
  ExpectProcessStartValues();
}

// Clears the kill targets and counts but leaves level 7, Night and the altered maximum in place.
// ApplyDamage ends up true, unlike after a process-start reset, where it is false.
TEST_F(RunStateTest, LevelCountersResetKeepsModeLevelAndMaxima) {
  Scramble();
  G::ResetLevelCounters();
  ExpectNoTargetsOrKills();
  EXPECT_TRUE(G::ApplyDamage);
  EXPECT_EQ(G::LevelNo, 7);
  EXPECT_EQ(G::SelectedMode, Mode::Night);
  EXPECT_EQ(G::maxLevels, 1);
}

// Reading a field needs a resolver for object references; the number and enum read here have none,
// so null is enough.
class NoRefs : public engine::ReferenceResolver {
 public:
  engine::SceneObject* Resolve(std::string_view) override { return nullptr; }
};

TEST_F(RunStateTest, ScriptsReachEveryFieldByNameInDeclarationOrder) {
  RegisterGameCoreTypes();
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("GameConstantsLocal");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  for (const auto& f : type->statics) names.push_back(f.name);
  // Comparing whole vectors checks order as well as names, so adding, moving or renaming a field
  // means updating this list.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "LevelNo", "enemiesToBeKilled", "helicoptersToBeDestroyed",
                       "enemiesKilledCount", "helicopterDestroyedCount", "victomToBeKilled",
                       "victomKilledCount", "maxLevels", "maxLevelsNightMode", "maxLevelsAirStrike",
                       "MaxLevelinStoryMode", "ApplyDamage", "SecurityBreaching",
                       "SecurityBreachingLevelClearedStatus", "SelectedMode"}));
  EXPECT_TRUE(type->fields.empty());

  NoRefs refs;
  // Static fields belong to no instance, hence the null object.
  type->FindStatic("LevelNo")->read(nullptr, 3, refs);
  EXPECT_EQ(G::LevelNo, 3);
  // The mode travels as its enumerator's name and not as a number, so renaming an enumerator
  // changes what scripts must supply.
  const engine::FieldInfo* mode = type->FindStatic("SelectedMode");
  EXPECT_EQ(mode->write(nullptr), "Airstrike");
  mode->read(nullptr, "ChiefRescue", refs);
  EXPECT_EQ(G::SelectedMode, Mode::ChiefRescue);
  mode->read(nullptr, "StoryMode", refs);
  EXPECT_EQ(G::SelectedMode, Mode::StoryMode);
}

}  // namespace
}  // namespace game
