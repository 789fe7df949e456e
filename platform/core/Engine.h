#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/ExtensionSlots.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/SlotList.h"

namespace engine {

class Behaviour;
class Component;
class EngineSubsystem;
struct TypeInfo;

// A type that declares its own registry entry (ENGINE_COMPONENT), as opposed to an
// interface or an unregistered subclass that inherits its parent's.
template <class T>
concept RegisteredComponent = std::is_same_v<typename T::EngineComponentType, T>;

struct EngineConfig {
  uint64_t seed = 0;
};

// Owns the objects of every loaded scene and runs the loop. One engine is current at a
// time (the game's static accessors reach it); a test makes its own.
//
// Frame order: clocks; starts of new behaviours; fixed steps (physics-step hooks, then
// subsystems); updates; sequences; subsystem frame updates; late updates; subsystem
// late updates; scene loads; destruction of what was destroyed during the frame.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  SceneManager& scenes() { return scenes_; }
  SequenceScheduler& sequences() { return scheduler_; }

  // One frame of the given real duration.
  void Step(double frameSeconds);
  void RunFrames(int count, double frameSeconds);

  // A new active object at the root of the active scene (or under parent).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A copy of original with its components' registered fields; references into the
  // copied hierarchy point into the copy. Placed under parent, or at the scene root.
  SceneObject& Clone(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& Clone(const SceneObject& original, Vec3 position, Quat rotation,
                     SceneObject* parent = nullptr);
  // Destroyed at the end of the frame, or after a delay in scaled time.
  void Destroy(SceneObject& object, double delaySeconds = 0);
  void Destroy(Component& component, double delaySeconds = 0);
  void DestroyImmediate(SceneObject& object);
  // Moves a root object to the scene that single loads never unload.
  void KeepAcrossLoads(SceneObject& object);

  // Live objects in creation (load) order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // An active object by path of names from any scene's roots ("Canvas/Panel/Label").
  SceneObject* FindObject(std::string_view path) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  // Live objects in creation order, active or not.
  std::vector<SceneObject*> AllObjects() const;

  // Tears down every scene and object with their hooks, as quitting does.
  void DestroyAll();

  void AddSubsystem(EngineSubsystem* subsystem);
  void RemoveSubsystem(EngineSubsystem* subsystem);

  // Per-engine state of the layers above; kept until the engine is gone, after every
  // object's destruction hooks have run.
  ExtensionSlots& extensions() { return extensions_; }
  const ExtensionSlots& extensions() const { return extensions_; }

  // Scene building. Objects made in a scene that is still loading (or during Clone)
  // run no hooks until the whole set is activated, so every creation hook runs before
  // any start.
  SceneObject& CreateObjectIn(Scene& scene, std::string name, SceneObject* parent);
  void ActivateScene(Scene& scene);
  // Destroys every object of the scene (hooks run only for activated ones).
  void DestroyScene(Scene& scene);

  // Called by SceneObject and Component; not for game code.
  void OnActiveChanged(SceneObject& root, bool nowActive);
  void OnComponentAdded(Component& component);
  void OnEnabledChanged(Component& component);
  void OnSequenceOwnerGone(Behaviour& behaviour);

 private:
  // The per-frame hook lists, in the order of Behaviour::hookSlots_.
  enum Hook { kPhysicsStep, kUpdate, kLateUpdate, kHookCount };
  struct DelayedDestroy {
    int64_t atTicks;
    ObjectId id;
  };

  void Activate(SceneObject& object);
  void Deactivate(SceneObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void Register(Component& c);
  // Live components of the type and the types below it, in object order and each
  // object's component order, as a walk of every object would find them.
  std::vector<Component*> ComponentsOfType(const TypeInfo& type) const;
  void RunStarts();
  void FlushDestroys();
  void DestroyNow(SceneObject& object, bool sceneTeardown = false);
  void RetireComponent(Component& c);
  void CompactLists();
  void CompactHooks();
  template <class Call>
  void RunHook(Hook hook, Call call);
  void SetHooksLive(Component& c, bool live);
  void ActivateNew(const std::vector<SceneObject*>& created);
  SceneObject& CloneImpl(const SceneObject& original, SceneObject* parent,
                         const std::optional<std::pair<Vec3, Quat>>& pose);

  EngineConfig config_;
  Engine* previous_;
  ExtensionSlots extensions_;
  Clock clock_;
  SequenceScheduler scheduler_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order; empty once gone
  size_t objectGaps_ = 0;                               // closed once a quarter of the list
  std::vector<Behaviour*> starts_;               // waiting for their first frame
  // Flagged while enabled on an active object.
  SlotList<Behaviour> hooks_[kHookCount];
  std::vector<EngineSubsystem*> subsystems_;
  std::vector<ObjectId> pendingDestroy_;
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> retiredComponents_;
  // Every component by its exact type, so a search by type does not visit every object;
  // a retired one leaves a gap at its slot at once.
  std::unordered_map<const TypeInfo*, SlotList<Component>> byType_;
  std::vector<SlotList<Component>*> retiredTypes_;  // lists with new gaps
  // The indexed types below each searched type, made again when a new type is indexed.
  mutable std::unordered_map<const TypeInfo*, std::vector<const TypeInfo*>> below_;
  mutable size_t belowFor_ = 0;
  int cloneDepth_ = 0;
  int walkingHooks_ = 0;  // inside a walk of hooks_, which must not be compacted then
  bool listsDirty_ = false;
  bool inFrame_ = false;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  if constexpr (RegisteredComponent<T>) {
    for (Component* c : ComponentsOfType(T::StaticType())) {
      T* t = static_cast<T*>(c);
      if (includeInactive || t->gameObject().activeInHierarchy()) return t;
    }
    return nullptr;
  }
  for (const auto& o : objects_) {
    if (!o || o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  if constexpr (RegisteredComponent<T>) {
    for (Component* c : ComponentsOfType(T::StaticType())) {
      T* t = static_cast<T*>(c);
      if (includeInactive || t->gameObject().activeInHierarchy()) out.push_back(t);
    }
    return out;
  }
  for (const auto& o : objects_) {
    if (!o || o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace engine
