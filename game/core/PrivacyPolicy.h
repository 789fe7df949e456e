#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// Asks for consent to the privacy policy on every start until it is accepted once.
class PrivacyPolicy : public engine::Behaviour {
  ENGINE_COMPONENT(PrivacyPolicy)
 public:
  engine::Ref<engine::SceneObject> policyPanel;

  void OnStart() override;
  void Accept();
  // Hides the panel without answering; it comes back on the next start.
  void Later();
  void PrivacyPolicyRedirection();

 private:
  void ShowPanel(bool shown);
};

}  // namespace game
