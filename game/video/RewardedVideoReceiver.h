#pragma once

namespace game {

// A screen that the rewarded-video broker reports to: the mission controller in the
// mission scene, the garage everywhere else. The broker finds it at the moment of the
// report as the first live object whose role fits the active scene.
class RewardedVideoReceiver {
 public:
  enum class Role { Mission, Garage };

  virtual Role videoRole() const = 0;
  virtual void GiveRewardedVideoReward() = 0;
  virtual void VideoNotAvailable() = 0;
  // The second network's video was skipped before its end.
  virtual void RewardedVideoSkipped() = 0;

 protected:
  ~RewardedVideoReceiver() = default;
};

}  // namespace game
