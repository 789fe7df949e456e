#pragma once

#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Image.h"

namespace game {

// A scene loaded behind a screen's loading panel, its bar following the load. Level
// selection, the garage and the mission each have one.
class LoadingScreen {
 public:
  // A load already under way: a second tap must not load the scene twice.
  static bool Busy(const std::shared_ptr<engine::AsyncOperation>& load) { return load && !load->isDone(); }

  // Runs as a sequence of the screen that owns `load`. A scene that could not load
  // leaves the screen usable: its panel goes.
  static engine::Sequence Run(engine::Engine& engine, int sceneIndex, engine::Ref<engine::SceneObject> panel,
                              engine::Ref<engine::Image> bar, std::shared_ptr<engine::AsyncOperation>& load);
};

}  // namespace game
