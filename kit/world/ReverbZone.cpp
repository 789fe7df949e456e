/*
 * Sets the listener's room reverb on entry and returns it to zero on leaving or when disabled with
 * the player inside.
 */
#include "kit/world/ReverbZone.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/TypeRegistry.h"

namespace kit {

ENGINE_DEFINE_COMPONENT(ReverbZone, PlayerVolume)

void ReverbZone::Reflect(engine::TypeBuilder<ReverbZone>& t) { t.Field("reverb", &ReverbZone::reverb); }

void ReverbZone::PlayerEntered() { engine::AudioListener::SetRoomReverb(reverb); }

void ReverbZone::PlayerLeft() { engine::AudioListener::SetRoomReverb(0); }

}  // namespace kit
