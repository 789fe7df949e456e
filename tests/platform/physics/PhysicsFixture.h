/*
 * Gives physics tests a small world to build in and a component that records contacts. A test
 * makes objects through the helpers, adds bodies or probes to them, advances time with Frames and
 * then reads the probes' logs. Colliders made here have no body, so they stay put until a test
 * adds a Rigidbody.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physicstest {

// Writes every contact message it hears as "enter Name", "exit Name", "collide Name".
class ContactProbe : public engine::Behaviour {
  ENGINE_COMPONENT(ContactProbe)
 public:
  std::vector<std::string> events;
  std::vector<engine::Collision> collisions;
  // Optional; lets a test act on the other collider from inside the enter message.
  std::function<void(engine::Collider&)> onEnter;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// An engine with its physics world, stepping one physics step per frame.
class PhysicsTest : public ::testing::Test {
 protected:
  // Seconds per frame, so 50 frames make one second.
  static constexpr double kFrame = 0.02;

  engine::Engine engine;
  // Declared after the engine it is built on, so it is also destroyed before it.
  engine::PhysicsWorld physics{engine};

  engine::SceneObject& Object(const std::string& name, engine::Vec3 position, int layer = 0) {
    engine::SceneObject& o = engine.CreateObject(name);
    o.transform().SetPosition(position);
    o.layer = layer;
    return o;
  }
  // Size is the full extent, not half: a box of height 1 at y = -0.5 has its top at 0.
  engine::BoxCollider& Box(const std::string& name, engine::Vec3 position, engine::Vec3 size = {1, 1, 1},
                           int layer = 0, bool trigger = false) {
    auto* box = Object(name, position, layer).AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return *box;
  }
  engine::SphereCollider& Sphere(const std::string& name, engine::Vec3 position, float radius = 0.5f,
                                 int layer = 0) {
    auto* s = Object(name, position, layer).AddComponent<engine::SphereCollider>();
    s->radius = radius;
    return *s;
  }
  void Frames(int n) { engine.RunFrames(n, kFrame); }
};

}  // namespace physicstest
