#pragma once

namespace engine {
class SceneObject;
}

namespace kit {

struct DamageInfo;

// A shot that lands on a level prop: a falling prop on the object drops, and then the
// first of a breakable prop, an explosive prop and a landmine takes the hit (so a mine
// hit by a shot is set off by its explosive's hit points, not by the mine).
class PropHit {
 public:
  static void Deliver(engine::SceneObject& object, const DamageInfo& hit);
};

}  // namespace kit
