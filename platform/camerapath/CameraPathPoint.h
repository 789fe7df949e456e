#pragma once

#include "platform/core/FieldListBuilder.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

// One point of a camera path, relative to the path's object. The camera faces
// `lookTarget` there when one is set, else takes `rotation`.
struct CameraPathPoint {
  Vec3 position;
  Quat rotation;
  Ref<SceneObject> lookTarget;

  static void ReflectFields(FieldListBuilder<CameraPathPoint>& f) {
    f.Field("position", &CameraPathPoint::position)
        .Field("rotation", &CameraPathPoint::rotation)
        .Field("lookTarget", &CameraPathPoint::lookTarget);
  }
};

}  // namespace engine
