/*
 * Builds in code the player and the simple world that the kit's tests share. The player's objects
 * are created from the root down, and the references between components are then set by hand, so a
 * new link between them has to be added here too. The root is placed at the given foot point
 * before its components are added.
 */
#include "PlayerRig.h"

#include "kit/player/RegisterKitPlayerTypes.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace kittest {

PlayerRig PlayerRig::Build(engine::Engine& engine, engine::Vec3 foot) {
  PlayerRig rig;
  rig.root = &engine.CreateObject("Player");
  rig.root->tag = "Player";
  rig.root->layer = 11;
  rig.root->transform().SetPosition(foot);
  rig.input = rig.root->AddComponent<kit::InputComponent>();
  rig.controller = rig.root->AddComponent<kit::PlayerController>();
  rig.body = rig.root->AddComponent<kit::PlayerBody>();
  rig.root->AddComponent<engine::CapsuleCollider>();
  rig.root->AddComponent<engine::Rigidbody>()->isKinematic = true;
  rig.lean = &engine.CreateObject("Lean", rig.root);
  rig.lean->layer = 11;
  rig.camera = &engine.CreateObject("Main Camera", rig.lean);
  rig.camera->tag = "MainCamera";
  rig.camera->layer = 11;
  rig.camera->AddComponent<engine::Camera>();
  rig.view = rig.camera->AddComponent<kit::CameraController>();
  rig.view->playerObject = rig.root;
  rig.body->leanObject = rig.lean;
  rig.controller->input = rig.input;
  rig.controller->body = rig.body;
  rig.controller->cameraController = rig.view;
  return rig;
}

// Runs before a fixture's SetUp, so the player types are registered by the time a rig is built.
KitWorld::KitWorld() { kit::RegisterKitPlayerTypes(); }

KitWorld::~KitWorld() { engine::Input::Current().ReleaseAll(); }

// Takes the centre and full size, so a box meant to stand on the ground needs its centre half its
// height up.
engine::BoxCollider& KitWorld::Box(const std::string& name, engine::Vec3 centre, engine::Vec3 size, int layer) {
  engine::SceneObject& o = engine.CreateObject(name);
  o.transform().SetPosition(centre);
  o.layer = layer;
  auto* box = o.AddComponent<engine::BoxCollider>();
  box->size = size;
  return *box;
}

}  // namespace kittest
