#pragma once

#include <string>

#include "platform/core/SceneFileReader.h"

// Reads scene files through another reader and logs how long each took, for the
// start-up and load-time report (`commando --timings`).
class TimedSceneReader : public engine::SceneFileReader {
 public:
  explicit TimedSceneReader(engine::SceneFileReader& inner) : inner_(inner) {}

  void Build(const std::string& path, engine::Scene& scene, engine::Engine& engine) override;

 private:
  engine::SceneFileReader& inner_;
};
