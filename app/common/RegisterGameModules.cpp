/*
 * Registers the component types of the modules the game uses, through one function per module.
 * GameStartup::Prepare calls it after the settings and build list are read and before the
 * catalogues are loaded. The calls follow the folders of the includes: platform modules, then kit,
 * then game. The function holds no state of its own and has no error handling, so whatever a
 * module's registration throws reaches the caller.
 */
#include "app/common/RegisterGameModules.h"

#include "game/combat/RegisterGameCombatTypes.h"
#include "game/core/RegisterGameCoreTypes.h"
#include "game/frontend/RegisterGameFrontendTypes.h"
#include "game/mission/RegisterGameMissionTypes.h"
#include "game/options/RegisterGameOptionsTypes.h"
#include "game/secondflow/RegisterGameSecondflowTypes.h"
#include "game/video/RegisterGameVideoTypes.h"
#include "kit/ai/RegisterKitAiTypes.h"
#include "kit/damage/RegisterKitDamageTypes.h"
#include "kit/effects/RegisterKitEffectsTypes.h"
#include "kit/props/RegisterKitPropsTypes.h"
#include "kit/weapons/RegisterKitWeaponsTypes.h"
#include "kit/world/RegisterKitWorldTypes.h"
#include "platform/animation/RegisterAnimationTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/camerapath/RegisterCameraPathTypes.h"
#include "platform/model/RegisterModelTypes.h"
#include "platform/particles/RegisterParticlesTypes.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/timeline/RegisterTimelineTypes.h"
#include "platform/ui/RegisterUiTypes.h"

// Adding a module takes an include above and a call in its group here. Dropping a call still
// compiles, but this function then leaves that module's types unregistered.
void RegisterGameModules() {
  engine::RegisterAnimationTypes();
  engine::RegisterAudioTypes();
  engine::RegisterCameraPathTypes();
  engine::RegisterModelTypes();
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
  game::RegisterGameSecondflowTypes();
  game::RegisterGameVideoTypes();
}
