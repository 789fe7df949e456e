/*
 * Implements the parts of a scene object that keep its active state, components and place in the
 * hierarchy consistent. Parent links live in the transform, while the scene lists only objects
 * without a parent, so ChangeParent updates both together. SetActive and ChangeParent work out
 * whether the object's effective state changes and report it to the engine, but only once the
 * object is live.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string objectName)
    : name(std::move(objectName)), engine_(engine), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::IsA(const Component* c, const TypeInfo& type) { return c && c->GetType().IsA(type); }

// Records the object's own flag and tells the engine only if the effective state changes.
// Switching on a child whose parent is inactive sets activeSelf_ and nothing more. Before the
// object is live, the flag alone is kept.
void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || destroying_) return;
  activeSelf_ = active;
  if (!live_) return;
  Transform* parent = transform_.parent();
  bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  if (active && parentActive) {
    engine_.OnActiveChanged(*this, true);
  } else if (!active && activeInHierarchy_) {
    engine_.OnActiveChanged(*this, false);
  }
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
  // A type without a factory can't be made by the registry, so callers must expect null.
  if (!type.create) return nullptr;
  return Attach(type.create());
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner is set and the component stored before the engine hears of it, so the engine
  // receives a component that is already attached.
  c->owner_ = this;
  components_.push_back(std::move(component));
  engine_.OnComponentAdded(*c);
  return c;
}

void SceneObject::Reserve(size_t components, size_t children) {
  // Counts are added to what is already there: with 2 components and a request for 3, there is
  // room for 5.
  components_.reserve(components_.size() + components);
  transform_.children_.reserve(transform_.children_.size() + children);
}

SceneObject* SceneObject::GetChild(size_t index) const {
  Transform* t = transform_.GetChild(index);
  return t ? &t->gameObject() : nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->gameObject() : nullptr;
}

std::string SceneObject::Path() const {
  std::string path = name;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

void SceneObject::VisitHierarchy(const std::function<void(SceneObject&)>& fn) {
  fn(*this);
  // Children may change while visiting; walk a copy.
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().VisitHierarchy(fn);
}

// Gives the number of roots when the object isn't one itself.
size_t SceneObject::RootIndex() const {
  auto& roots = scene_->roots_;
  return static_cast<size_t>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

// relink changes the transform's parent link; the code around it has to see the old parent before
// and the new one after. An object that loses its parent goes to the end of its scene's roots.
void SceneObject::ChangeParent(SceneObject* newParent, const std::function<void()>& relink) {
  bool wasActive = activeInHierarchy_;
  if (!transform_.parent()) {
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  }
  relink();
  if (!newParent) {
    scene_->roots_.push_back(this);
  } else if (newParent->scene_ != scene_) {
    Scene* target = newParent->scene_;
    // The whole subtree moves along, because each object stores its own scene pointer.
    VisitHierarchy([target](SceneObject& o) { o.scene_ = target; });
  }
  if (!live_) return;
  bool parentActive = newParent ? newParent->activeInHierarchy_ : true;
  // Moving an active object from an active parent to an inactive one reports false; between two
  // active parents nothing is reported.
  bool nowActive = activeSelf_ && parentActive;
  if (wasActive && !nowActive) engine_.OnActiveChanged(*this, false);
  if (!wasActive && nowActive) engine_.OnActiveChanged(*this, true);
}

}  // namespace engine
