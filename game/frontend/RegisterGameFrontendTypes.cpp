/*
 * Calls StaticType on six front-end component classes and drops the results, so the calls matter
 * only for the registration they cause.
 */
#include "game/frontend/RegisterGameFrontendTypes.h"

#include "game/frontend/Garage.h"
#include "game/frontend/MainMenuLocal.h"
#include "game/frontend/SelectLevel.h"
#include "game/frontend/SelectMode.h"
#include "game/frontend/Splash.h"
#include "game/frontend/Turntable.h"

namespace game {

void RegisterGameFrontendTypes() {
  Splash::StaticType();
  MainMenuLocal::StaticType();
  SelectMode::StaticType();
  SelectLevel::StaticType();
  Garage::StaticType();
  Turntable::StaticType();
}

}  // namespace game
