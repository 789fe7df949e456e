/*
 * Moves an object along a camera path over a set time, counted in clock ticks. Play fixes the
 * object and duration, OnLateUpdate adds time and calls Place, and Finish puts it at the end and
 * invokes onEnd.
 */
#include "platform/camerapath/CameraPathPlayer.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(CameraPathPlayer, Behaviour)

void CameraPathPlayer::Reflect(TypeBuilder<CameraPathPlayer>& t) {
  t.Field("path", &CameraPathPlayer::path).Field("camera", &CameraPathPlayer::camera).Field("onEnd", &CameraPathPlayer::onEnd);
  t.Op("Play", &CameraPathPlayer::Play).Op("Stop", &CameraPathPlayer::Stop);
}

CameraPath* CameraPathPlayer::Path() const { return path ? path.Get() : GetComponent<CameraPath>(); }

float CameraPathPlayer::progress() const {
  // Without a duration there is nothing to divide by.
  if (durationTicks_ <= 0) return playing_ ? 0.0f : 1.0f;
  return std::clamp(static_cast<float>(static_cast<double>(elapsedTicks_) / static_cast<double>(durationTicks_)), 0.0f,
                    1.0f);
}

void CameraPathPlayer::Play(float durationSeconds) {
  CameraPath* p = Path();
  if (!p || p->points.empty()) {
    Log::Warning("CameraPathPlayer on " + gameObject().Path() + " has no path to play");
    return;
  }
  // Chosen once here, so changing camera during play has no effect until the next Play.
  moving_ = camera ? camera.Get() : &gameObject();
  playing_ = true;
  elapsedTicks_ = 0;
  durationTicks_ = Clock::ToTicks(std::max(0.0f, durationSeconds));
  playFrame_ = gameObject().engine().clock().frameCount();
  if (durationTicks_ == 0) {
    Finish();
    return;
  }
  Place(0);
}

void CameraPathPlayer::OnLateUpdate() {
  if (!playing_) return;
  // The frame that called Play adds no time, so the move starts at its first point.
  if (gameObject().engine().clock().frameCount() != playFrame_) elapsedTicks_ += gameObject().engine().clock().deltaTicks();
  if (elapsedTicks_ >= durationTicks_) {
    Finish();
    return;
  }
  Place(progress());
}

void CameraPathPlayer::Place(float at) {
  CameraPath* p = Path();
  if (!p || p->points.empty() || !moving_) {
    // A lost path or object ends the play without onEnd.
    playing_ = false;
    return;
  }
  Transform& t = moving_->transform();
  t.SetPosition(p->PositionAt(at));
  t.SetRotation(p->RotationAt(at));
}

void CameraPathPlayer::Finish() {
  elapsedTicks_ = durationTicks_;
  Place(1);
  if (!playing_) return;  // the path or camera went away
  // Cleared before the event, so a handler may call Play again and have it last.
  playing_ = false;
  onEnd.Invoke();
}

}  // namespace engine
