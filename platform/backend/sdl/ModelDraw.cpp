#include "platform/backend/sdl/ModelDraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <type_traits>

#include "platform/backend/sdl/GlBuffers.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/core/Engine.h"
#include "platform/model/CoarseMesh.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/Material.h"

namespace engine {
namespace {

// The model vertex as the mesh program reads it: attributes 0, 1, 2 and 9.
struct DrawVertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

constexpr GLuint kColorAttribute = 9;
// A skinned mesh's far level merges what lies within this share of its model's radius;
// it is drawn beyond this many times its radius from the eye, where a merged cell is
// about a pixel.
constexpr float kFarCell = 0.1f;
constexpr float kFarDistance = 40;

// The per-instance attributes (pose, colour, tile), as the primitives lay them out.
template <class Instance>
void InstanceAttributes(GLuint buffer) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (GLuint i = 0; i < 4; ++i) FloatAttribute(3 + i, 4, sizeof(Instance), sizeof(float) * 4 * i, 1);
  FloatAttribute(7, 4, sizeof(Instance), offsetof(Instance, color), 1);
  FloatAttribute(8, 1, sizeof(Instance), offsetof(Instance, tile), 1);
}

// A batch's key: its buffers, its texture and how it is drawn (solid or see-through).
template <class Key>
Key BatchKeyOf(int slot, GLuint texture, bool seeThrough) {
  using How = std::tuple_element_t<2, Key>;
  if constexpr (std::is_same_v<How, bool>) {
    return {slot, texture, seeThrough};
  } else {
    return {slot, texture, seeThrough ? How::Transparent : How::Opaque};
  }
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

float LargestScale(const Affine& a) {
  return std::max({a.TransformVector({1, 0, 0}).Length(), a.TransformVector({0, 1, 0}).Length(),
                   a.TransformVector({0, 0, 1}).Length()});
}

}  // namespace

ModelDraw::~ModelDraw() {
  for (auto& [key, s] : shared_) {
    if (s.farIndices) glDeleteBuffers(1, &s.farIndices);
  }
}

int ModelDraw::FreeSlot(SceneRenderer& into) {
  if (!freeSlots_.empty()) {
    int slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  into.meshes_.emplace_back();
  return static_cast<int>(into.meshes_.size()) - 1;
}

void ModelDraw::Release(const Skinned& k, SceneRenderer& into) {
  for (int slot : {k.slot, k.farSlot}) {
    SceneRenderer::MeshBuffers& b = into.meshes_[static_cast<size_t>(slot)];
    GLuint buffers[] = {b.vertices, b.instances};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &b.vao);
    b = {};
    freeSlots_.push_back(slot);
  }
}

ModelDraw::Shared& ModelDraw::SharedBuffers(const ModelAsset& asset, int mesh, SceneRenderer& into) {
  Shared& s = shared_[{&asset, mesh}];
  if (s.slot >= 0) return s;
  const ModelMesh& m = asset.meshes[static_cast<size_t>(mesh)];
  std::vector<DrawVertex> vertices;
  vertices.reserve(m.vertices.size());
  for (const ModelVertex& v : m.vertices) {
    vertices.push_back({{v.position.x, v.position.y, v.position.z}, {v.normal.x, v.normal.y, v.normal.z}, {v.u, v.v},
                        {v.color.r, v.color.g, v.color.b, v.color.a}});
    s.hasUv = s.hasUv || v.u != 0 || v.v != 0;
  }
  s.slot = FreeSlot(into);
  SceneRenderer::MeshBuffers b;
  glGenVertexArrays(1, &b.vao);
  glBindVertexArray(b.vao);
  b.vertices = StaticBuffer(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(DrawVertex));
  FloatAttribute(0, 3, sizeof(DrawVertex), offsetof(DrawVertex, position));
  FloatAttribute(1, 3, sizeof(DrawVertex), offsetof(DrawVertex, normal));
  FloatAttribute(2, 2, sizeof(DrawVertex), offsetof(DrawVertex, uv));
  FloatAttribute(kColorAttribute, 4, sizeof(DrawVertex), offsetof(DrawVertex, color));
  b.indices = StaticBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.data(), m.indices.size() * sizeof(uint32_t));
  b.indexCount = static_cast<GLsizei>(m.indices.size());
  b.radius = m.radius;
  if (m.skin >= 0) {
    std::vector<uint32_t> coarse = CoarseMesh::Indices(m, kFarCell * asset.radius);
    s.farIndices = StaticBuffer(GL_ELEMENT_ARRAY_BUFFER, coarse.data(), coarse.size() * sizeof(uint32_t));
    s.farCount = static_cast<GLsizei>(coarse.size());
  }
  glGenBuffers(1, &b.instances);
  InstanceAttributes<SceneRenderer::Instance>(b.instances);
  glBindVertexArray(0);
  s.vertices = b.vertices;
  s.indices = b.indices;
  into.meshes_[static_cast<size_t>(s.slot)] = b;
  return s;
}

