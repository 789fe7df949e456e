#pragma once

#include <stdexcept>
#include <string>

namespace engine {
class Engine;
}
struct ReplayFile;

// How a recorded level starts, one way for commando-sim's record and replay and for the
// window's --record, so that a session recorded in one replays in the other: the
// mission with its mode and level chosen (its briefing confirmed after the first frame),
// or the activity level (or the free level) with the preference "Activity" set to the
// level − 1.
class ReplayStart {
 public:
  // The scene a mode plays in, or "" for a mode that does not exist.
  static std::string SceneOf(const std::string& mode);
  // Before the first frame: the run state and the scene. Throws ReplayStartError for a
  // mode that does not exist or a scene that does not load.
  static void Load(engine::Engine& engine, const ReplayFile& file);
  // After the first frame: the mission's briefing confirmed, as its OK button does, when
  // it is shown.
  static void Confirm(engine::Engine& engine, const ReplayFile& file);
};

class ReplayStartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
