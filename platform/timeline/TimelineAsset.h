#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/timeline/TimelineEnums.h"
#include "platform/timeline/TimelineSignal.h"

namespace engine {

// A timeline as data: how long it runs and the signals it fires, in time order.
// A wrap mode, when the asset has one, is handed to the player the asset is given to.
//
// File form (content/timelines/NAME.json):
//   {"duration": 12.5, "wrapMode": "None",
//    "signals": [{"time": 0, "target": "Managers/Cutscenes", "operation": "TimelineManager.isTimeLine",
//                 "argument": true}, ...]}
struct TimelineAsset {
  std::string name;
  double duration = 0;
  std::optional<TimelineWrapMode> wrapMode;
  std::vector<TimelineSignal> signals;

  // Throws TimelineError naming `where` (a file, or a scene field) and the bad entry.
  static TimelineAsset FromJson(const nlohmann::json& j, std::string name, const std::string& where);
  static TimelineAsset Load(const std::filesystem::path& file);
};

}  // namespace engine
