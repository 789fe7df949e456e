/*
 * Registers the component types of six platform modules and then those of the game core; it adds
 * types only, while the script commands go in through RegisterSimCommands.
 */
#include "SimModules.h"

#include "game/core/GameCoreTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camerapath/CameraPathTypes.h"
#include "platform/particles/ParticlesTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/timeline/TimelineTypes.h"
#include "platform/ui/UiTypes.h"

void RegisterSimModules() {
  engine::RegisterAudioTypes();
  engine::RegisterCameraPathTypes();
  engine::RegisterParticlesTypes();
  engine::RegisterRenderTypes();
  engine::RegisterTimelineTypes();
  engine::RegisterUiTypes();
  game::RegisterGameCoreTypes();
}
