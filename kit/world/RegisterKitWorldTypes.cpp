/*
 * Registers the world components by calling StaticType on each, the PlayerVolume base ahead of the
 * volumes derived from it.
 */
#include "kit/world/RegisterKitWorldTypes.h"

#include "kit/world/Footsteps.h"
#include "kit/world/Ladder.h"
#include "kit/world/PlayerVolume.h"
#include "kit/world/ReverbZone.h"
#include "kit/world/WaterZone.h"

namespace kit {

void RegisterKitWorldTypes() {
  PlayerVolume::StaticType();
  WaterZone::StaticType();
  Ladder::StaticType();
  Footsteps::StaticType();
  ReverbZone::StaticType();
}

}  // namespace kit
