#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class Component;
class Engine;
class Scene;
struct TypeInfo;

// A named object of a scene: tag, layer, own active flag, one transform, components.
// Created, cloned and destroyed through the Engine, which owns it.
class SceneObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  SceneObject(Engine& engine, Scene& scene, std::string objectName);
  ~SceneObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Destroy has been asked for; the object goes at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Room for the components and children a loader is about to add, so neither list
  // grows one by one.
  void Reserve(size_t components, size_t children);
  size_t childCount() const { return transform_.childCount(); }
  SceneObject* GetChild(size_t index) const;
  // A descendant by "/"-separated path of names.
  SceneObject* Find(std::string_view path) const;
  // "Root/Child/Name" from the scene's roots.
  std::string Path() const;

  // Calls fn on this object and every descendant, parents first.
  void VisitHierarchy(const std::function<void(SceneObject&)>& fn);

 private:
  // A type that declares its own registry entry is matched by the registry, far cheaper
  // than a dynamic_cast (which compares type names across libraries); others by the cast.
  template <class T>
  static T* As(Component* c);
  static bool IsA(const Component* c, const TypeInfo& type);
  friend class Engine;
  friend class Transform;
  friend class Scene;

  void ChangeParent(SceneObject* newParent, const std::function<void()>& relink);
  size_t RootIndex() const;
  void RefreshActiveInHierarchy();
  Component* Attach(std::unique_ptr<Component> component);

  Engine& engine_;
  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the engine activates the object
  bool destroying_ = false;
  bool live_ = false;  // its scene or clone set has been activated; hooks may run
  size_t slot_ = 0;    // index in the engine's creation-order list
};

template <class T>
T* SceneObject::AddComponent() {
  return static_cast<T*>(AddComponent(T::StaticType()));
}

template <class T>
T* SceneObject::As(Component* c) {
  if constexpr (requires { typename T::EngineComponentType; }) {
    if constexpr (std::is_same_v<typename T::EngineComponentType, T>) {
      T* t = IsA(c, T::StaticType()) ? static_cast<T*>(c) : nullptr;
      assert(t == dynamic_cast<T*>(c) && "the registry's bases follow the classes'");
      return t;
    }
  }
  return dynamic_cast<T*>(c);
}

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : components_) {
    if (T* t = As<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_) {
    if (T* t = As<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::function<void(const SceneObject&)> visit = [&](const SceneObject& o) {
    if (!includeInactive && !o.activeInHierarchy_) return;
    for (T* t : o.GetComponents<T>()) out.push_back(t);
    for (Transform* child : o.transform_.children()) visit(child->gameObject());
  };
  visit(*this);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace engine
