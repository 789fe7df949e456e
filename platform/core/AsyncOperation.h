#pragma once

namespace engine {

// Progress of an asynchronous scene load or unload, advanced by the engine's frames.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // While false a load stops at 0.9 and waits (a loading screen can hold the switch).
  bool allowSceneActivation = true;
  // The load failed (bad file); isDone is true and nothing changed.
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace engine
