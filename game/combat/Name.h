#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// Switches its object `m` on when called; what it is called with does not matter.
class Name : public engine::Behaviour {
  ENGINE_COMPONENT(Name)
 public:
  engine::Ref<engine::SceneObject> m;

  void Exe(const std::string& Fname, const std::string& destination);

 private:
  // Scene calls carry one argument at most: the first name stands for both.
  void ExeNamed(const std::string& Fname) { Exe(Fname, {}); }
};

}  // namespace game
