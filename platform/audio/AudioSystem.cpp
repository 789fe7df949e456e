/*
 * Runs the audio once a frame in two passes: first every enabled source settles its playback, then
 * the mix is built and rendered if an output is set.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) { engine_.AddSubsystem(this); }

AudioSystem::~AudioSystem() { engine_.RemoveSubsystem(this); }

AudioMix AudioSystem::CurrentMix() const {
  AudioMix mix;
  for (AudioListener* l : engine_.FindObjectsOfType<AudioListener>()) {
    if (!l->enabled()) continue;
    mix.hasListener = true;
    mix.listenerPosition = l->transform().position();
    mix.listenerRotation = l->transform().rotation();
    break;
  }
  // Without a listener the sources get null and apply no distance fading.
  const Vec3* listener = mix.hasListener ? &mix.listenerPosition : nullptr;
  for (AudioSource* s : AudioSource::EnabledIn(engine_)) s->AppendVoices(mix.voices, AudioListener::volume(), listener);
  return mix;
}

void AudioSystem::LateFrameUpdate(double) {
  for (AudioSource* s : AudioSource::EnabledIn(engine_)) {
    // Settle must run for every source, so it comes first in the condition.
    if (!s->Settle() && s->destroyWhenDone()) engine_.Destroy(s->gameObject());
  }
  if (output_) output_->Render(CurrentMix());
}

}  // namespace engine
