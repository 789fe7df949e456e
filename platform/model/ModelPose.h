#pragma once

#include <span>
#include <vector>

#include "platform/math/Affine.h"
#include "platform/model/ModelAsset.h"

namespace engine {

// A node's pose relative to its parent.
struct NodePose {
  Vec3 translation;
  Quat rotation;
  Vec3 scale = Vec3::One();
};

// A vertex moved by its joints: what a skinned mesh draws with.
struct SkinnedVertex {
  Vec3 position;
  Vec3 normal;
};

// Poses of a model's nodes: sampled from a clip, placed in the model's space, turned
// into the matrices a skin deforms its meshes with.
class ModelPose {
 public:
  // Every node's pose at `time` seconds of `clip` (the rest pose for nodes it does not
  // move, or everywhere when it is null). Times outside the keys hold the end keys.
  static void Sample(const ModelAsset& model, const ModelClip* clip, float time, std::vector<NodePose>& poses);
  // Each node in the model's space, parents first.
  static void Place(const ModelAsset& model, std::span<const NodePose> poses, std::vector<Affine>& world);
  // Each node's rotation in the model's space, parents first (scales left out).
  static void Turns(const ModelAsset& model, std::span<const NodePose> poses, std::vector<Quat>& turns);
  // A skin's joint matrices: from the bind pose to where the joints are now.
  static void JointMatrices(const ModelAsset& model, int skin, std::span<const Affine> world,
                            std::vector<Affine>& joints);
  // The mesh's vertices moved by the joint matrices, into `out` (as many as the mesh has).
  static void Skin(const ModelMesh& mesh, std::span<const Affine> joints, std::span<SkinnedVertex> out);
};

}  // namespace engine
