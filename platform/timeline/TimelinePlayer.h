#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelineEnums.h"

namespace engine {

// Plays one timeline asset at a time in scaled time, firing each signal once as the time
// passes it. Moving the time re-arms the signals from the new time on (those before it
// count as passed), so a skip to just before the end fires the closing signals on the
// next frames. At the end the wrap mode decides: Hold stays at the end, Loop starts over
// with every signal armed again, None stops and goes back to 0.
class TimelinePlayer : public Behaviour {
  ENGINE_COMPONENT(TimelinePlayer)
 public:
  bool playOnAwake = false;
  TimelineWrapMode extrapolationMode = TimelineWrapMode::Hold;

  const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
  // Stops what plays; takes the asset's wrap mode when it has one (in scene files too,
  // so an object gives either an asset with a wrap mode or an extrapolationMode).
  void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);

  // From the current time (0 after Stop); resumes when paused; nothing when playing.
  void Play();
  void Play(std::shared_ptr<TimelineAsset> asset);
  void Stop();
  void Pause();
  void Resume();

  double time() const;
  void SetTime(double seconds);
  double duration() const { return asset_ ? asset_->duration : 0; }
  TimelineState state() const { return state_; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Arm(int64_t fromTicks);
  // Fires the armed signals up to the current time; false when a signal moved, stopped
  // or switched off the player, which then ends this frame's work.
  bool FireDue();
  void Fire(const TimelineSignal& signal);
  void Wrap();

  std::shared_ptr<TimelineAsset> asset_;
  std::vector<bool> fired_;
  int64_t timeTicks_ = 0;
  TimelineState state_ = TimelineState::Stopped;
  uint64_t playFrame_ = UINT64_MAX;
  uint64_t epoch_ = 0;  // changes whenever time, asset or state are set from outside
};

}  // namespace engine
