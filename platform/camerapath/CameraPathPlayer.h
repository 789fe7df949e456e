#pragma once

#include <cstdint>

#include "platform/camerapath/CameraPath.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"

namespace engine {

// Flies `camera` along `path` over a given time, in scaled time, after the frame's
// updates so it has the last word on the camera. It reaches the last point exactly when
// the time is up, then invokes `onEnd`. An empty `path` means the path on this object,
// an empty `camera` this object itself. A camera destroyed in flight ends the flight.
class CameraPathPlayer : public Behaviour {
  ENGINE_COMPONENT(CameraPathPlayer)
 public:
  Ref<CameraPath> path;
  Ref<SceneObject> camera;
  SceneEvent onEnd;

  void Play(float durationSeconds);
  // Leaves the camera where it is; no end event.
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  // 0 to 1 along the path.
  float progress() const;

  void OnLateUpdate() override;

 private:
  CameraPath* Path() const;
  void Place(float progress);
  void Finish();

  Ref<SceneObject> moving_;  // the camera this flight moves
  bool playing_ = false;
  int64_t elapsedTicks_ = 0;
  int64_t durationTicks_ = 0;
  uint64_t playFrame_ = UINT64_MAX;
};

}  // namespace engine