ModelDraw::Skinned& ModelDraw::SkinnedBuffers(ModelRenderer& renderer, const ModelAsset& asset, int mesh,
                                              SceneRenderer& into) {
  ObjectId id = renderer.Id();
  Skinned& k = skinned_[{(uint64_t{id.index} << 32) | id.generation, mesh}];
  k.used = true;
  if (k.slot >= 0 && k.asset != &asset) {
    // The renderer took another model: its old buffers go.
    Release(k, into);
    k = {};
    k.used = true;
  }
  const ModelMesh& m = asset.meshes[static_cast<size_t>(mesh)];
  if (k.slot < 0) {
    Shared& s = SharedBuffers(asset, mesh, into);
    k.asset = &asset;
    GLuint moved = 0;
    glGenBuffers(1, &moved);
    glBindBuffer(GL_ARRAY_BUFFER, moved);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(SkinnedVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    // The near and the far level draw the same moved vertices; the near slot owns them.
    auto level = [&](GLuint indices, GLsizei count, GLuint owned) {
      int slot = FreeSlot(into);
      SceneRenderer::MeshBuffers b;
      glGenVertexArrays(1, &b.vao);
      glBindVertexArray(b.vao);
      // Texture coordinates and colours stay the model's; positions and normals move.
      glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
      FloatAttribute(2, 2, sizeof(DrawVertex), offsetof(DrawVertex, uv));
      FloatAttribute(kColorAttribute, 4, sizeof(DrawVertex), offsetof(DrawVertex, color));
      glBindBuffer(GL_ARRAY_BUFFER, moved);
      FloatAttribute(0, 3, sizeof(SkinnedVertex), offsetof(SkinnedVertex, position));
      FloatAttribute(1, 3, sizeof(SkinnedVertex), offsetof(SkinnedVertex, normal));
      // Index buffers are owned by the model's shared slot.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
      b.indexCount = count;
      b.vertices = owned;
      glGenBuffers(1, &b.instances);
      InstanceAttributes<SceneRenderer::Instance>(b.instances);
      glBindVertexArray(0);
      into.meshes_[static_cast<size_t>(slot)] = b;
      return slot;
    };
    k.slot = level(s.indices, static_cast<GLsizei>(m.indices.size()), moved);
    k.farSlot = level(s.farIndices, s.farCount, 0);
  }
  if (k.poseVersion != renderer.poseVersion() || k.poseVersion == UINT64_MAX) {
    const std::vector<Affine>& joints = renderer.JointMatrices(m.skin);
    if (joints.size() == asset.skins[static_cast<size_t>(m.skin)].joints.size()) {
      moved_.resize(m.vertices.size());
      ModelPose::Skin(m, joints, moved_);
      Vec3 lo = moved_.empty() ? Vec3() : moved_[0].position, hi = lo;
      for (const SkinnedVertex& v : moved_) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
      }
      Vec3 c = (lo + hi) * 0.5f;
      k.centre[0] = c.x, k.centre[1] = c.y, k.centre[2] = c.z;
      k.radius = (hi - c).Length();
      glBindBuffer(GL_ARRAY_BUFFER, into.meshes_[static_cast<size_t>(k.slot)].vertices);
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(moved_.size() * sizeof(SkinnedVertex)), moved_.data());
      ++into.stats_.skinnedMeshes;
    }
    k.poseVersion = renderer.poseVersion();
  }
  poseSignature_ = (poseSignature_ ^ (k.poseVersion + static_cast<uint64_t>(k.slot) * 0x9E3779B97F4A7C15ull)) * 1099511628211ull;
  return k;
}

