#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The level's countdown; its time-out fails the level once per start.
class MyTimer : public engine::Behaviour {
  ENGINE_COMPONENT(MyTimer)
 public:
  engine::Ref<engine::Text> timerText;
  int level = 0;
  std::vector<float> LevelTimes;

  void OnEnable() override;
  void OnUpdate() override;
  void SetTaskTime(float time);
  void checkTime();
  float remaining() const { return textCount; }
  // "m:s" as the label shows it.
  static std::string Format(float seconds);

 private:
  float textCount = 10;
  bool setval = false;
};

}  // namespace game
