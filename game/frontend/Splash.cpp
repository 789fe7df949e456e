/*
 * Restores normal time scale, keeps the music object across scene loads, then loads the next scene
 * after a delay.
 */
#include "game/frontend/Splash.h"

#include "game/frontend/FrontendScreen.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "game/core/SettingKeys.h"
#include "platform/settings/Settings.h"

namespace game {

ENGINE_DEFINE_COMPONENT(Splash, engine::Behaviour)

void Splash::Reflect(engine::TypeBuilder<Splash>& t) {
  t.Field("menuSound", &Splash::menuSound).Field("time", &Splash::time);
  t.Op("Method", &Splash::Method);
}

void Splash::OnStart() {
  engine::Time::SetTimeScale(1);
  // Has to happen before the scene changes, or the music object would be unloaded with this scene.
  if (menuSound) gameObject().engine().KeepAcrossLoads(*menuSound);
  // The shipped settings (and a player's own file) say how long the splash stays.
  if (auto settings = engine::Settings::Current(); settings && settings->KindOf(settingkeys::kSplashTime))
    time = static_cast<float>(settings->GetFloat(settingkeys::kSplashTime));
  // The delay is taken from time now, so the settings value must already be in place.
  CallAfter(time, [this] { Method(); });
}

void Splash::Method() { frontend::LoadSceneFromActive(1); }

}  // namespace game
