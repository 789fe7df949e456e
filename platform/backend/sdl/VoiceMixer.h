#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioMix.h"
#include "platform/backend/sdl/RoomReverb.h"
#include "platform/system/DeviceSettings.h"

namespace engine {

// Mixes the game's audible voices into interleaved stereo at a device's rate. The game
// hands over each frame's voices; the device pulls samples in between. Voices are
// followed by id: a new one starts at its clip time, one gone from the mix stops.
// Clips without samples play their stand-in sound. Not thread-safe: the output locks.
class VoiceMixer {
 public:
  explicit VoiceMixer(int sampleRate) : rate_(sampleRate), reverb_(sampleRate) {}

  void SetMix(const AudioMix& mix);
  // The player's volumes, from the next SetMix on.
  void SetLevels(const SoundLevels& levels) { levels_ = levels; }
  // Adds `frames` stereo frames to `out`.
  void Mix(float* out, int frames);
  size_t voiceCount() const { return playing_.size(); }

 private:
  struct Playing {
    AudioClipPtr clip;  // what is heard: the voice's clip or its stand-in
    double position = 0;  // in the clip's samples
    float step = 1;       // clip samples per device frame
    float left = 1, right = 1;
    bool loop = false;
    float send = 0;  // into the reverb, mono
  };

  int rate_;
  SoundLevels levels_;
  std::unordered_map<uint64_t, Playing> playing_;
  RoomReverb reverb_;
  std::vector<float> sends_;
};

}  // namespace engine
