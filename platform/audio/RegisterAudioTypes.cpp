/*
 * Calls StaticType on both audio components, which is what registers them.
 */
#include "platform/audio/RegisterAudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes() {
  AudioSource::StaticType();
  AudioListener::StaticType();
}

}  // namespace engine
