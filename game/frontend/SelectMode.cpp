/*
 * Runs the mode screen. On start it reads an unlock flag for each lockable mode in its list and
 * shows either the lock or the button. A mode button stores its choice in the shared SelectedMode
 * and then loads the next scene, so the choice must be written before the load. The lock buttons
 * lead to one shared message panel instead, which the OK handler closes.
 */
#include "game/frontend/SelectMode.h"

#include <optional>
#include <string_view>

#include "game/core/GameConstantsLocal.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/FrontendScreen.h"
#include "game/mission/OptionalWiring.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace game {

using Mode = GameConstantsLocal::Mode;

ENGINE_DEFINE_COMPONENT(SelectMode, engine::Behaviour)

void SelectMode::Reflect(engine::TypeBuilder<SelectMode>& t) {
  t.Field("buttonClickSound", &SelectMode::buttonClickSound)
      .Field("nightModeBtn", &SelectMode::nightModeBtn)
      .Field("nightModeLock", &SelectMode::nightModeLock)
      .Field("infoPanel", &SelectMode::infoPanel)
      .Field("chiefRescueModeBtn", &SelectMode::chiefRescueModeBtn)
      .Field("chiefRescueModeLock", &SelectMode::chiefRescueModeLock)
      .Field("commandoNightModeBtn", &SelectMode::commandoNightModeBtn)
      .Field("commandoNightModeLock", &SelectMode::commandoNightModeLock)
      .Field("airstrikeModeBtn", &SelectMode::airstrikeModeBtn)
      .Field("airstrikeModeLock", &SelectMode::airstrikeModeLock)
      .Field("infoStatement", &SelectMode::infoStatement)
      .Field("StoryModelock", &SelectMode::StoryModelock)
      .Field("StoryModebtn", &SelectMode::StoryModebtn);
  t.Op("OnClickModeButton", &SelectMode::OnClickModeButton)
      .Op("OnClickNightModeLock", &SelectMode::OnClickNightModeLock)
      .Op("OnClickChiefRescueModeLock", &SelectMode::OnClickChiefRescueModeLock)
      .Op("OnClickCommandoNightModeLock", &SelectMode::OnClickCommandoNightModeLock)
      .Op("OnClickAirstrikeModeLock", &SelectMode::OnClickAirstrikeModeLock)
      .Op("OnClickStoryModeLock", &SelectMode::OnClickStoryModeLock)
      .Op("OnClickNightModeLockInfoOk", &SelectMode::OnClickNightModeLockInfoOk)
      .Op("OnClickBack", &SelectMode::OnClickBack)
      .Op("OnClickSelect", &SelectMode::OnClickSelect)
      .Op("PlayButtonClick", &SelectMode::PlayButtonClick);
}

// Sets lock and button to opposite states for each listed mode. Modes not in the list keep the
// state the scene gives their objects.
void SelectMode::OnStart() {
  // Points at the component's own reference fields, so the table only lives as long as this call
  // and copies no reference.
  struct Pair {
    Mode mode;
    engine::Ref<engine::SceneObject>* lock;
    engine::Ref<engine::SceneObject>* button;
  };
  const Pair pairs[] = {{Mode::Night, &nightModeLock, &nightModeBtn},
                        {Mode::ChiefRescue, &chiefRescueModeLock, &chiefRescueModeBtn},
                        {Mode::Airstrike, &airstrikeModeLock, &airstrikeModeBtn},
                        {Mode::StoryMode, &StoryModelock, &StoryModebtn}};
  for (const Pair& p : pairs) {
    const std::optional<std::string_view> key = prefkeys::ModeUnlockKey(p.mode);
    // A mode without a key counts as locked, and so does a saved value of 0, which is also what
    // GetInt gives when nothing is stored.
    const bool unlocked = key && engine::PlayerPrefs::GetInt(*key) != 0;
    scene::SetActive(*p.lock, !unlocked);
    scene::SetActive(*p.button, unlocked);
  }
}

// Buttons number the modes from 1 and the enum from 0, so button 3 stores the enum value 2. A
// number outside 1 to 6 leaves SelectedMode as it was, yet the next scene is still loaded. A
// change to the enum's order changes what the scene's buttons select.
void SelectMode::OnClickModeButton(int mode) {
  PlayButtonClick();
  if (mode >= 1 && mode <= 6) GameConstantsLocal::SelectedMode = static_cast<Mode>(mode - 1);
  OnClickSelect();
}

// Plays no click sound itself, because OnClickModeButton has already played it by the time it
// calls here.
void SelectMode::OnClickSelect() { frontend::LoadSceneFromActive(1); }

// The five lock handlers differ only in their text; the sound and the panel are left to
// ShowLockMessage.
void SelectMode::OnClickNightModeLock() {
  ShowLockMessage("You Need to Play Aerial Strike Assault First to Unlock Night Assault.");
}

void SelectMode::OnClickChiefRescueModeLock() {
  ShowLockMessage("You Need to Play Mountain assault First to Unlock Commando Rescue Mission.");
}

void SelectMode::OnClickCommandoNightModeLock() {
  ShowLockMessage("You Need to Play Commando Rescue assault First to Unlock Commando Night Assault Mission.");
}

void SelectMode::OnClickAirstrikeModeLock() {
  ShowLockMessage("You Need to Play Commando Rescue Mission First to Unlock Aerial Strike Assault.");
}

void SelectMode::OnClickStoryModeLock() {
  ShowLockMessage("You Need to Night Assault First to Unlock Winter Squad Mode.");
}

// Closes the panel for every lock message, not just the night one, since they all share infoPanel.
void SelectMode::OnClickNightModeLockInfoOk() {
  PlayButtonClick();
  scene::SetActive(infoPanel, false);
}

void SelectMode::OnClickBack() {
  PlayButtonClick();
  frontend::LoadSceneFromActive(-1);
}

void SelectMode::PlayButtonClick() { scene::Play(buttonClickSound); }

// The text is set before the panel is shown, so the panel does not open on the previous message.
void SelectMode::ShowLockMessage(const char* message) {
  PlayButtonClick();
  scene::SetText(infoStatement, message);
  scene::SetActive(infoPanel, true);
}

}  // namespace game
