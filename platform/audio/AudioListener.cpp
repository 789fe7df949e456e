#include "platform/audio/AudioListener.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace engine {
namespace {
float g_volume = 1;
float g_roomReverb = 0;
}  // namespace

ENGINE_DEFINE_COMPONENT(AudioListener, Component)

// Scripts read (and may set) the volume as a static field; reading clamps what they set.
void AudioListener::Reflect(TypeBuilder<AudioListener>& t) {
  t.Static("volume", &g_volume).Static("roomReverb", &g_roomReverb);
}

namespace {
float Clamped(float v) { return std::isnan(v) ? 0 : (v < 0 ? 0 : (v > 1 ? 1 : v)); }
}  // namespace

float AudioListener::volume() { return Clamped(g_volume); }

void AudioListener::SetVolume(float volume) { g_volume = Clamped(volume); }

float AudioListener::roomReverb() { return Clamped(g_roomReverb); }

void AudioListener::SetRoomReverb(float share) { g_roomReverb = Clamped(share); }

}  // namespace engine
