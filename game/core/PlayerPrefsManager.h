#pragma once

#include <string>

#include "game/core/PrefKeys.h"
#include "game/core/PrefValue.h"
#include "platform/engine/Component.h"

namespace game {

// The second flow's typed doors to its keys:
//   PlayerPrefsManager::CashPref -= price;  int coins = PlayerPrefsManager::CashPref;
class PlayerPrefsManager : public engine::Component {
  ENGINE_COMPONENT(PlayerPrefsManager)
 public:
  static constexpr int kStartingCash = 500;

  static inline const PrefValue<int> ActivityPref{prefkeys::kActivity, 0};
  static inline const PrefValue<int> UnlockedActivityPref{prefkeys::kUnlockedLevel, 0};
  static inline const PrefValue<std::string> EnvPref{prefkeys::kCurrentEnv, ""};
  static inline const PrefValue<std::string> ModePref{prefkeys::kModePref, ""};
  static inline const PrefValue<int> CharacterPref{prefkeys::kCurrentCharacter, 0};
  static inline const PrefValue<int> CashPref{prefkeys::kCash, kStartingCash};
  static inline const PrefValue<int> CarStatus{prefkeys::kStatus, 0};
};

}  // namespace game
