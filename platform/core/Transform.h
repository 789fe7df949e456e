#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent. The world
// pose is cached: a move marks the object and everything below it stale, and the pose
// is worked out again from the parent's the next time it is read, so a deep child
// costs one product per level only when something above it moved.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p) { SetLocalPose(p, localRotation_, localScale_); }
  void SetLocalRotation(Quat r) { SetLocalPose(localPosition_, r.Normalized(), localScale_); }
  void SetLocalScale(Vec3 s) { SetLocalPose(localPosition_, localRotation_, s); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalPose(localPosition_, Quat::Euler(degrees), localScale_); }

  Vec3 position() const { return World().position; }
  Quat rotation() const { return World().rotation; }
  Vec3 lossyScale() const { return World().scale; }
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(Vec3 p);
  void SetRotation(Quat r);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void Rotate(Vec3 eulerDegrees) { SetLocalPose(localPosition_, localRotation_ * Quat::Euler(eulerDegrees), localScale_); }
  void LookAt(Vec3 target, Vec3 up = Vec3::Up());

  Transform* parent() const { return parent_; }
  // With keepWorldPose the object stays where it is in the world; without, its local
  // pose is kept and it moves with the new parent.
  void SetParent(Transform* newParent, bool keepWorldPose = true);
  Transform* root();

  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  // A descendant by a "/"-separated path of names, or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  // Changes whenever the world pose may have changed (this object or a parent moved,
  // or it changed parent): a reader that keeps the number it saw can skip an object
  // that stayed where it was.
  uint32_t worldVersion() const { return worldVersion_; }

 private:
  friend class SceneObject;
  friend class Engine;
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
  };

  const Pose& World() const {
    if (stale_) Refresh();
    return world_;
  }
  void Refresh() const;
  // The local pose as given (no normalising), and everything below marked stale.
  void SetLocalPose(Vec3 p, Quat r, Vec3 s) {
    if (p == localPosition_ && r == localRotation_ && s == localScale_) return;
    localPosition_ = p;
    localRotation_ = r;
    localScale_ = s;
    MarkStale();
  }
  void MarkStale() {
    if (!stale_) MarkSubtreeStale();
  }
  void MarkSubtreeStale();
  void DetachFromParent();

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  // A stale object's descendants are stale too, so marking stops at the first one.
  mutable Pose world_;
  mutable bool stale_ = true;
  uint32_t worldVersion_ = 0;
};

}  // namespace engine
