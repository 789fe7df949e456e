#pragma once

#include "platform/core/Component.h"

namespace engine {

// Settings shared by a widget and everything below it: the groups on an object and its
// parents multiply their alpha and can each turn off interaction or clicks.
class UiGroup : public Component {
  ENGINE_COMPONENT(UiGroup)
 public:
  // Below false, buttons under this group ignore clicks.
  bool interactable = true;
  // Below false, widgets under this group let clicks through to what lies beneath.
  bool blocksRaycasts = true;

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);

  // The combined effect of the enabled groups on `object` and its parents.
  static float EffectiveAlpha(const SceneObject& object);
  static bool AllowsInteraction(const SceneObject& object);
  static bool AllowsRaycasts(const SceneObject& object);

 private:
  float alpha_ = 1;
};

}  // namespace engine
