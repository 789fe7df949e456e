/*
 * Shows or hides one panel according to the saved "POLICY" value. At start 0, which is also what
 * an absent key reads as, brings the panel up, and any other value keeps it hidden. Accept stores
 * 1, while Later leaves the store alone.
 */
#include "game/core/PrivacyPolicy.h"

#include "game/core/PrefKeys.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "game/core/SettingKeys.h"

namespace game {

ENGINE_DEFINE_COMPONENT(PrivacyPolicy, engine::Behaviour)

void PrivacyPolicy::Reflect(engine::TypeBuilder<PrivacyPolicy>& t) {
  t.Field("policyPanel", &PrivacyPolicy::policyPanel);
  t.Op("Accept", &PrivacyPolicy::Accept)
      .Op("Later", &PrivacyPolicy::Later)
      .Op("PrivacyPolicyRedirection", &PrivacyPolicy::PrivacyPolicyRedirection);
}

void PrivacyPolicy::OnStart() { ShowPanel(engine::PlayerPrefs::GetInt(prefkeys::kPolicy) == 0); }

void PrivacyPolicy::Accept() {
  ShowPanel(false);
  engine::PlayerPrefs::SetInt(prefkeys::kPolicy, 1);
}

void PrivacyPolicy::Later() { ShowPanel(false); }

void PrivacyPolicy::PrivacyPolicyRedirection() {
  engine::Application::OpenSettingUrl(settingkeys::kPrivacyPolicy);
}

void PrivacyPolicy::ShowPanel(bool shown) {
  // policyPanel is wired from outside and may be unset; Accept still saves its answer then.
  if (policyPanel) policyPanel->SetActive(shown);
}

}  // namespace game
