#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// The level's door to the chosen activity level ("Activity").
class SaveManager : public engine::Behaviour {
  ENGINE_COMPONENT(SaveManager)
 public:
  static SaveManager* Instance() { return _Instance.Get(); }
  static int Activity();
  static void SetActivity(int value);

  void OnCreate() override;
  void Init() {}

 private:
  static inline engine::Ref<SaveManager> _Instance;
};

}  // namespace game
