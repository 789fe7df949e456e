/*
 * Registers the soldier's mind and the component that animates it.
 */
#include "kit/ai/RegisterKitAiTypes.h"

#include "kit/ai/EnemyAI.h"
#include "kit/ai/SoldierClips.h"

namespace kit {

void RegisterKitAiTypes() {
  EnemyAI::StaticType();
  SoldierClips::StaticType();
}

}  // namespace kit
