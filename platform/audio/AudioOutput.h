#pragma once

#include "platform/audio/AudioMix.h"

namespace engine {

// A sound backend: given the audible voices once a frame, after the late updates.
// Voices whose id is gone from the mix have stopped.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Render(const AudioMix& mix) = 0;
};

}  // namespace engine
