#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/sdl/GlProgram.h"
#include "platform/backend/sdl/Mat4.h"
#include "platform/backend/sdl/PrimitiveGeometry.h"
#include "platform/backend/sdl/ShadowMap.h"
#include "platform/backend/sdl/SkyDome.h"

namespace engine {

class Camera;
class Engine;
class ModelDraw;
class TextureCache;

struct RenderStats {
  int cameras = 0;  // enabled; only the top one is drawn
  int drawCalls = 0;
  int meshInstances = 0;
  int modelMeshes = 0;    // of those, meshes of models
  int skinnedMeshes = 0;  // moved on the CPU this frame
  int meshesDrawn = 0;  // instances in view
  int lineSegments = 0;
  int particles = 0;
  int shadowCasters = 0;  // instances drawn into the shadow map this frame
  long long indices = 0, shadowIndices = 0;  // vertices the view's and the light's draws ran
  bool shadowRedrawn = false;
  int shadowTexels = 0;  // of the shadow map drawn again this frame
  // With profiling on, milliseconds of each part of the frame (each waited for);
  // collectMs is the gathering of what to draw, skinned meshes moved included.
  double collectMs = 0, shadowMs = 0, opaqueMs = 0, skyMs = 0, transparentMs = 0;
};

// The 3D pass: each enabled camera of an engine in rising depth order, with the sky
// behind, primitive meshes instanced by mesh and texture, line renderers as ribbons
// facing the camera, and particles as soft round billboards. Lit by the scene's
// directional lights (a default sun when the scene has no light at all) and its
// ambient light, fogged as RenderSettings says. Round meshes far from the first camera
// use their coarse level of detail. The first light casts shadows round the first
// camera's view; materials marked as decals lie on the surface under them, blended.
class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Into the bound framebuffer of that size. With no camera the view is cleared black.
  void Render(const Engine& engine, int width, int height);
  const RenderStats& stats() const { return stats_; }
  void SetShadows(bool on) { shadows_ = on; }
  bool shadows() const { return shadows_; }
  // Waits for the driver after each part of the frame to time it (benchmarks only).
  void SetProfiling(bool on) { profiling_ = on; }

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
    std::vector<uint8_t> casts;  // whether each draws into the shadow map
    void Add(const Instance& instance, const std::array<float, 4>& sphere, bool castsShadow) {
      instances.push_back(instance);
      spheres.push_back(sphere);
      casts.push_back(castsShadow);
    }
  };
  struct LineVertex {
    float position[3];
    float color[4];
  };
  struct Billboard {
    float centerSize[4];
    float color[4];
    float streak[4];  // world length and direction it is drawn along; 0 for round
  };
  // Solid, then marks laid on solids, then see-through: the order they are drawn in.
  enum class Layer { Opaque, Decal, Transparent };
  // Mesh buffers, texture, layer.
  using BatchKey = std::tuple<int, GLuint, Layer>;

  void Collect(const Engine& engine, Vec3 eye);
  void RenderCamera(const Engine& engine, const Camera& camera, int width, int height);
  // The sky's colours for this frame's look and first light.
  SkyDome::Colours SkyColours() const;
  void DrawMeshes(const Mat4& viewProjection, const Camera& camera, Layer layer);
  // The batches of a layer inside `viewProjection`'s view with the program in use; for
  // the camera near to far (solids) or far to near (see-through), unsorted for the light.
  void DrawBatches(const Mat4& viewProjection, Vec3 eye, Layer layer, bool forLight);
  // Keeps the shadow map as the casters stand: all of it again when the light's square
  // moved, else only the texels round casters that moved, came or went.
  void RenderShadows(const Camera& camera);
  // Every shadow caster seen through `cull` into the bound shadow map. A new kind of
  // solid geometry joins the shadow pass in two steps: Collect adds a Caster for each
  // of its pieces to casters_, and this draws them with depthProgram_ (positions at
  // attribute 0, the model matrix per instance at 3 to 6, as MeshBuffers have them).
  void DrawCasters(const Mat4& lightViewProjection, const Mat4& cull);
  // Adds a patch of the shadow map to draw again this frame, merged with those it meets.
  void AddRegion(ShadowMap::Region region);
  // Hash of a caster's pose, so the shadow map can tell what moved.
  static uint64_t Fnv(const void* data, size_t bytes, uint64_t h = 1469598103934665603ull);
  void Mark(double& milliseconds);
  // Lights, fog and the view light of the mesh program.
  void SetLighting(Vec3 eye);
  void DrawLines(const Engine& engine, const Mat4& viewProjection, const Camera& camera);
  void DrawParticles(const Engine& engine, const Mat4& viewProjection, const Camera& camera);

  TextureCache& textures_;
  // The mesh program for this frame's look, compiled the first time that look is drawn.
  GlProgram& MeshProgram();
  std::map<int, std::unique_ptr<GlProgram>> meshPrograms_;  // by MeshProgram's key
  GlProgram* meshProgram_ = nullptr;  // the one in use
  std::unique_ptr<GlProgram> billboardProgram_, flatProgram_, depthProgram_;
  ShadowMap shadowMap_;
  bool shadows_ = true;
  bool shadowsLive_ = false;  // this frame's map holds the scene's light
  // What casts a shadow: who, the sphere round it and a hash of its pose.
  struct Caster {
    const void* owner;
    std::array<float, 4> sphere;
    uint64_t pose;
  };
  std::vector<Caster> casters_;  // this frame's, by owner
  std::vector<Caster> mapped_;   // as the shadow map holds them, by owner
  std::vector<ShadowMap::Region> regions_;  // of the map, drawn again this frame
  bool mapValid_ = false;
  bool profiling_ = false;
  double markedAt_ = 0;
  // By mesh, then level of detail.
  std::vector<MeshBuffers> meshes_ = std::vector<MeshBuffers>(5 * PrimitiveGeometry::kDetailLevels);
  std::unique_ptr<ModelDraw> models_;  // whose buffers follow the primitives' in meshes_
  std::unique_ptr<SkyDome> sky_;
  GLuint billboardVao_ = 0, billboardCorners_ = 0, billboardInstances_ = 0;
  GLuint lineVao_ = 0, lineVbo_ = 0;
  std::map<BatchKey, Batch> batches_;
  // Per camera and batch: what is in view, in the order it is drawn.
  std::vector<std::pair<float, uint32_t>> order_;
  std::vector<Instance> visible_;
  // A batch's share of visible_, with the distance it is drawn in order of.
  struct Drawn {
    float key;
    int buffers;
    GLuint texture;
    size_t first, count;
  };
  std::vector<Drawn> drawn_;
  std::vector<LineVertex> lineVertices_;
  std::vector<Billboard> billboards_;
  std::array<float, 12> lightDirections_{};
  std::array<float, 12> lightColors_{};
  int lightCount_ = 0;
  bool sceneLight_ = false;  // a light of the scene's own, not the default sun
  RenderStats stats_;
};

}  // namespace engine
