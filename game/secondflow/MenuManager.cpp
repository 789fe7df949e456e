/*
 * Runs a menu screen of the flow: it resets shared state on start, then answers button calls by
 * switching scenes, toggling an options object, granting cash or saving a slider value. Scene
 * changes and the cash label go through the flow helpers, while cash and sensitivity are kept in
 * the player preferences. Each scene reference is tested before use here or is handed to a helper.
 */
#include "game/secondflow/MenuManager.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SettingKeys.h"
#include "game/secondflow/FlowScenes.h"
#include "game/secondflow/FlowScreen.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

ENGINE_DEFINE_COMPONENT(MenuManager, engine::Behaviour)

void MenuManager::Reflect(engine::TypeBuilder<MenuManager>& t) {
  // The registered names are separate strings, so renaming a member in C++ leaves the name used by
  // the registry unchanged.
  t.Field("loading", &MenuManager::loading)
      .Field("SensitivitSlider", &MenuManager::SensitivitSlider)
      .Field("CashText", &MenuManager::CashText)
      .Field("Object", &MenuManager::Object);
  t.Op("play", &MenuManager::play)
      .Op("_Option", &MenuManager::_Option)
      .Op("_backbutton", &MenuManager::_backbutton)
      .Op("MoreCash", &MenuManager::MoreCash)
      .Op("setSensitivity", &MenuManager::setSensitivity)
      .Op("moreGames", &MenuManager::moreGames)
      .Op("rateUs", &MenuManager::rateUs);
}

void MenuManager::OnStart() {
  flow::CloseLoadingPanel();
  // Time scale is engine-wide and PanelControls::StopTime sets it to 0, so a menu entered after a
  // pause has to set it running again.
  engine::Time::SetTimeScale(1);
  flow::ShowCash(CashText);
}

void MenuManager::play() {
  if (loading) loading->SetActive(true);
  flow::Unload(flowscenes::kMainMenu);
  flow::Load(flowscenes::kCharacterSelector);
}

void MenuManager::_Option() {
  if (Object) Object->SetActive(true);
}

void MenuManager::_backbutton() {
  if (Object) Object->SetActive(false);
}

void MenuManager::MoreCash() {
  PlayerPrefsManager::AddCashPref(100);
  // The label does not follow the preference by itself here, so it is refreshed after the grant.
  flow::ShowCash(CashText);
}

void MenuManager::setSensitivity() {
  if (SensitivitSlider) engine::PlayerPrefs::SetFloat(prefkeys::kSensitivity, SensitivitSlider->value());
}

void MenuManager::moreGames() { engine::Application::OpenSettingUrl(settingkeys::kDeveloperPage); }

void MenuManager::rateUs() { engine::Application::OpenSettingUrl(settingkeys::kStorePage); }

}  // namespace game
