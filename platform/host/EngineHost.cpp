#include "platform/host/EngineHost.h"

#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/LocalAnalyticsLogger.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

EngineHost::EngineHost(EngineConfig config, std::optional<std::filesystem::path> dataDir)
    : engine_(std::make_unique<Engine>(config)) {
  // Subsystems run in the order they join: physics in the fixed step, then animation
  // and particles in the frame, audio after the late updates.
  physics_ = std::make_unique<PhysicsWorld>(*engine_);
  animation_ = std::make_unique<AnimationSystem>(*engine_);
  particles_ = std::make_unique<ParticleSimulation>(*engine_);
  audio_ = std::make_unique<AudioSystem>(*engine_);
  ads_ = std::make_unique<SimulatedAdNetworks>(*engine_);
  if (dataDir) {
    analytics_ = std::make_unique<LocalAnalyticsLogger>(*dataDir);
    Analytics::Bind(analytics_.get());
  }
}

EngineHost::~EngineHost() {
  // Objects go first, while the subsystems their last hooks talk to still exist.
  engine_->DestroyAll();
  if (analytics_ && Analytics::Bound() == analytics_.get()) Analytics::Bind(nullptr);
  ads_.reset();
  audio_.reset();
  particles_.reset();
  animation_.reset();
  physics_.reset();
  engine_.reset();
}

}  // namespace engine
