#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class SaveManager;

// The level's activities, one per level index; only the chosen one is active.
class ActivityManager : public engine::Behaviour {
  ENGINE_COMPONENT(ActivityManager)
 public:
  static ActivityManager* Instance() { return _Instance.Get(); }

  engine::Ref<engine::SceneObject> Activities;
  std::vector<engine::Ref<engine::SceneObject>> Activity;

  void OnCreate() override;
  void Init();
  void NextActivity();
  void NexActivityUnlock();
  void NexActivityUnlockTo(int i);

 private:
  static inline engine::Ref<ActivityManager> _Instance;
  engine::Ref<SaveManager> saveManager;
};

}  // namespace game
