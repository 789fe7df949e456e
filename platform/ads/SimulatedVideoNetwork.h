#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ads/VideoNetwork.h"

namespace engine {

class AdEventQueue;

// A second video network of our own: placements are ready when told (or all of them,
// when it readies them on its own), a show plays until the viewer ends it, and the
// result goes through the queue to the frame thread.
class SimulatedVideoNetwork : public VideoNetwork {
 public:
  explicit SimulatedVideoNetwork(AdEventQueue& queue) : queue_(queue) {}

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placementId) const override;
  std::optional<PlacementContent> GetPlacementContent(const std::string& placementId) const override;
  void Show(const std::string& placementId, std::function<void(ShowResult)> onFinish) override;

  void SetReady(const std::string& placementId, bool ready) { ready_[placementId] = ready; }
  void ReadyEverything(bool all) { allReady_ = all; }
  // Ends the show in progress with this result; false when none is.
  bool EndShow(ShowResult result);
  bool showing() const { return static_cast<bool>(onFinish_); }
  const std::string& showingPlacement() const { return showingPlacement_; }
  int shows() const { return shows_; }

  const std::string& gameId() const { return gameId_; }
  bool initialized() const { return initialized_; }
  bool testMode() const { return testMode_; }

 private:
  AdEventQueue& queue_;
  std::map<std::string, bool> ready_;
  bool allReady_ = false;
  std::string gameId_;
  bool initialized_ = false, testMode_ = false;
  std::function<void(ShowResult)> onFinish_;
  std::string showingPlacement_;
  int shows_ = 0;
};

}  // namespace engine
