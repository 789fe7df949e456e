/*
 * Links transforms into a tree and converts poses between world and local space. World-space
 * setters turn their input into the parent's space and store it through SetLocalPose, which marks
 * the subtree stale, while readers come in through World(), which calls Refresh when needed. Code
 * that changes parent_ has to mark the object stale itself, since the local values may stay the
 * same.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace engine {

// Asking the parent for World() refreshes stale ancestors first, up to the nearest fresh one. With
// no rotation, a parent at x 10 with scale 2 puts a child at local x 1 at 12.
void Transform::Refresh() const {
  if (parent_) {
    const Pose& p = parent_->World();
    world_.position = p.position + p.rotation * Vec3::Scale(p.scale, localPosition_);
    world_.rotation = p.rotation * localRotation_;
    world_.scale = Vec3::Scale(p.scale, localScale_);
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  stale_ = false;
}

// MarkStale skips an object that is already stale, so several moves between two reads of the pose
// raise worldVersion_ once.
void Transform::MarkSubtreeStale() {
  stale_ = true;
  ++worldVersion_;
  for (Transform* child : children_) child->MarkStale();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Pose& w = World();
  return w.position + w.rotation * Vec3::Scale(w.scale, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Pose& w = World();
  Vec3 s = w.scale;
  Vec3 v = w.rotation.Inverse() * (world - w.position);
  // An axis scaled to zero has no inverse; giving 0 keeps infinities out of the local position.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPose(parent_ ? parent_->InverseTransformPoint(p) : p, localRotation_, localScale_);
}

void Transform::SetRotation(Quat r) {
  SetLocalPose(localPosition_, (parent_ ? parent_->rotation().Inverse() * r : r).Normalized(), localScale_);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 dir = target - position();
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
  // Read before relinking, because these come from the old parent's pose.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  owner_.ChangeParent(newParent ? &newParent->owner_ : nullptr, [&] {
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    MarkStale();
    if (keepWorldPose) {
      SetPosition(worldPos);
      SetRotation(worldRot);
      Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
      // World scale 6 under a parent scale of 2 gives 3; a zero parent scale leaves the value
      // undivided.
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      SetLocalPose(localPosition_, localRotation_,
                   {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
  });
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

size_t Transform::GetSiblingIndex() const {
  if (!parent_) return owner_.RootIndex();
  auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The clamp counts the list without this object: index 9 among three children becomes 2, the
  // end.
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

// Takes the first child of each name and does not go back: if two are called "a" and only the
// second holds "b", "a/b" gives nullptr. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_.name == name) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

}  // namespace engine
