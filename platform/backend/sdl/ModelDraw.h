#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "platform/math/Vec3.h"
#include "platform/model/ModelPose.h"

namespace engine {

class Engine;
class ModelRenderer;
class SceneRenderer;
class TextureCache;
struct ModelAsset;

// Puts every model an engine shows into the scene renderer's mesh batches, so models
// are lit, fogged, textured and shadowed by the same passes as primitives. Rigid
// meshes have one set of buffers per model, instanced like primitives; a skinned mesh
// is moved on the CPU into buffers of its own whenever its pose changed. The buffers
// join the renderer's mesh list, which deletes them with it.
class ModelDraw {
 public:
  explicit ModelDraw(TextureCache& textures) : textures_(textures) {}
  ~ModelDraw();
  ModelDraw(const ModelDraw&) = delete;
  ModelDraw& operator=(const ModelDraw&) = delete;

  // Skinned meshes far from `eye` draw their far level of detail (CoarseMesh).
  void Collect(const Engine& engine, Vec3 eye, SceneRenderer& into);
  // Changes when a skinned mesh drawn this frame changed its pose (its instance pose
  // may stay the same), for a pass that keeps what it drew while nothing moved.
  uint64_t poseSignature() const { return poseSignature_; }

 private:
  // The model's own mesh buffers: vertex attributes and indices, drawn as they are.
  struct Shared {
    int slot = -1;
    GLuint vertices = 0, indices = 0;
    GLuint farIndices = 0;  // a skinned mesh's far level, owned here
    GLsizei farCount = 0;
    bool hasUv = false;
  };
  // One renderer's moved copy of a skinned mesh.
  struct Skinned {
    int slot = -1, farSlot = -1;
    uint64_t poseVersion = UINT64_MAX;
    uint64_t shadowVersion = UINT64_MAX;  // the pose the shadow map was last told of
    const ModelAsset* asset = nullptr;
    float centre[3] = {0, 0, 0};
    float radius = 0;
    bool used = false;
  };

  Shared& SharedBuffers(const ModelAsset& asset, int mesh, SceneRenderer& into);
  Skinned& SkinnedBuffers(ModelRenderer& renderer, const ModelAsset& asset, int mesh, SceneRenderer& into);
  int FreeSlot(SceneRenderer& into);
  void Release(const Skinned& copy, SceneRenderer& into);

  TextureCache& textures_;
  std::map<std::pair<const ModelAsset*, int>, Shared> shared_;
  std::map<std::pair<uint64_t, int>, Skinned> skinned_;  // by renderer id and mesh
  std::vector<int> freeSlots_;
  std::vector<SkinnedVertex> moved_;
  uint64_t poseSignature_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace engine
