#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vec3.h"

namespace game {

class SlowMotionBullet;

// The bullet camera's view, once the bullet has struck: it draws back from the body
// and keeps it framed, so the slow fall is watched from outside, not from inside the
// chest. Sits on the view object, a child of the bullet.
class BulletViewPullBack : public engine::Behaviour {
  ENGINE_COMPONENT(BulletViewPullBack)
 public:
  // Where the view ends up, in the bullet's frame (the bullet faces the body part).
  engine::Vec3 pulledTo{1.4f, 0.7f, -3.2f};
  // Scaled seconds the move takes (ten times as long in real time under the bullet camera).
  float seconds = 0.25f;

  void OnStart() override;
  void OnLateUpdate() override;

 private:
  SlowMotionBullet* bullet_ = nullptr;
  engine::Vec3 from_;
  float elapsed_ = 0;
};

}  // namespace game
