/*
 * Registration is a side effect of calling StaticType; the references it returns are dropped.
 */
#include "platform/camerapath/RegisterCameraPathTypes.h"

#include "platform/camerapath/CameraPath.h"
#include "platform/camerapath/CameraPathPlayer.h"

namespace engine {

void RegisterCameraPathTypes() {
  CameraPath::StaticType();
  CameraPathPlayer::StaticType();
}

}  // namespace engine
