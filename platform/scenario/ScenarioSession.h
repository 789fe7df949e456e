#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/host/EngineHost.h"
#include "platform/scenario/ScenarioSetup.h"

namespace engine {

struct FieldInfo;

// The game process a script plays: the preference store (bound to PlayerPrefs), the
// engine with the build list, and the fixed frame time the script steps it by.
class ScenarioSession {
 public:
  static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

  // Opens the store; throws StoreError when it cannot be used.
  explicit ScenarioSession(ScenarioSetup setup);
  ~ScenarioSession();
  ScenarioSession(const ScenarioSession&) = delete;
  ScenarioSession& operator=(const ScenarioSession&) = delete;

  Engine& engine() { return runtime_->engine(); }
  EngineHost& runtime() { return *runtime_; }
  PreferenceStore& store() { return *store_; }

  double frameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  void RunFrames(int64_t count);
  // Called at the start of every frame, after the input's new frame and before the
  // engine steps: where a player of the game's own (the autoplay bot) works the controls.
  void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
  // Frames of the current frame time that cover `seconds` of real time.
  int64_t FramesFor(double seconds) const;

  // Ends the game as quitting would and starts it again on the same folder: scenes torn
  // down, the store closed and reopened from disk, every registered static field back
  // to its value when the session began, the first seed again, nothing loaded.
  void Restart();

 private:
  void Start();
  void Stop();

  ScenarioSetup setup_;
  double frameSeconds_ = kDefaultFrameSeconds;
  std::function<void()> frameHook_;
  std::vector<std::pair<const FieldInfo*, nlohmann::json>> staticsAtStart_;
  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<EngineHost> runtime_;
};

}  // namespace engine
