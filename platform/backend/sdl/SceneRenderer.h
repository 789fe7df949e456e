#pragma once

#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/sdl/GlProgram.h"
#include "platform/backend/sdl/Mat4.h"
#include "platform/backend/sdl/PrimitiveGeometry.h"

namespace engine {

class Camera;
class Engine;
class ModelDraw;
class TextureCache;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int meshInstances = 0;
  int modelMeshes = 0;    // of those, meshes of models
  int skinnedMeshes = 0;  // moved on the CPU this frame
  int meshesDrawn = 0;  // instances in view, counted for each camera
  int lineSegments = 0;
  int particles = 0;
};

// The 3D pass: each enabled camera of an engine in rising depth order, with the sky
// behind, primitive meshes instanced by mesh and texture, line renderers as ribbons
// facing the camera, and particles as soft round billboards. Lit by the scene's
// directional lights (a default sun when the scene has no light at all) and its
// ambient light, fogged as RenderSettings says. Round meshes far from the first camera
// use their coarse level of detail.
class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Into the bound framebuffer of that size. With no camera the view is cleared black.
  void Render(const Engine& engine, int width, int height);
  const RenderStats& stats() const { return stats_; }

 private:
  // Adds the models' meshes to the batches below.
  friend class ModelDraw;
  struct Instance {
    float model[16];
    float color[4];
    // Metres per texture repeat on world-laid surfaces; 0 for the mesh's UVs.
    float tile;
  };
  struct MeshBuffers {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei indexCount = 0;
    float radius = 0;  // of the unit mesh round its origin
  };
  // The instances of one batch and the spheres that hold them, for culling and order.
  struct Batch {
    std::vector<Instance> instances;
    std::vector<std::array<float, 4>> spheres;  // centre, radius
  };
  struct LineVertex {
    float position[3];
    float color[4];
  };
  struct Billboard {
    float centerSize[4];
    float color[4];
  };
  // Mesh buffers, texture, drawn with blending.
  using BatchKey = std::tuple<int, GLuint, bool>;

  void Collect(const Engine& engine, Vec3 eye);
  void RenderCamera(const Engine& engine, const Camera& camera, bool first, int width, int height);
  void DrawSky(const Mat4& viewProjection, const Camera& camera);
  void DrawMeshes(const Mat4& viewProjection, const Camera& camera, bool transparent);
  // Lights, fog and the view light of the mesh program.
  void SetLighting(Vec3 eye);
  void DrawLines(const Engine& engine, const Mat4& viewProjection, const Camera& camera);
  void DrawParticles(const Engine& engine, const Mat4& viewProjection, const Camera& camera);

  TextureCache& textures_;
  std::unique_ptr<GlProgram> meshProgram_, skyProgram_, billboardProgram_, flatProgram_;
  // By mesh, then level of detail.
  std::vector<MeshBuffers> meshes_ = std::vector<MeshBuffers>(5 * PrimitiveGeometry::kDetailLevels);
  std::unique_ptr<ModelDraw> models_;  // whose buffers follow the primitives' in meshes_
  GLuint skyVao_ = 0, skyVbo_ = 0;
  GLuint billboardVao_ = 0, billboardCorners_ = 0, billboardInstances_ = 0;
  GLuint lineVao_ = 0, lineVbo_ = 0;
  std::map<BatchKey, Batch> batches_;
  // Per camera and batch: what is in view, in the order it is drawn.
  std::vector<std::pair<float, uint32_t>> order_;
  std::vector<Instance> visible_;
  std::vector<LineVertex> lineVertices_;
  std::vector<Billboard> billboards_;
  std::array<float, 12> lightDirections_{};
  std::array<float, 12> lightColors_{};
  int lightCount_ = 0;
  RenderStats stats_;
};

}  // namespace engine
