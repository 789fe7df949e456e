#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentWorld.h"
#include "app/contentcheck/ContentChecker.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/GamePlay.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"

namespace contenttest {
namespace {

using Mode = game::GameConstantsLocal::Mode;

std::string Lines(const std::vector<ContentFault>& faults) {
  std::string out;
  for (const auto& f : faults) out += f.Text() + "\n";
  return out;
}

// The shipped mission scene passes the content check: every level of every mode as
// its row of the level table and its briefing ask, the guns, the cutscenes, the calls
// of timelines and animations.
TEST(MissionScene, PassesTheContentCheck) {
  game::GameConstantsLocal::SelectedMode = Mode::Day;
  game::GameConstantsLocal::LevelNo = 2;
  ContentWorld world;
  ASSERT_EQ(world.Load(5), "");
  std::vector<ContentFault> faults = ContentChecker(world.startup().contentDir).CheckScene(world.engine(), "mission");
  EXPECT_TRUE(faults.empty()) << Lines(faults);

  // Beyond the rule the check holds every catalogue to: this one's snipers are guns 5 to 9.
  auto* gp = world.engine().FindObjectOfType<game::GamePlay>();
  ASSERT_NE(gp, nullptr);
  const auto& weapons = gp->playerWeapons->weapons;
  ASSERT_GE(gp->gunsName.size(), 10u);
  for (size_t i = 0; i < gp->gunsName.size(); ++i) EXPECT_EQ(weapons[i + 1]->sniper, i >= 5 && i <= 9) << i;
}

}  // namespace
}  // namespace contenttest
