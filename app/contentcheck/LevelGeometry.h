#pragma once

#include "platform/math/Vec3.h"

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

// Questions the content checks ask of a level's objects as a player would meet them.
namespace levelgeometry {

// Live once `root` is activated: every own flag from the object up to, not including, root.
bool LiveUnder(const engine::SceneObject& object, const engine::SceneObject& root);
// Part of a character (its own hit boxes), not of the level's walls.
bool OfCharacter(const engine::SceneObject& object);
// The solid box live under `level` that holds `point`, if any.
const engine::BoxCollider* SolidAround(const engine::SceneObject& level, engine::Vec3 point);

}  // namespace levelgeometry
