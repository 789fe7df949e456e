#pragma once

#include "platform/core/Component.h"

namespace engine {

// Where the game is heard from (usually on the main camera), and the process-wide
// volume. The volume is not saved: every run starts at 1.
class AudioListener : public Component {
  ENGINE_COMPONENT(AudioListener)
 public:
  static float volume();
  // Clamped to 0..1.
  static void SetVolume(float volume);
  // How much of every sound the room round the listener sends back (0 outdoors):
  // each source is sent to the reverb at least this much. Clamped to 0..1.
  static float roomReverb();
  static void SetRoomReverb(float share);
};

}  // namespace engine
