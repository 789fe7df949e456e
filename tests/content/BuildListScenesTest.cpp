#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentWorld.h"

namespace contenttest {
namespace {

TEST(BuildList, TheMainFlowTakesTheFirstSixPlaces) {
  ContentWorld world;
  const std::vector<std::string> mainFlow = {"Splash", "MainMenu", "ModeSelection", "LevelSelection", "Garage",
                                             "GamePlay"};
  const auto& list = world.startup().buildList;
  ASSERT_GE(list.size(), mainFlow.size());
  for (size_t i = 0; i < mainFlow.size(); ++i) EXPECT_EQ(list[i].name, mainFlow[i]) << "build index " << i;
}

// Each scene on its own engine, as a fresh start would load it, and a few frames of it.
TEST(BuildList, EverySceneLoadsAndRuns) {
  size_t count = ContentWorld().startup().buildList.size();
  for (size_t i = 0; i < count; ++i) {
    ContentWorld world;
    std::string error = world.Load(static_cast<int>(i));
    EXPECT_EQ(error, "") << "build index " << i << " (" << world.startup().buildList[i].name << ")";
    if (error.empty()) world.engine().RunFrames(3, 0.02);
  }
}

}  // namespace
}  // namespace contenttest
