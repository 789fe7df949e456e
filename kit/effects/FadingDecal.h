#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kit {

// A mark (a bullet hole) that stays for a while, fades out and goes: its holder, the
// pooled object that carries it, is put back inactive where it came from. The holder
// may be hung on the object that was hit meanwhile; the mark is its child again at the end.
class FadingDecal : public engine::Behaviour {
  ENGINE_COMPONENT(FadingDecal)
 public:
  engine::Ref<engine::SceneObject> holder;
  engine::Ref<engine::SceneObject> mark;  // this object when empty
  float visibleTime = 10;                 // seconds at full strength, scaled time
  float fadeTime = 2;

  // Starts the mark over at full strength; the holder's current parent is where it
  // goes back to.
  void InitializeDecal();
  // 1 while showing, falling to 0 over the fade.
  float alpha() const { return alpha_; }

  void OnUpdate() override;

 protected:
  void OnEnable() override;

 private:
  void SetAlpha(float alpha);
  void Finish();

  engine::Ref<engine::SceneObject> home_;
  double startTime_ = 0;
  float alpha_ = 1;
};

}  // namespace kit
