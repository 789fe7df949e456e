/*
 * Registers the game's types by calling one registration function for each module whose header is
 * included above. The calls are grouped by layer, platform modules first, then kit, then game. It
 * keeps no state and returns nothing; what is registered lives behind the called functions.
 */
#include "app/common/GameModules.h"

#include "game/combat/GameCombatTypes.h"
#include "game/core/GameCoreTypes.h"
#include "game/frontend/GameFrontendTypes.h"
#include "game/mission/GameMissionTypes.h"
#include "game/options/GameOptionsTypes.h"
#include "game/video/GameVideoTypes.h"
#include "kit/ai/KitAiTypes.h"
#include "kit/damage/KitDamageTypes.h"
#include "kit/effects/KitEffectsTypes.h"
#include "kit/props/KitPropsTypes.h"
#include "kit/weapons/KitWeaponsTypes.h"
#include "kit/world/KitWorldTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camerapath/CameraPathTypes.h"
#include "platform/particles/ParticlesTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/timeline/TimelineTypes.h"
#include "platform/ui/UiTypes.h"

// A module needs both its include above and its call here; including the header alone registers
// nothing.
void RegisterGameModules() {
  engine::RegisterAnimationTypes();
  engine::RegisterAudioTypes();
  engine::RegisterCameraPathTypes();
  engine::RegisterParticlesTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterRenderTypes();
  engine::RegisterTimelineTypes();
  engine::RegisterUiTypes();
  kit::RegisterKitAiTypes();
  kit::RegisterKitDamageTypes();
  kit::RegisterKitEffectsTypes();
  kit::RegisterKitPropsTypes();
  kit::RegisterKitWeaponsTypes();
  kit::RegisterKitWorldTypes();
  game::RegisterGameCoreTypes();
  game::RegisterGameCombatTypes();
  game::RegisterGameMissionTypes();
  game::RegisterGameOptionsTypes();
  game::RegisterGameFrontendTypes();
  game::RegisterGameVideoTypes();
}
