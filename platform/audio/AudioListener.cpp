#include "platform/audio/AudioListener.h"

#include <cmath>

#include "platform/engine/TypeRegistry.h"

namespace engine {
namespace {
float g_volume = 1;
}  // namespace

ENGINE_DEFINE_COMPONENT(AudioListener, Component)

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
  if (std::isnan(volume)) volume = 0;
  g_volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
}

}  // namespace engine
