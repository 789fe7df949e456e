/*
 * Calls StaticType on the options components; a component added here needs its own call too.
 */
#include "game/options/RegisterGameOptionsTypes.h"

#include "game/options/CaptionBar.h"
#include "game/options/PaletteColour.h"
#include "game/options/SettingsMenu.h"

namespace game {

void RegisterGameOptionsTypes() {
  CaptionBar::StaticType();
  PaletteColour::StaticType();
  SettingsMenu::StaticType();
}

}  // namespace game
