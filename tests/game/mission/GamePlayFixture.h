#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MissionWorld.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/GamePlay.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace missiontest {

using Mode = game::GameConstantsLocal::Mode;
using G = game::GameConstantsLocal;

// A mission in the made-up mission scene, started for a mode and level. Frames are
// 0.02 s, which divides every wait of the mission.
class GamePlayTest : public ::testing::Test {
 protected:
  // The level itself (its opening cutscene already seen) unless `cutsceneSeen` is false.
  game::GamePlay& Start(Mode mode, int level, MissionLayout layout = {}, bool cutsceneSeen = true) {
    world.reset();  // one engine and store at a time
    world = std::make_unique<MissionWorld>(layout);
    G::SelectedMode = mode;
    G::LevelNo = level;
    if (cutsceneSeen) engine::PlayerPrefs::SetInt("CutshotScene", 1);
    for (auto& [key, value] : prefs) engine::PlayerPrefs::SetInt(key, value);
    world->Start();
    return world->mission();
  }
  // Start, then the objective panel confirmed: the mission runs.
  game::GamePlay& Play(Mode mode, int level, MissionLayout layout = {}) {
    Start(mode, level, layout).OnClickObjectivePanelOk();
    return world->mission();
  }
  game::GamePlay& mission() const { return world->mission(); }
  void Seconds(double s) { world->Seconds(s); }
  void Frames(int n) { world->Frames(n); }
  static int Pref(const std::string& key) { return engine::PlayerPrefs::GetInt(key); }
  static float timeScale() { return engine::Time::timeScale(); }
  // Names of the analytics events sent, oldest first.
  static std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const auto& e : engine::Analytics::Recent()) names.push_back(e.name);
    return names;
  }
  static std::optional<engine::AnalyticsEvent> LastEvent(const std::string& name) {
    std::optional<engine::AnalyticsEvent> found;
    for (const auto& e : engine::Analytics::Recent()) {
      if (e.name == name) found = e;
    }
    return found;
  }

  // Preferences written before the mission loads.
  std::vector<std::pair<std::string, int>> prefs;
  engine::LogCapture log;
  std::unique_ptr<MissionWorld> world;
};

}  // namespace missiontest
