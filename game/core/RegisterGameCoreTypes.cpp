/*
 * Calls StaticType on each run-state and saved-progress component, which is what makes its type
 * known by name.
 */
#include "game/core/RegisterGameCoreTypes.h"

#include "game/core/GameConstantsLocal.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrivacyPolicy.h"

namespace game {

void RegisterGameCoreTypes() {
  GameConstantsLocal::StaticType();
  PlayerPrefsManager::StaticType();
  PrivacyPolicy::StaticType();
}

}  // namespace game
