#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// The second video network's show results, by the network's own numbers.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// What a placement holds once it is ready.
struct PlacementContent {
  std::string placementId;
  bool showable = false;  // an ad that can be shown (not a promotion or empty slot)
};

// What the game may ask of the second video network: placements by name, their
// readiness, and a show whose result comes back through the callback on the frame thread.
class VideoNetwork {
 public:
  virtual ~VideoNetwork() = default;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual std::optional<PlacementContent> GetPlacementContent(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId, std::function<void(ShowResult)> onFinish) = 0;
};

}  // namespace engine
