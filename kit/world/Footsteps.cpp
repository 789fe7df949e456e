/*
 * Turns the distance an object moves into footstep sounds. Each frame OnUpdate measures the
 * horizontal move since the last one, drops moves that are no walking, and adds the rest to
 * travelled_. When a stride is full it picks the water clip or the one for the surface found by a
 * downward ray, and plays it through the audio source.
 */
#include "kit/world/Footsteps.h"

#include <algorithm>
#include <cmath>

#include "kit/core/PhysicsLayers.h"
#include "kit/player/PlayerBody.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace kit {

using engine::Vec3;

ENGINE_DEFINE_COMPONENT(Footsteps, engine::Behaviour)

void Footsteps::Reflect(engine::TypeBuilder<Footsteps>& t) {
  t.Field("stride", &Footsteps::stride)
      .Field("runStride", &Footsteps::runStride)
      .Field("minSpeed", &Footsteps::minSpeed)
      .Field("volume", &Footsteps::volume)
      .Field("quietShare", &Footsteps::quietShare)
      .Field("groundDistance", &Footsteps::groundDistance)
      .Field("groundMask", &Footsteps::groundMask)
      .Field("surfaceTags", &Footsteps::surfaceTags)
      .Field("surfaceClips", &Footsteps::surfaceClips)
      .Field("defaultClip", &Footsteps::defaultClip)
      .Field("waterClip", &Footsteps::waterClip)
      .Field("audioSource", &Footsteps::audioSource)
      .Field("steps", &Footsteps::steps);
}

// The walker's own body parts and the player's capsule are no ground to stand on.
Footsteps::Footsteps()
    : groundMask(~engine::LayerMask::Of({layers::kPlayer, layers::kPlayerSecond, layers::kCharacters})) {}

// Starts from the present place, so a move made while disabled does not count as walking.
void Footsteps::OnEnable() {
  last_ = transform().position();
  travelled_ = 0;
}

engine::AudioClipPtr Footsteps::ClipFor(const std::string& tag) const {
  // Lists of unequal length are read up to the shorter one. A matching tag with an empty clip is
  // passed over, and the default is used if no later entry fits.
  size_t n = std::min(surfaceTags.size(), surfaceClips.size());
  for (size_t i = 0; i < n; ++i) {
    if (surfaceTags[i] == tag && surfaceClips[i]) return surfaceClips[i];
  }
  return defaultClip;
}

engine::AudioClipPtr Footsteps::GroundClip() const {
  constexpr float kAbove = 0.2f;
  // The ray starts a little above the feet so that it does not begin inside the floor; with the
  // default groundDistance it is 0.6 long and reaches 0.4 below them.
  Vec3 from = transform().position() + Vec3{0, kAbove, 0};
  auto hit = engine::Physics::Raycast(from, Vec3{0, -1, 0}, kAbove + std::max(groundDistance, 0.0f), groundMask,
                                      engine::QueryTriggerInteraction::Ignore);
  if (!hit || !hit->collider) return nullptr;
  return ClipFor(hit->collider->gameObject().tag);
}

void Footsteps::OnUpdate() {
  Vec3 now = transform().position();
  float dx = now.x - last_.x, dz = now.z - last_.z;
  // Stored before any return, so a skipped jump is not measured again next frame.
  last_ = now;
  float dt = engine::Time::deltaTime();
  if (dt <= 0) return;
  float moved = std::sqrt(dx * dx + dz * dz);
  // A teleport or a respawn is no stride.
  constexpr float kFastestStride = 30;
  // The limit scales with the frame: at 0.02 seconds, a move over 0.6 metres is ignored.
  if (!std::isfinite(moved) || moved > kFastestStride * dt) return;
  if (moved / dt < minSpeed) {
    travelled_ = 0;
    return;
  }
  // Looked up only for a stride: most feet in a level stand still most frames.
  auto* body = GetComponent<PlayerBody>();
  if (body && !body->grounded && !body->inWater) {
    travelled_ = 0;
    return;
  }
  travelled_ += moved;
  float length = body && body->running ? runStride : stride;
  // Written this way round, the test also stops a zero or NaN stride before it reaches fmod.
  if (!(length > 0) || travelled_ < length) return;
  // The remainder carries over: 1.7 metres at a stride of 1.6 leaves 0.1. A frame spanning several
  // strides still gives one step.
  travelled_ = std::fmod(travelled_, length);

  engine::AudioClipPtr clip = body && body->inWater && waterClip ? waterClip : GroundClip();
  if (!clip) return;
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (!audioSource) return;
  float scale = body && (body->crouched || body->prone) ? quietShare : 1;
  audioSource->PlayOneShot(clip, volume * scale);
  lastClip = clip;
  ++steps;
}

}  // namespace kit
