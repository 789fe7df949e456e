#pragma once

#include <optional>

#include "platform/ads/AdEventQueue.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/ads/SimulatedVideoNetwork.h"
#include "platform/core/EngineSubsystem.h"

namespace engine {

class Engine;

// Both simulated networks of one engine: installed as its AdNetworks while alive, and
// their events delivered each frame, after the updates and sequences.
class SimulatedAdNetworks : public EngineSubsystem {
 public:
  enum class Showing { None, Sdk, VideoNetwork };

  explicit SimulatedAdNetworks(Engine& engine);
  ~SimulatedAdNetworks() override;
  SimulatedAdNetworks(const SimulatedAdNetworks&) = delete;
  SimulatedAdNetworks& operator=(const SimulatedAdNetworks&) = delete;

  static SimulatedAdNetworks* Of(const Engine& engine);

  SimulatedAdSdk& sdk() { return sdk_; }
  SimulatedVideoNetwork& videoNetwork() { return network_; }
  AdEventQueue& queue() { return queue_; }

  // As a player's device would: loads answered after a short fetch, placements ready.
  void AnswerOnItsOwn(bool on);

  Showing showing() const;
  // The viewer ends what is showing: watched to the end or left early.
  void EndShowing(bool watchedToTheEnd);

  void FrameUpdate(double deltaSeconds) override;

 private:
  Engine& engine_;
  AdEventQueue queue_;
  SimulatedAdSdk sdk_{queue_};
  SimulatedVideoNetwork network_{queue_};
};

}  // namespace engine
