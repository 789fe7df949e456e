#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {
class SceneObject;
}

namespace kit {

class Weapon;

// Throws a spent case out of the gun's right side at each shot: up and out, tumbling,
// falling under gravity and fading. Sits on a child at the ejection port and watches
// the weapon's shot count, as the muzzle flash does. The cases are loose objects of the
// world, so they stay behind as the player turns. Only where the game is drawn: a
// headless run makes no case.
class ShellEjector : public engine::Behaviour {
  ENGINE_COMPONENT(ShellEjector)
 public:
  // The weapon of the parent object when empty.
  engine::Ref<Weapon> weapon;
  std::string model = "models/shell.glb";
  float speed = 1.8f;     // metres a second out of the port
  float lifetime = 0.9f;  // seconds, the last third of it fading
  static constexpr int kMaxShells = 8;

  int shellsInFlight() const;

  void OnLateUpdate() override;

 protected:
  void OnDestroy() override;

 private:
  struct Shell {
    engine::Ref<engine::SceneObject> object;
    engine::Vec3 velocity;
    engine::Vec3 spinAxis;
    float age = 0;
  };
  void Eject();
  void Fly(Shell& shell, float dt);

  std::vector<Shell> shells_;
  int seenShots_ = -1;
  int ejected_ = 0;
};

}  // namespace kit
