/*
 * Turns key frames into skinned vertices in stages: Sample writes each node's local pose, Place
 * chains those down the tree into model-space matrices, JointMatrices joins them with the inverse
 * binds, and Skin blends the result per vertex. Turns is a side branch that chains rotations
 * alone. No state is kept between calls; the caller owns the buffers.
 */
#include "platform/model/ModelPose.h"

#include <algorithm>

namespace engine {
namespace {

Vec3 Vec3At(const std::vector<float>& v, size_t key) { return {v[key * 3], v[key * 3 + 1], v[key * 3 + 2]}; }
Quat QuatAt(const std::vector<float>& v, size_t key) {
  return Quat(v[key * 4], v[key * 4 + 1], v[key * 4 + 2], v[key * 4 + 3]).Normalized();
}

void Apply(const ModelChannel& c, float time, NodePose& pose) {
  const std::vector<float>& t = c.times;
  // The key at or before the time, and how far it is towards the next.
  size_t next = static_cast<size_t>(std::upper_bound(t.begin(), t.end(), time) - t.begin());
  // For times 0, 1, 3 and time 2, next is 2 and key is 1, so f becomes (2 - 1) / (3 - 1) = 0.5.
  size_t key = next == 0 ? 0 : next - 1;
  float f = 0;
  // Outside the keys both indices name the same end key, so the blend returns it. Step channels
  // leave f at 0 and hold the earlier key.
  if (next == 0 || next == t.size()) {
    next = key;
  } else if (c.interpolation == Interpolation::Linear && t[next] > t[key]) {
    f = (time - t[key]) / (t[next] - t[key]);
  }
  switch (c.path) {
    case ChannelPath::Translation: pose.translation = Vec3::Lerp(Vec3At(c.values, key), Vec3At(c.values, next), f); break;
    case ChannelPath::Scale: pose.scale = Vec3::Lerp(Vec3At(c.values, key), Vec3At(c.values, next), f); break;
    case ChannelPath::Rotation: pose.rotation = Quat::Slerp(QuatAt(c.values, key), QuatAt(c.values, next), f); break;
  }
}

}  // namespace

void ModelPose::Sample(const ModelAsset& model, const ModelClip* clip, float time, std::vector<NodePose>& poses) {
  poses.resize(model.nodes.size());
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    const ModelNode& n = model.nodes[i];
    // Written first, so a channel replaces just the part it moves and a reused buffer keeps
    // nothing from the last call.
    poses[i] = {n.translation, n.rotation, n.scale};
  }
  if (!clip) return;
  for (const ModelChannel& c : clip->channels) {
    if (c.node >= 0 && static_cast<size_t>(c.node) < poses.size()) Apply(c, time, poses[static_cast<size_t>(c.node)]);
  }
}

void ModelPose::Place(const ModelAsset& model, std::span<const NodePose> poses, std::vector<Affine>& world) {
  world.resize(model.nodes.size());
  for (size_t i = 0; i < model.nodes.size() && i < poses.size(); ++i) {
    Affine local = Affine::Pose(poses[i].translation, poses[i].rotation, poses[i].scale);
    int parent = model.nodes[i].parent;
    // The parent's entry must already be final in this pass, which is why nodes are stored parents
    // first.
    world[i] = parent >= 0 ? world[static_cast<size_t>(parent)] * local : local;
  }
}

void ModelPose::Turns(const ModelAsset& model, std::span<const NodePose> poses, std::vector<Quat>& turns) {
  turns.resize(model.nodes.size());
  for (size_t i = 0; i < model.nodes.size() && i < poses.size(); ++i) {
    int parent = model.nodes[i].parent;
    turns[i] = parent >= 0 ? turns[static_cast<size_t>(parent)] * poses[i].rotation : poses[i].rotation;
  }
}

void ModelPose::JointMatrices(const ModelAsset& model, int skin, std::span<const Affine> world,
                              std::vector<Affine>& joints) {
  const ModelSkin& s = model.skins[static_cast<size_t>(skin)];
  joints.resize(s.joints.size());
  // Read right to left: the inverse bind takes a vertex into the joint's own space, then the
  // node's matrix takes it to where the joint is now.
  for (size_t j = 0; j < s.joints.size(); ++j) joints[j] = world[static_cast<size_t>(s.joints[j])] * s.inverseBind[j];
}

void ModelPose::Skin(const ModelMesh& mesh, std::span<const Affine> joints, std::span<SkinnedVertex> out) {
  const size_t count = std::min(mesh.vertices.size(), out.size());
  for (size_t i = 0; i < count; ++i) {
    const ModelVertex& v = mesh.vertices[i];
    // The weighted sum of the joint matrices, then one transform of the vertex.
    Affine blend;
    // Cleared because the loop adds to it: joints shifted 2 and 4 along x with weights 0.75 and
    // 0.25 sum to a shift of 2.5.
    blend.m.fill(0);
    for (size_t k = 0; k < 4; ++k) {
      float w = v.weights[k];
      // Unused slots are skipped before their joint index is read.
      if (w <= 0) continue;
      const Affine& j = joints[v.joints[k]];
      for (size_t e = 0; e < 12; ++e) blend.m[e] += j.m[e] * w;
    }
    out[i].position = blend.TransformPoint(v.position);
    // Joints that scale unevenly bend normals; the blend's own axes are close enough
    // for the low-poly characters this draws.
    out[i].normal = blend.TransformVector(v.normal).Normalized();
  }
}

}  // namespace engine
