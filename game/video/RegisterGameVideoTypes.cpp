/*
 * Makes AdsManager's component type known through one call to StaticType.
 */
#include "game/video/RegisterGameVideoTypes.h"

#include "game/video/AdsManager.h"

namespace game {

void RegisterGameVideoTypes() { AdsManager::StaticType(); }

}  // namespace game
