#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace engine {
class AudioSource;
}

namespace kit {

// Steps heard from a walking body, one each `stride` metres it covers on the ground,
// so a runner's steps come quicker. The clip is the one for the surface tag under the
// feet (surfaceTags[i] → surfaceClips[i], else defaultClip); a player in water splashes.
// On the player it follows his body: nothing while airborne, quieter crouched or prone.
class Footsteps : public engine::Behaviour {
  ENGINE_COMPONENT(Footsteps)
 public:
  float stride = 1.6f;
  float runStride = 2.2f;
  // Slower than this (metres a second) the feet make no sound.
  float minSpeed = 0.5f;
  float volume = 0.6f;
  // Share of the volume left crouched or prone.
  float quietShare = 0.4f;
  // How far below the feet the ground may be and still be stood on.
  float groundDistance = 0.4f;
  int groundMask = 0;
  std::vector<std::string> surfaceTags;
  std::vector<engine::AudioClipPtr> surfaceClips;
  engine::AudioClipPtr defaultClip;
  engine::AudioClipPtr waterClip;
  // The source on this object when empty.
  engine::Ref<engine::AudioSource> audioSource;

  // State.
  int steps = 0;
  engine::AudioClipPtr lastClip;

  Footsteps();

  void OnEnable() override;
  void OnUpdate() override;

  // The clip for a surface tag under the feet.
  engine::AudioClipPtr ClipFor(const std::string& tag) const;

 private:
  // The clip of the ground under the feet now; null when nothing is stood on.
  engine::AudioClipPtr GroundClip() const;

  engine::Vec3 last_;
  float travelled_ = 0;
};

}  // namespace kit
