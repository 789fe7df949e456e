/*
 * Simulates named placements, with onFinish_ doubling as the show state: while it holds a
 * callback, a show is in progress and no placement is ready. Show() and EndShow() post the result
 * to the queue rather than calling back directly.
 */
#include "platform/ads/SimulatedVideoNetwork.h"

#include <utility>

#include "platform/ads/AdEventQueue.h"

namespace engine {

void SimulatedVideoNetwork::Initialize(const std::string& gameId, bool testMode) {
  gameId_ = gameId;
  testMode_ = testMode;
  initialized_ = true;
}

bool SimulatedVideoNetwork::IsReady(const std::string& placementId) const {
  if (!initialized_ || showing()) return false;
  if (allReady_) return true;
  auto it = ready_.find(placementId);
  return it != ready_.end() && it->second;
}

std::optional<PlacementContent> SimulatedVideoNetwork::GetPlacementContent(const std::string& placementId) const {
  if (!IsReady(placementId)) return std::nullopt;
  return PlacementContent{placementId, true};
}

void SimulatedVideoNetwork::Show(const std::string& placementId, std::function<void(ShowResult)> onFinish) {
  // An empty callback would make showing() false during a show, so a do-nothing one takes its
  // place.
  if (!onFinish) onFinish = [](ShowResult) {};
  if (!IsReady(placementId)) {
    queue_.Post([cb = std::move(onFinish)] { cb(ShowResult::Failed); });
    return;
  }
  ++shows_;
  showingPlacement_ = placementId;
  onFinish_ = std::move(onFinish);
}

bool SimulatedVideoNetwork::EndShow(ShowResult result) {
  if (!onFinish_) return false;
  queue_.Post([cb = std::move(onFinish_), result] { cb(result); });
  // Moving from a std::function leaves its state unspecified, so showing() needs this explicit
  // reset.
  onFinish_ = nullptr;
  showingPlacement_.clear();
  return true;
}

}  // namespace engine
