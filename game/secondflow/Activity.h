#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneEvent.h"

namespace game {

// One level's content. The level's own objects end it through ActivityComplete or
// ActivityFailed; its three scene events say what follows.
class Activity : public engine::Behaviour {
  ENGINE_COMPONENT(Activity)
 public:
  static constexpr int kReward = 1000;

  float OnInitDelayTimer = 0;
  engine::SceneEvent OnInit;
  engine::SceneEvent OnComplete;
  engine::SceneEvent OnFailed;

  void OnCreate() override;
  void OnEnable() override;
  void OnActivityInit();
  void ActivityCompleteAfter(float delay);
  void ActivityComplete();
  void ActivityFailed();

 private:
  engine::Sequence InitSequence();
};

}  // namespace game
