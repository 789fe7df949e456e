/*
 * Registers the water zone and ladder types through their StaticType calls.
 */
#include "kit/world/KitWorldTypes.h"

#include "kit/world/Ladder.h"
#include "kit/world/WaterZone.h"

namespace kit {

void RegisterKitWorldTypes() {
  WaterZone::StaticType();
  Ladder::StaticType();
}

}  // namespace kit
