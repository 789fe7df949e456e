/*
 * Registers the mission's six component types by calling StaticType on each; a new mission
 * component needs its own call here to be registered with them.
 */
#include "game/mission/RegisterGameMissionTypes.h"

#include "game/mission/GamePlay.h"
#include "game/mission/ReviveAnimationCalling.h"
#include "game/mission/TextTyper.h"
#include "game/mission/TimelineController.h"
#include "game/mission/TimelineManager.h"
#include "game/mission/Weather.h"

namespace game {

void RegisterGameMissionTypes() {
  TextTyper::StaticType();
  TimelineManager::StaticType();
  TimelineController::StaticType();
  GamePlay::StaticType();
  ReviveAnimationCalling::StaticType();
  Weather::StaticType();
}

}  // namespace game
