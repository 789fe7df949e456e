/*
 * Registers the broker's component type by asking AdsManager for its StaticType.
 */
#include "game/video/GameVideoTypes.h"

#include "game/video/AdsManager.h"

namespace game {

void RegisterGameVideoTypes() { AdsManager::StaticType(); }

}  // namespace game
