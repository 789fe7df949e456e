#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Affine.h"

namespace engine {

class ModelRenderer;

// Keeps an object (a soldier's rifle) on a node of a model (his right hand) as the
// model's clips move it. The object is placed in the scene for the model's `heldPose`
// clip at its end; that offset from the node is kept. Only where the game is drawn:
// headless, nobody sees the hand and the pose is not worked out for it.
class ModelNodeFollower : public Behaviour {
  ENGINE_COMPONENT(ModelNodeFollower)
 public:
  // Found on the parents (not this object) when empty.
  Ref<ModelRenderer> model;
  std::string node;
  std::string heldPose = "aim";

  void OnLateUpdate() override;

 private:
  bool FindOffset(ModelRenderer& renderer);

  int index_ = -1;
  bool known_ = false;
  Affine offset_;
};

}  // namespace engine
