#pragma once

namespace kit {

// How a sound is heard from where it is played.
struct SoundSettings {
  float volume = 1;
  float spatialBlend = 1;  // fully positional
  float pitch = 1;
  float minDistance = 3;
  float maxDistance = 500;
};

}  // namespace kit
