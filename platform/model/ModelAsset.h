#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Affine.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

struct ModelVertex {
  Vec3 position;
  Vec3 normal;
  float u = 0, v = 0;
  Color color = Color::White();
  // Indices into the skin's joint list and their weights, summing to 1 (all 0 unskinned).
  std::array<uint16_t, 4> joints{};
  std::array<float, 4> weights{};
};

// One glTF primitive: triangles of one material.
struct ModelMesh {
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;
  int material = -1;  // into ModelAsset::materials, -1 for plain white
  int skin = -1;      // the skin its node deforms it with, -1 when rigid
  // Round the vertices in the mesh's own space: for culling.
  Vec3 centre;
  float radius = 0;
};

struct ModelMaterial {
  std::string name;
  Color baseColor = Color::White();
};

// A node of the tree, parents before children; its pose relative to its parent.
struct ModelNode {
  std::string name;
  int parent = -1;
  Vec3 translation;
  Quat rotation;
  Vec3 scale = Vec3::One();
  std::vector<int> meshes;  // into ModelAsset::meshes
};

struct ModelSkin {
  std::vector<int> joints;  // node indices
  std::vector<Affine> inverseBind;
};

enum class ChannelPath { Translation, Rotation, Scale };
enum class Interpolation { Linear, Step };

// Key frames of one part of one node's pose: 3 values a key for moves and scales, 4
// (x y z w) for rotations.
struct ModelChannel {
  int node = 0;
  ChannelPath path = ChannelPath::Translation;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;
  std::vector<float> values;
};

struct ModelClip {
  std::string name;
  float duration = 0;
  std::vector<ModelChannel> channels;
};

// A model as read from its file, in the engine's space (metres, +Y up, +Z forward).
struct ModelAsset {
  std::string file;  // content-relative
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelNode> nodes;
  std::vector<ModelSkin> skins;
  std::vector<ModelClip> clips;
  // Round the whole model in its rest pose, from its origin's space.
  Vec3 centre;
  float radius = 0;

  int FindNode(std::string_view name) const;
  const ModelClip* FindClip(std::string_view name) const;
};

}  // namespace engine
