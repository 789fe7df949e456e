#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MissionScene.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/host/EngineHost.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "tests/platform/prefs/TempFolder.h"

namespace game {
class GamePlay;
}
namespace kit {
class DamageReceiver;
}

namespace missiontest {

// The game's engine with every subsystem, the real content and a fresh preference
// store, and a build list whose index 5 is the mission scene of MissionScene.h (the
// other screens are empty scenes). The run state starts as at process start; set the
// mode, level and preferences, then Load.
class MissionWorld {
 public:
  static constexpr double kFrame = 0.02;

  explicit MissionWorld(MissionLayout layout = {});
  // The game's own build list and mission scene (content/scenes/mission.json) instead.
  static std::unique_ptr<MissionWorld> Shipped();
  ~MissionWorld();

  // Writes the mission scene for the run state's mode and level and loads it as the
  // game does: its creation steps have run, its first frame has not.
  void Load();
  // Load and the first frame, in which the controller starts.
  void Start();

  engine::Engine& engine() { return runtime_.engine(); }
  // The live controller; throws when none is loaded.
  game::GamePlay& mission() const;
  engine::SceneObject& Object(const std::string& path);
  template <class T>
  T& Get(const std::string& path) {
    T* c = Object(path).GetComponent<T>();
    if (!c) throw std::runtime_error(path + " has no such component");
    return *c;
  }
  // Its own active flag.
  bool Shown(const std::string& path) { return Object(path).activeSelf(); }
  const std::string& Text(const std::string& path);

  void Frames(int n) { engine().RunFrames(n, kFrame); }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  // Living enemies (or victims) of the loaded scenes, killed through their damage
  // operation as the player's shots would.
  std::vector<kit::DamageReceiver*> Alive(bool victims);
  void Kill(int count, bool victims = false);

  // Changes whenever a scene is loaded in place of the active one.
  int activeSceneHandle() { return engine().scenes().GetActiveScene().handle(); }

 private:
  TempFolder folder_;
  std::unique_ptr<engine::PreferenceStore> store_;
  MissionLayout layout_;
  bool shipped_ = false;
  engine::EngineHost runtime_;
  engine::JsonSceneLoader loader_;
};

}  // namespace missiontest
