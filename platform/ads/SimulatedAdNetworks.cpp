/*
 * Ties the two simulated networks to one engine: construction publishes them as extensions and
 * joins the frame updates, and destruction undoes both. Their events wait in one shared queue
 * until FrameUpdate delivers them. Whoever plays the viewer polls showing() and answers with
 * EndShowing().
 */
#include "platform/ads/SimulatedAdNetworks.h"

#include "platform/ads/AdNetworks.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {

constexpr double kFetchSeconds = 0.5;

}  // namespace

const AdNetworks* AdNetworks::Of(const Engine& engine) { return engine.extensions().Find<AdNetworks>(); }

SimulatedAdNetworks::SimulatedAdNetworks(Engine& engine) : engine_(engine) {
  // The extension is given addresses of this object's members, so the destructor must clear it
  // before they die.
  engine_.extensions().Set<AdNetworks>(AdNetworks{&sdk_, &network_});
  engine_.extensions().Set<SimulatedAdNetworks*>(this);
  engine_.AddSubsystem(this);
}

SimulatedAdNetworks::~SimulatedAdNetworks() {
  engine_.RemoveSubsystem(this);
  engine_.extensions().Clear<AdNetworks>();
  engine_.extensions().Clear<SimulatedAdNetworks*>();
}

SimulatedAdNetworks* SimulatedAdNetworks::Of(const Engine& engine) {
  SimulatedAdNetworks* const* mine = engine.extensions().Find<SimulatedAdNetworks*>();
  return mine ? *mine : nullptr;
}

void SimulatedAdNetworks::AnswerOnItsOwn(bool on) {
  // Without a value, rewarded loads stay in flight until AnswerLoad() is called.
  sdk_.AnswerLoadsAfter(on ? std::optional<double>(kFetchSeconds) : std::nullopt);
  network_.ReadyEverything(on);
}

SimulatedAdNetworks::Showing SimulatedAdNetworks::showing() const {
  if (sdk_.showing()) return Showing::Sdk;
  if (network_.showing()) return Showing::VideoNetwork;
  return Showing::None;
}

void SimulatedAdNetworks::EndShowing(bool watchedToTheEnd) {
  if (sdk_.showing()) {
    sdk_.EndVideo(watchedToTheEnd ? VideoEnding::Rewarded : VideoEnding::Closed);
  } else if (network_.showing()) {
    network_.EndShow(watchedToTheEnd ? ShowResult::Finished : ShowResult::Skipped);
  }
}

void SimulatedAdNetworks::FrameUpdate(double) {
  // The networks keep time on their own, whatever the game's time scale.
  sdk_.Tick(Clock::ToSeconds(engine_.clock().unscaledDeltaTicks()));
  // Delivered after the tick, so a load that Tick() has just answered is announced in the same
  // frame.
  queue_.Deliver();
}

}  // namespace engine
