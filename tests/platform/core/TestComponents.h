#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"

namespace enginetest {

// Records every hook it receives into a shared journal as "name:Hook".
class Recorder : public engine::Behaviour {
  ENGINE_COMPONENT(Recorder)
 public:
  static std::vector<std::string>& Journal();
  std::string label;
  int updates = 0;
  engine::Ref<engine::SceneObject> other;
  engine::Ref<Recorder> peer;
  std::vector<engine::Ref<engine::SceneObject>> targets;
  engine::SceneEvent onPoke;
  int lastArg = 0;
  engine::Vec3 createdAt;
  std::function<void()> duringUpdate;  // run after noting the update

  void Poke() { Journal().push_back(label + ":Poke"); }
  void PokeWith(int value) { lastArg = value; }

  void OnCreate() override {
    createdAt = transform().position();
    Note("Create");
  }
  void OnEnable() override { Note("Enable"); }
  void OnStart() override { Note("Start"); }
  void OnUpdate() override {
    ++updates;
    Note("Update");
    if (duringUpdate) duringUpdate();
  }
  void OnLateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("Disable"); }
  void OnDestroy() override { Note("Destroy"); }

 private:
  void Note(const char* hook) { Journal().push_back(label + ":" + hook); }
};

// No update hooks: must never be put on the engine's update lists.
class Quiet : public engine::Behaviour {
  ENGINE_COMPONENT(Quiet)
 public:
  int value = 0;
};

// A scene-wide value each scene states for itself, as a scene's look.
class SceneTint : public engine::Component {
  ENGINE_COMPONENT(SceneTint)
 public:
  static inline int tint = 0;
  static void Reset() { tint = 0; }
};

void RegisterTestTypes();

}  // namespace enginetest
