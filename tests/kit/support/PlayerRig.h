#pragma once

#include <string>

#include "kit/input/InputComponent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerBody.h"
#include "kit/player/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace kittest {

// The player as the template builds it, made in code: root (controller, body, capsule,
// kinematic body, input) with its lean object carrying the main camera.
struct PlayerRig {
  engine::SceneObject* root = nullptr;
  kit::PlayerController* controller = nullptr;
  kit::PlayerBody* body = nullptr;
  kit::InputComponent* input = nullptr;
  engine::SceneObject* lean = nullptr;
  engine::SceneObject* camera = nullptr;
  kit::CameraController* view = nullptr;

  static PlayerRig Build(engine::Engine& engine, engine::Vec3 foot = {});
};

// An engine with its physics world, stepped one physics step per frame; the shared
// input is let go after each test.
class KitWorld {
 public:
  static constexpr double kFrame = 0.02;

  KitWorld();
  ~KitWorld();

  engine::Engine engine;
  engine::PhysicsWorld physics{engine};

  engine::BoxCollider& Box(const std::string& name, engine::Vec3 centre, engine::Vec3 size, int layer = 0);
  void Frames(int n) { engine.RunFrames(n, kFrame); }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
};

}  // namespace kittest
