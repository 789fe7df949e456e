#pragma once

#include <memory>

class btTypedConstraint;

namespace engine {

class Joint;
struct BodyEntry;

// The world's record of one enabled joint and the constraint built for it.
struct JointEntry {
  explicit JointEntry(Joint& j);
  ~JointEntry();

  Joint* joint;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyEntry* a = nullptr;  // the bodies it was built between
  BodyEntry* b = nullptr;  // nullptr: held to the world
  size_t slot = 0;
  bool inWorld = false;
};

}  // namespace engine
