#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace game {

// A frame counter in the screen's bottom-right corner, refreshed every updateInterval
// real seconds.
class CountGameFPS : public engine::Behaviour {
  ENGINE_COMPONENT(CountGameFPS)
 public:
  float updateInterval = 0.5f;
  float x_location = 5;
  float y_location = 5;
  double lastInterval = 0;
  double frames = 0;
  double fps = 0;

  void OnStart() override;
  void OnUpdate() override;
  void OnDrawGUI() override;
  // "FPS: " and the rate to two decimals.
  std::string Label() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
