/*
 * Asks for the player's static type, which gets it registered.
 */
#include "platform/timeline/RegisterTimelineTypes.h"

#include "platform/timeline/TimelinePlayer.h"

namespace engine {

void RegisterTimelineTypes() { TimelinePlayer::StaticType(); }

}  // namespace engine
