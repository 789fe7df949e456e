#include "kit/ai/RegisterKitAiTypes.h"

#include "kit/ai/EnemyAI.h"

namespace kit {

void RegisterKitAiTypes() { EnemyAI::StaticType(); }

}  // namespace kit
