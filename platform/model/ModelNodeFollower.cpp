/*
 * Each late update multiplies the model's world matrix, the node's current matrix and a fixed
 * offset, and writes the resulting position and rotation to the object's transform. FindOffset
 * works the offset out once, on the first update that has a renderer, from where the object sits
 * then, so it must still be in its placed position at that moment.
 */
#include "platform/model/ModelNodeFollower.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/model/ModelAsset.h"
#include "platform/model/ModelPose.h"
#include "platform/model/ModelRenderer.h"
#include "platform/system/Application.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(ModelNodeFollower, Behaviour)

void ModelNodeFollower::Reflect(TypeBuilder<ModelNodeFollower>& t) {
  t.Field("model", &ModelNodeFollower::model)
      .Field("node", &ModelNodeFollower::node)
      .Field("heldPose", &ModelNodeFollower::heldPose);
}

namespace {

Affine WorldOf(const Transform& t) { return Affine::Pose(t.position(), t.rotation(), t.lossyScale()); }

}  // namespace

bool ModelNodeFollower::FindOffset(ModelRenderer& renderer) {
  const ModelAsset* asset = renderer.asset();
  if (!asset) return false;
  index_ = asset->FindNode(node);
  if (index_ < 0) return false;
  std::vector<NodePose> poses;
  std::vector<Affine> nodes;
  // Past its end a clip holds its last keys: the pose the object was placed for.
  ModelPose::Sample(*asset, asset->FindClip(heldPose), 1e6f, poses);
  ModelPose::Place(*asset, poses, nodes);
  // With M as the model's matrix, N the node's and W the object's, this is inverse(M * N) * W, so
  // M * N * offset_ gives W back in the held pose.
  offset_ = (renderer.ModelToWorld() * nodes[static_cast<size_t>(index_)]).Inverse() * WorldOf(transform());
  return true;
}

void ModelNodeFollower::OnLateUpdate() {
  if (Application::IsHeadless()) return;
  if (!model) {
    if (Transform* parent = transform().parent()) model = parent->gameObject().GetComponentInParent<ModelRenderer>();
  }
  ModelRenderer* renderer = model.Get();
  if (!renderer) return;
  if (!known_) {
    // Set before the attempt, so a failed lookup is not retried every frame.
    known_ = true;
    if (!FindOffset(*renderer)) index_ = -1;
  }
  if (index_ < 0) return;
  const std::vector<Affine>& nodes = renderer->NodeMatrices();
  if (static_cast<size_t>(index_) >= nodes.size()) return;
  Affine world = renderer->ModelToWorld() * nodes[static_cast<size_t>(index_)] * offset_;
  // Only directions are taken from the matrix; the object's own scale is left alone.
  Vec3 forward = world.TransformVector(Vec3::Forward()), up = world.TransformVector(Vec3::Up());
  transform().SetPosition(world.position());
  transform().SetRotation(Quat::LookRotation(forward, up));
}

}  // namespace engine
