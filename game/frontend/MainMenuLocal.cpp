/*
 * Connects the main menu's buttons to scene loading, external pages, the global volume and
 * quitting. Reflect registers the fields and handlers by name, and OnStart brings the sound button
 * in line with the current volume before logging the visit. The sound state has no field of its
 * own: the audio listener's volume holds it, and ShowSoundSprite turns it into a picture and a
 * caption.
 */
#include "game/frontend/MainMenuLocal.h"

#include "game/core/PrefKeys.h"
#include "game/frontend/FrontendScreen.h"
#include "game/mission/OptionalWiring.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "game/core/SettingKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

ENGINE_DEFINE_COMPONENT(MainMenuLocal, engine::Behaviour)

void MainMenuLocal::Reflect(engine::TypeBuilder<MainMenuLocal>& t) {
  // The strings are the registered names, separate from the C++ identifiers, so renaming a member
  // does not change them.
  t.Field("buttonClickSound", &MainMenuLocal::buttonClickSound)
      .Field("soundOn", &MainMenuLocal::soundOn)
      .Field("SoundOff", &MainMenuLocal::SoundOff)
      .Field("soundButton", &MainMenuLocal::soundButton);
  t.Op("OnClickPlay", &MainMenuLocal::OnClickPlay)
      .Op("OnClickRate", &MainMenuLocal::OnClickRate)
      .Op("OnClickMoreGames", &MainMenuLocal::OnClickMoreGames)
      .Op("OnClickPrivacyPolicy", &MainMenuLocal::OnClickPrivacyPolicy)
      .Op("OnClickSound", &MainMenuLocal::OnClickSound)
      .Op("OnClickExit", &MainMenuLocal::OnClickExit)
      .Op("PlayButtonClick", &MainMenuLocal::PlayButtonClick);
}

void MainMenuLocal::OnStart() {
  frontend::FreeCursorAndTime();
  // Any volume other than zero counts as on.
  ShowSoundSprite(engine::AudioListener::volume() != 0);
  engine::Analytics::LogEvent("Current_Scene_MainMenu");
}

void MainMenuLocal::OnClickPlay() {
  PlayButtonClick();
  frontend::LoadSceneFromActive(1);
}

void MainMenuLocal::OnClickRate() {
  PlayButtonClick();
  // Written first: the rate panel must stay away even if no browser opens.
  engine::PlayerPrefs::SetInt(prefkeys::kClickRateUS, 1);
  engine::Application::OpenSettingUrl(settingkeys::kStorePage);
}

void MainMenuLocal::OnClickMoreGames() {
  PlayButtonClick();
  engine::Application::OpenSettingUrl(settingkeys::kDeveloperPage);
}

void MainMenuLocal::OnClickPrivacyPolicy() {
  engine::Application::OpenSettingUrl(settingkeys::kPrivacyPolicy);
}

void MainMenuLocal::OnClickSound() {
  PlayButtonClick();
  // This is the state after the click: a silent game becomes on. Switching back always gives full
  // volume, so an earlier level such as 0.5 is not restored.
  const bool on = engine::AudioListener::volume() == 0;
  engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
  ShowSoundSprite(on);
}

void MainMenuLocal::OnClickExit() {
  PlayButtonClick();
  engine::Application::Quit();
}

void MainMenuLocal::PlayButtonClick() { scene::Play(buttonClickSound); }

void MainMenuLocal::ShowSoundSprite(bool on) {
  // Without a button there is nothing to draw on, but the volume has already been changed by then.
  if (!soundButton) return;
  if (auto* image = soundButton->gameObject().GetComponent<engine::Image>()) image->sprite = on ? soundOn : SoundOff;
  // A caption under the button says it in words too, where the scene gives one.
  if (auto* caption = soundButton->gameObject().GetComponentInChildren<engine::Text>())
    caption->text = on ? "Sound On" : "Sound Off";
}

}  // namespace game