void ModelDraw::Collect(const Engine& engine, Vec3 eye, SceneRenderer& into) {
  ++frame_;
  for (auto& [key, k] : skinned_) k.used = false;
  poseSignature_ = 1469598103934665603ull;
  for (ModelRenderer* r : engine.FindObjectsOfType<ModelRenderer>()) {
    if (!r->enabled()) continue;
    const ModelAsset* asset = r->asset();
    if (!asset) continue;
    const Affine toWorld = r->ModelToWorld();
    const float scale = LargestScale(toWorld);
    const std::vector<Affine>& nodes = r->NodeMatrices();
    const Material* override = r->material.get();
    // One shadow caster for the whole model: the sphere round its solid pieces and a
    // hash of where they stand.
    uint64_t pose = SceneRenderer::Fnv(nullptr, 0);
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (size_t n = 0; n < asset->nodes.size() && n < nodes.size(); ++n) {
      for (int mesh : asset->nodes[n].meshes) {
        const ModelMesh& m = asset->meshes[static_cast<size_t>(mesh)];
        if (m.indices.empty()) continue;
        // A glTF material named like one of the game's takes its texture, tinted by
        // the file's colour; any other shows the file's colour alone.
        const Material* material = override;
        Color color = r->color;
        if (override) {
          color = Times(color, override->color);
        } else if (m.material >= 0) {
          const ModelMaterial& own = asset->materials[static_cast<size_t>(m.material)];
          color = Times(color, own.baseColor);
          material = Material::Library().Find(own.name).get();
          if (material) color = Times(color, material->color);
        }
        const Texture* texture = material ? material->mainTexture.get() : nullptr;
        const Shared& shared = SharedBuffers(*asset, mesh, into);
        SceneRenderer::Instance inst;
        for (int c = 0; c < 4; ++c) inst.color[c] = (&color.r)[c];
        // A model's own texture coordinates are in metres, scaled by the material's
        // tile as the world-laid primitives are; one without them is laid like those.
        inst.tile = !texture ? 0 : shared.hasUv ? -material->textureTile : material->textureTile;
        int slot;
        uint64_t skinnedVersion = 0;
        std::array<float, 4> sphere;
        if (m.skin >= 0) {
          Skinned& k = SkinnedBuffers(*r, *asset, mesh, into);
          // A pose that changed in place reaches the shadow map every other frame: a
          // crowd breathing and aiming had the map redrawn round each of them every frame.
          if (frame_ % 2 == 0 || k.shadowVersion == UINT64_MAX) k.shadowVersion = k.poseVersion;
          skinnedVersion = k.shadowVersion;
          toWorld.ToMatrix(inst.model);
          Vec3 c = toWorld.TransformPoint({k.centre[0], k.centre[1], k.centre[2]});
          sphere = {c.x, c.y, c.z, k.radius * scale};
          bool far = Vec3::Distance(c, eye) > kFarDistance * asset->radius * scale;
          slot = far ? k.farSlot : k.slot;
        } else {
          Affine place = toWorld * nodes[n];
          place.ToMatrix(inst.model);
          slot = shared.slot;
          Vec3 c = place.TransformPoint(m.centre);
          sphere = {c.x, c.y, c.z, m.radius * LargestScale(place)};
        }
        SceneRenderer::Batch& batch = into.batches_[BatchKeyOf<SceneRenderer::BatchKey>(slot, textures_.Get(texture), color.a < 1)];
        batch.Add(inst, sphere, color.a >= 1 && r->castShadows);
        if (color.a >= 1) {
          pose = SceneRenderer::Fnv(inst.model, sizeof inst.model, SceneRenderer::Fnv(&slot, sizeof slot, pose));
          if (m.skin >= 0) pose = SceneRenderer::Fnv(&skinnedVersion, sizeof skinnedVersion, pose);
          for (int a = 0; a < 3; ++a) {
            (&lo.x)[a] = std::min((&lo.x)[a], sphere[static_cast<size_t>(a)] - sphere[3]);
            (&hi.x)[a] = std::max((&hi.x)[a], sphere[static_cast<size_t>(a)] + sphere[3]);
          }
        }
        ++into.stats_.meshInstances;
        ++into.stats_.modelMeshes;
      }
    }
    if (r->castShadows && lo.x <= hi.x) {
      Vec3 c = (lo + hi) * 0.5f;
      into.casters_.push_back({r, {c.x, c.y, c.z, (hi - c).Length()}, pose});
    }
  }
  // Copies of renderers that are gone (or no longer shown) are let go.
  for (auto it = skinned_.begin(); it != skinned_.end();) {
    if (it->second.used) {
      ++it;
      continue;
    }
    Release(it->second, into);
    it = skinned_.erase(it);
  }
}

}  // namespace engine
