#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

// One sound being heard now.
struct AudioVoice {
  uint64_t id = 0;  // stays the same while the sound plays, so a backend can follow it
  AudioClipPtr clip;
  double time = 0;    // seconds into the clip
  float volume = 1;   // after the global volume and distance attenuation
  float pitch = 1;
  bool loop = false;
  float spatialBlend = 0;  // 0 plain stereo, 1 panned fully from position
  Vec3 position;
  float reverb = 0;  // share sent to the room's reverb: indoor sounds
};

// What a sound backend plays this frame.
struct AudioMix {
  std::vector<AudioVoice> voices;
  bool hasListener = false;
  Vec3 listenerPosition;
  Quat listenerRotation;
};

}  // namespace engine
