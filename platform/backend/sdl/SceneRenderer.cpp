/*
 * Draws an engine's scene with OpenGL through the topmost camera. Collect turns renderers into
 * instances grouped in batches_ by buffers, texture and layer, and gathers shadow casters and
 * lights; RenderShadows redraws the stale parts of the shadow map, and RenderCamera paints from
 * solid to see-through. That order matters: the shadow pass needs the casters and the light
 * direction, and the mesh program is chosen by the light count and shadow state left by the
 * earlier steps. Both passes go through DrawBatches, which culls, sorts and uploads. Scratch lists
 * such as visible_ and order_ are members, cleared and refilled for each use.
 */
#include "platform/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/backend/sdl/GlBuffers.h"
#include "platform/backend/sdl/ModelDraw.h"
#include "platform/backend/sdl/SceneShaders.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace engine {
namespace {

// Sets how many lights SetLighting uploads. MeshProgram keeps the light count in the low three
// bits of its key, so this must stay below 8.
constexpr int kMaxLights = 4;
// Beyond this many times its size from the eye a round mesh is drawn coarse.
constexpr float kCoarseDistance = 14;
// How dark a shadow is: the share of the first light it takes away.
constexpr float kShadowStrength = 0.85f;

// Read from the steady clock, so a change of the system time cannot distort a measured stage; only
// differences between two readings mean anything.
double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A float attribute of the bound array buffer; a divisor of 1 steps it per instance.
void SetColor(float* out, Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// A plane is a floor or a mark on one: it has nothing under it to shade, so it is left
// out of the shadow map, the largest fill of the light's pass.
bool Casts(int buffers) { return buffers / PrimitiveGeometry::kDetailLevels != static_cast<int>(PrimitiveMesh::Plane); }

// The six planes of the view, inward, from the rows of the matrix (Gribb and Hartmann).
std::array<std::array<float, 4>, 6> FrustumPlanes(const Mat4& vp) {
  // The matrix is stored column after column, so row r is every fourth element starting at r.
  auto row = [&](int r) { return std::array<float, 4>{vp.m[r], vp.m[4 + r], vp.m[8 + r], vp.m[12 + r]}; };
  std::array<float, 4> w = row(3);
  std::array<std::array<float, 4>, 6> planes;
  for (int axis = 0; axis < 3; ++axis) {
    std::array<float, 4> a = row(axis);
    for (int k = 0; k < 4; ++k) {
      // A point is inside when -w <= x <= w in clip space, and likewise for y and z, so w + x and
      // w - x must both be at least 0. Each axis yields one such pair.
      planes[axis * 2][k] = w[k] + a[k];
      planes[axis * 2 + 1][k] = w[k] - a[k];
    }
  }
  return planes;
}

// The preprocessor lines a mesh program of that look is compiled with, after #version.
std::string WithDefines(const char* source, int lights, bool shadows, bool viewLight, bool fog) {
  std::string text = source;
  std::string defines = "#define LIGHTS " + std::to_string(lights) + "\n#define SHADOWS " + (shadows ? "1" : "0") +
                        "\n#define VIEW_LIGHT " + (viewLight ? "1" : "0") + "\n#define FOG " + (fog ? "1" : "0") + "\n";
  // GLSL wants #version ahead of everything but comments and blanks, so the defines go in behind
  // the first newline; the source must therefore carry #version on its first line.
  return text.insert(text.find('\n') + 1, defines);
}

bool InFrustum(const std::array<std::array<float, 4>, 6>& planes, const std::array<float, 4>& sphere) {
  for (const auto& p : planes) {
    // The planes are not normalised, so the radius is scaled by the normal's length instead: with
    // a length of 2, a sphere of radius 3 is dropped once the sum falls below -6. A sphere near a
    // corner of the view may pass though it is just outside, which costs a draw but loses nothing
    // visible.
    float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    if (p[0] * sphere[0] + p[1] * sphere[1] + p[2] * sphere[2] + p[3] < -sphere[3] * length) return false;
  }
  return true;
}

}  // namespace

// FNV-1a: xor a byte in, then multiply by the 64-bit prime. Passing one result in as `h` for the
// next call chains several pieces of data into one hash.
uint64_t SceneRenderer::Fnv(const void* data, size_t bytes, uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Needs a current GL context. The attribute numbers set here are a contract with the shaders: for
// meshes 0 to 2 come from the vertex, 3 to 8 from the instance, and 9 is the vertex colour that
// DrawMeshes defaults to white. The texture cache is kept by reference and must outlive the
// renderer.
SceneRenderer::SceneRenderer(TextureCache& textures) : textures_(textures) {
  billboardProgram_ = std::make_unique<GlProgram>(shaders::kBillboardVertex, shaders::kBillboardFragment);
  flatProgram_ = std::make_unique<GlProgram>(shaders::kFlatVertex, shaders::kFlatFragment);
  depthProgram_ = std::make_unique<GlProgram>(shaders::kDepthVertex, shaders::kDepthFragment);

  // Two slots per primitive, full then coarse: slot 5 is mesh 2 in its coarse form. Collect
  // computes the same index the other way round.
  for (int m = 0; m < static_cast<int>(meshes_.size()); ++m) {
    PrimitiveGeometry g = PrimitiveGeometry::Make(static_cast<PrimitiveMesh>(m / PrimitiveGeometry::kDetailLevels),
                                                  m % PrimitiveGeometry::kDetailLevels);
    MeshBuffers& b = meshes_[static_cast<size_t>(m)];
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    b.vertices = StaticBuffer(GL_ARRAY_BUFFER, g.vertices.data(), g.vertices.size() * sizeof(MeshVertex));
    FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    FloatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, u));
    // The index buffer binding belongs to the vertex array, so it must be made while b.vao is
    // bound; DrawBatches then needs to bind the vao alone to find its indices.
    b.indices = StaticBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices.data(), g.indices.size() * sizeof(uint32_t));
    b.indexCount = static_cast<GLsizei>(g.indices.size());
    // Reach of the furthest vertex from the origin, about 0.87 for the cube and 7.07 for the
    // plane. Collect scales it into the sphere used for culling.
    for (const MeshVertex& v : g.vertices) {
      b.radius = std::max(b.radius, v.position.Length());
    }
    glGenBuffers(1, &b.instances);
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    // A matrix attribute takes four slots, one per column, at byte offsets 0, 16, 32 and 48. This
    // relies on the matrix being the first member of Instance.
    for (GLuint i = 0; i < 4; ++i) {
      FloatAttribute(3 + i, 4, sizeof(Instance), sizeof(float) * 4 * i, 1);
    }
    FloatAttribute(7, 4, sizeof(Instance), offsetof(Instance, color), 1);
    FloatAttribute(8, 1, sizeof(Instance), offsetof(Instance, tile), 1);
  }

  // Two triangles forming a unit square about the origin; the six corners match the vertex count
  // drawn in DrawParticles.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &billboardVao_);
  glBindVertexArray(billboardVao_);
  billboardCorners_ = StaticBuffer(GL_ARRAY_BUFFER, corners, sizeof corners);
  FloatAttribute(0, 2, 0, 0);
  glGenBuffers(1, &billboardInstances_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardInstances_);
  FloatAttribute(1, 4, sizeof(Billboard), offsetof(Billboard, centerSize), 1);
  FloatAttribute(2, 4, sizeof(Billboard), offsetof(Billboard, color), 1);
  FloatAttribute(3, 4, sizeof(Billboard), offsetof(Billboard, streak), 1);

  glGenVertexArrays(1, &lineVao_);
  glBindVertexArray(lineVao_);
  glGenBuffers(1, &lineVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  FloatAttribute(0, 3, sizeof(LineVertex), offsetof(LineVertex, position));
  FloatAttribute(1, 4, sizeof(LineVertex), offsetof(LineVertex, color));
  glBindVertexArray(0);
  models_ = std::make_unique<ModelDraw>(textures_);
  sky_ = std::make_unique<SkyDome>();
}

SceneRenderer::~SceneRenderer() {
  // Slots that models added to meshes_ are freed here too. GL ignores names that are 0, so a slot
  // without some of its buffers does no harm.
  for (MeshBuffers& b : meshes_) {
    GLuint buffers[] = {b.vertices, b.indices, b.instances};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &b.vao);
  }
  GLuint buffers[] = {billboardCorners_, billboardInstances_, lineVbo_};
  glDeleteBuffers(3, buffers);
  GLuint arrays[] = {billboardVao_, lineVao_};
  glDeleteVertexArrays(2, arrays);
}

void SceneRenderer::Collect(const Engine& engine, Vec3 eye) {
  // Batches are emptied but kept, so their lists keep their memory from frame to frame. One that
  // gets no instance this time stays in the map and is skipped when drawing.
  for (auto& [key, batch] : batches_) {
    batch.instances.clear();
    batch.spheres.clear();
    batch.casts.clear();
  }
  casters_.clear();
  for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled()) continue;
    const Transform& t = r->transform();
    Instance inst;
    Vec3 position = t.position(), scale = t.lossyScale();
    Mat4 model = Mat4::Pose(position, t.rotation(), scale);
    std::copy(model.m.begin(), model.m.end(), inst.model);
    Color c = r->drawColor();
    SetColor(inst.color, c);
    inst.tile = r->material && r->material->mainTexture ? r->material->textureTile : 0;
    GLuint texture = textures_.Get(r->material ? r->material->mainTexture.get() : nullptr);
    // The largest axis makes the sphere cover an unevenly scaled mesh, and the absolute value
    // allows for mirrored, negative scales.
    float size = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // A sphere of scale 2 turns coarse beyond 28 units. Cubes and planes have the same geometry at
    // both levels, so they stay on the full one and do not split their batches.
    bool coarse = r->mesh != PrimitiveMesh::Cube && r->mesh != PrimitiveMesh::Plane &&
                  Vec3::Distance(position, eye) > kCoarseDistance * size;
    int buffers = static_cast<int>(r->mesh) * PrimitiveGeometry::kDetailLevels + (coarse ? 1 : 0);
    // The decal flag wins over alpha, so a see-through mark is still drawn in the decal pass.
    Layer layer = r->material && r->material->decal ? Layer::Decal : c.a < 1 ? Layer::Transparent : Layer::Opaque;
    Batch& batch = batches_[{buffers, texture, layer}];
    bool casts = layer == Layer::Opaque && Casts(buffers) && r->castShadows;
    batch.Add(inst, {position.x, position.y, position.z, size * meshes_[static_cast<size_t>(buffers)].radius}, casts);
    if (casts) {
      // The hash starts from the buffer index, so a change of detail level counts as a change of
      // shadow just as a move does. Colour is left out: recolouring a solid mesh does not redraw
      // its shadow.
      casters_.push_back({r, batch.spheres.back(), Fnv(inst.model, sizeof inst.model, Fnv(&buffers, sizeof buffers))});
    }
    ++stats_.meshInstances;
  }
  models_->Collect(engine, eye, *this);

  lightCount_ = 0;
  bool anyLight = false;
  for (Light* l : engine.FindObjectsOfType<Light>()) {
    // Set before the filter below, so a light that is disabled or not directional still suppresses
    // the default light. Such a scene is lit by the ambient and view lights alone.
    anyLight = true;
    if (!l->enabled() || l->type != LightType::Directional || lightCount_ == kMaxLights) continue;
    Vec3 d = l->transform().forward();
    Vec3 c = Rgb(l->color) * l->intensity;
    size_t at = static_cast<size_t>(lightCount_) * 3;
    // Stored as the direction the light travels; SkyColours negates it to find where the sun
    // stands.
    lightDirections_[at] = d.x, lightDirections_[at + 1] = d.y, lightDirections_[at + 2] = d.z;
    lightColors_[at] = c.x, lightColors_[at + 1] = c.y, lightColors_[at + 2] = c.z;
    ++lightCount_;
  }
  sceneLight_ = lightCount_ > 0;
  if (!anyLight) {
    // A scene with no light at all still shows its shapes.
    Vec3 d = Quat::Euler({50, -30, 0}) * Vec3::Forward();
    lightDirections_ = {d.x, d.y, d.z};
    lightColors_ = {1, 0.96f, 0.9f};
    lightCount_ = 1;
  }
}

void SceneRenderer::Render(const Engine& engine, int width, int height) {
  // Cleared at the start because the stages add to their counters rather than set them.
  stats_ = {};
  glViewport(0, 0, width, height);
  std::vector<Camera*> cameras = Camera::DrawOrder(engine);
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Every camera fills the screen and sees everything, so the one on top hides the rest
  // and is the only one drawn. Drawn beneath it, the others showed through its sky.
  const Camera& top = *cameras.back();
  // Starts the clock for the first Mark; each later Mark measures from the one before it.
  markedAt_ = NowMs();
  Collect(engine, top.transform().position());
  Mark(stats_.collectMs);
  RenderShadows(top);
  Mark(stats_.shadowMs);
  RenderCamera(engine, top, width, height);
  stats_.cameras = static_cast<int>(cameras.size());
  glBindVertexArray(0);
}

void SceneRenderer::RenderCamera(const Engine& engine, const Camera& camera, int width, int height) {
  const Transform& t = camera.transform();
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
  // A positive aspect on the camera overrides the window's. The 1 above covers a window of zero
  // height.
  if (camera.aspect() > 0) aspect = camera.aspect();
  Mat4 viewProjection = Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane) *
                        Mat4::View(t.position(), t.rotation());
  Color c = camera.clearColor;
  // The sky dome ends a little below the horizon; under it the clear is its ground.
  if (RenderSettings::skybox) {
    Vec3 ground = SkyColours().ground;
    c = {ground.x, ground.y, ground.z, 1};
  }
  glClearColor(c.r, c.g, c.b, 1);
  // Clearing depth obeys the depth mask, so it works here only because the mask is switched back
  // on at the end of this function.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  // The view flips Z, so outward faces arrive clockwise.
  glFrontFace(GL_CW);
  // Solids go first and fill the depth buffer that the later layers are tested against.
  DrawMeshes(viewProjection, camera, Layer::Opaque);
  // Line ribbons are built towards the eye without regard to winding, so culling could drop them.
  // It stays off for the decals and see-through layers too.
  glDisable(GL_CULL_FACE);
  DrawLines(engine, viewProjection, camera);
  // Marks lie on the surface: pulled towards the eye by depth, not by metres, so they
  // neither flicker into the wall nor float off it.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  DrawMeshes(viewProjection, camera, Layer::Decal);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LESS);
  Mark(stats_.opaqueMs);
  // After the solid world, so only the pixels it left open are shaded.
  if (RenderSettings::skybox) {
    sky_->Draw(viewProjection, camera.transform().position(), SkyColours());
    stats_.drawCalls += SkyDome::kDrawCalls;
  }
  Mark(stats_.skyMs);
  // Set again after the sky, so the see-through pass does not depend on the state the sky leaves
  // or on whether there was a sky at all.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are tested against depth but do not write it; otherwise a near one drawn
  // early would cut out what is blended later behind it.
  glDepthMask(GL_FALSE);
  DrawMeshes(viewProjection, camera, Layer::Transparent);
  DrawParticles(engine, viewProjection, camera);
  Mark(stats_.transparentMs);
  // Depth writes must be back on before the next frame's clear.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

// Reads the skybox without a check, so callers must first make sure one is set, as both places in
// RenderCamera do. The light arrays must already be filled by Collect.
SkyDome::Colours SceneRenderer::SkyColours() const {
  SkyDome::Colours c;
  c.zenith = Rgb(RenderSettings::skybox->color);
  // With fog on the horizon is the fog's colour, so far walls melt into the sky.
  c.horizon = RenderSettings::fog ? Rgb(RenderSettings::fogColor) : Vec3::Lerp(c.zenith, Vec3::One(), 0.45f);
  // Without fog, a zenith channel of 0.2 gives 0.56 at the horizon and 0.15 for the ground.
  c.ground = RenderSettings::fog ? c.horizon : c.zenith * 0.35f + Vec3(0.08f, 0.08f, 0.08f);
  // The first light's source shows as a disc: a warm sun by day, a pale moon by night.
  c.toSun = lightCount_ ? Vec3(-lightDirections_[0], -lightDirections_[1], -lightDirections_[2]).Normalized()
                        : Vec3::Up();
  // Halfway from the light's colour to white: the default light of 1, 0.96, 0.9 becomes 1, 0.98,
  // 0.95.
  c.sun = lightCount_ ? Vec3::Lerp(Vec3(lightColors_[0], lightColors_[1], lightColors_[2]), Vec3::One(), 0.5f)
                      : Vec3();
  return c;
}

GlProgram& SceneRenderer::MeshProgram() {
  bool viewLight = RenderSettings::viewLightRange > 0;
  bool fog = RenderSettings::fog && RenderSettings::fogDensity > 0;
  // One program per combination of features: two lights with shadows and fog give 2 + 8 + 32 = 42.
  // A program is built the first time its key comes up and then kept. A new feature needs a bit of
  // its own here as well as a define, or two different looks would share one program.
  int key = lightCount_ | (shadowsLive_ ? 8 : 0) | (viewLight ? 16 : 0) | (fog ? 32 : 0);
  std::unique_ptr<GlProgram>& program = meshPrograms_[key];
  if (!program) {
    program = std::make_unique<GlProgram>(
        shaders::kMeshVertex, WithDefines(shaders::kMeshFragment, lightCount_, shadowsLive_, viewLight, fog).c_str());
  }
  return *program;
}

// Uniforms go to the program in use, so DrawMeshes must call Use before this. They are sent again
// for every layer, as the program may differ from the last one used.
void SceneRenderer::SetLighting(Vec3 eye) {
  Color ambient = RenderSettings::ambientLight;
  glUniform3f(meshProgram_->Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
  glUniform3fv(meshProgram_->Uniform("uLightDirection"), kMaxLights, lightDirections_.data());
  glUniform3fv(meshProgram_->Uniform("uLightColor"), kMaxLights, lightColors_.data());
  glUniform3f(meshProgram_->Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
  glUniform1f(meshProgram_->Uniform("uFogDensity"), RenderSettings::fog ? RenderSettings::fogDensity : 0.0f);
  Color fog = RenderSettings::fogColor;
  glUniform3f(meshProgram_->Uniform("uFogColor"), fog.r, fog.g, fog.b);
  Color view = RenderSettings::viewLight;
  glUniform3f(meshProgram_->Uniform("uViewLight"), view.r, view.g, view.b);
  glUniform1f(meshProgram_->Uniform("uViewLightRange"), RenderSettings::viewLightRange);
  glUniform1f(meshProgram_->Uniform("uShadowStrength"), shadowsLive_ ? kShadowStrength : 0.0f);
  glUniformMatrix4fv(meshProgram_->Uniform("uLightViewProjection"), 1, GL_FALSE,
                     shadowMap_.lightViewProjection().data());
  // A texel and a half of the map, in metres.
  glUniform1f(meshProgram_->Uniform("uShadowNormalOffset"), 3.0f * ShadowMap::kReach / ShadowMap::kSize);
  glUniform1i(meshProgram_->Uniform("uShadowMap"), 1);
  shadowMap_.Bind(GL_TEXTURE1);
}

void SceneRenderer::RenderShadows(const Camera& camera) {
  shadowsLive_ = shadows_ && sceneLight_;
  if (!shadowsLive_) {
    // The map is not maintained while shadows are off, so the next live frame has to draw it in
    // full.
    mapValid_ = false;
    return;
  }
  const Transform& t = camera.transform();
  Vec3 light{lightDirections_[0], lightDirections_[1], lightDirections_[2]};
  bool moved = shadowMap_.Fit(light, t.position(), t.forward());
  auto byOwner = [](const Caster& a, const Caster& b) { return a.owner < b.owner; };
  // Sorted by owner so that the walk below can pair this frame's casters with those in mapped_,
  // which is a copy of an earlier list sorted the same way.
  std::sort(casters_.begin(), casters_.end(), byOwner);
  regions_.clear();
  if (moved || !mapValid_) {
    // If the light's view moved, or there is no usable map, patches mean nothing and a single
    // default region takes their place.
    regions_.push_back({});
  } else {
    // Round every shadow that changed, where its caster was and where it is; soldiers
    // about the base each get their own small patch rather than one box round them all.
    auto add = [&](const Caster& c) {
      ShadowMap::Region r = shadowMap_.RegionOf(c.sphere);
      if (r.width > 0) AddRegion(r);
    };
    size_t i = 0, j = 0;
    // Merges the two sorted lists. With A and B in the map and B and C now, A's old patch is
    // redrawn to erase it, C's to add it, and B's old and new patches only if its pose hash
    // changed.
    while (i < mapped_.size() || j < casters_.size()) {
      if (j == casters_.size() || (i < mapped_.size() && mapped_[i].owner < casters_[j].owner)) {
        add(mapped_[i++]);
      } else if (i == mapped_.size() || casters_[j].owner < mapped_[i].owner) {
        add(casters_[j++]);
      } else {
        if (mapped_[i].pose != casters_[j].pose) {
          add(mapped_[i]);
          add(casters_[j]);
        }
        ++i, ++j;
      }
    }
    if (regions_.empty()) return;  // nothing that casts moved: the map still holds
  }
  // Updated only together with the map, so mapped_ describes what the texture really holds, not
  // merely the last frame.
  mapped_ = casters_;
  mapValid_ = true;
  for (size_t k = 0; k < regions_.size(); ++k) {
    const ShadowMap::Region& region = regions_[k];
    if (k == 0) {
      shadowMap_.Begin(region);
    } else {
      shadowMap_.Also(region);
    }
    // Drawing uses the full light matrix so that depths land in the same place as before; the
    // narrowed one serves only to skip casters outside the patch.
    DrawCasters(shadowMap_.lightViewProjection(), shadowMap_.Narrowed(region));
    stats_.shadowTexels += region.width * region.height;
  }
  shadowMap_.End();
  stats_.shadowRedrawn = true;
  glEnable(GL_CULL_FACE);
}

// Keeps regions_ free of boxes that touch one another. Edges count as touching: boxes at x = 0 and
// x = 10, both 10 wide and on the same rows, become one 20 wide.
void SceneRenderer::AddRegion(ShadowMap::Region r) {
  // Merged with any it touches, again and again, so no texel is drawn twice.
  auto touches = [](const ShadowMap::Region& a, const ShadowMap::Region& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
  };
  for (size_t k = 0; k < regions_.size();) {
    const ShadowMap::Region& o = regions_[k];
    if (!touches(o, r)) {
      ++k;
      continue;
    }
    // Both corners are worked out before the erase below, which would leave the reference `o`
    // pointing at another element or past the end.
    int x0 = std::min(o.x, r.x), y0 = std::min(o.y, r.y);
    int x1 = std::max(o.x + o.width, r.x + r.width), y1 = std::max(o.y + o.height, r.y + r.height);
    r = {x0, y0, x1 - x0, y1 - y0};
    regions_.erase(regions_.begin() + static_cast<std::ptrdiff_t>(k));
    // The grown box may now reach regions already passed over, so the search starts again. It ends
    // because each merge removes a region.
    k = 0;
  }
  regions_.push_back(r);
}

void SceneRenderer::DrawCasters(const Mat4& lightViewProjection, const Mat4& cull) {
  depthProgram_->Use();
  glUniformMatrix4fv(depthProgram_->Uniform("uViewProjection"), 1, GL_FALSE, lightViewProjection.data());
  // The eye is left empty because no distances are measured when drawing for the light.
  DrawBatches(cull, {}, Layer::Opaque, true);
}

void SceneRenderer::Mark(double& milliseconds) {
  if (!profiling_) return;
  // Waits for the GPU, so its work is charged to the stage that issued it. The wait stalls the
  // frame, hence the early return when not profiling.
  glFinish();
  double now = NowMs();
  milliseconds += now - markedAt_;
  markedAt_ = now;
}

void SceneRenderer::DrawMeshes(const Mat4& viewProjection, const Camera& camera, Layer layer) {
  // Looked up for each layer from the current settings. RenderShadows must have run, since the
  // choice depends on shadowsLive_.
  meshProgram_ = &MeshProgram();
  meshProgram_->Use();
  // Primitives carry no vertex colour: white. (Their batches come before the models'.)
  glVertexAttrib4f(9, 1, 1, 1, 1);
  glUniformMatrix4fv(meshProgram_->Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
  Vec3 eye = camera.transform().position();
  SetLighting(eye);
  glUniform1i(meshProgram_->Uniform("uTexture"), 0);
  // Has to follow SetLighting, which deals with texture unit 1 for the shadow map: DrawBatches
  // binds textures to whichever unit is active, and uTexture reads unit 0.
  glActiveTexture(GL_TEXTURE0);
  DrawBatches(viewProjection, eye, layer, false);
}

// `viewProjection` is used here for culling alone; the matrix that places the vertices is a
// uniform the caller has already set. Culled instances from all matching batches are packed into
// visible_, and drawn_ remembers which stretch belongs to which batch.
void SceneRenderer::DrawBatches(const Mat4& viewProjection, Vec3 eye, Layer layer, bool forLight) {
  std::array<std::array<float, 4>, 6> planes = FrustumPlanes(viewProjection);
  // What the view can see of each batch: solids near to far, within a batch and from
  // batch to batch by their nearest piece, so hidden pixels fail the depth test before
  // they are shaded; see-through ones far to near, so they blend over what is behind.
  bool farFirst = layer == Layer::Transparent;
  visible_.clear();
  drawn_.clear();
  for (const auto& [key, batch] : batches_) {
    if (batch.instances.empty() || std::get<2>(key) != layer || (forLight && !Casts(std::get<0>(key)))) continue;
    order_.clear();
    for (uint32_t i = 0; i < batch.spheres.size(); ++i) {
      const std::array<float, 4>& sphere = batch.spheres[i];
      if ((forLight && !batch.casts[i]) || !InFrustum(planes, sphere)) continue;
      float d = forLight ? 0 : Vec3::Distance({sphere[0], sphere[1], sphere[2]}, eye);
      // Negating turns the ascending sort into far to near: distances 3 and 8 become -3 and -8, so
      // 8 comes first. The index rides along to find the instance again and settles ties.
      order_.emplace_back(farFirst ? -d : d, i);
    }
    if (order_.empty()) continue;
    if (!forLight) std::sort(order_.begin(), order_.end());
    // After the sort the front holds the batch's first piece to draw, which also ranks the batch.
    // The offset is taken before its instances are appended: batches of 5 and 3 start at 0 and 5.
    drawn_.push_back({order_.front().first, std::get<0>(key), std::get<1>(key), visible_.size(), order_.size()});
    for (const auto& [distance, i] : order_) visible_.push_back(batch.instances[i]);
  }
  if (!forLight) {
    // Stable, so batches at equal distance keep the map's order from frame to frame.
    std::stable_sort(drawn_.begin(), drawn_.end(), [](const Drawn& a, const Drawn& b) { return a.key < b.key; });
  }
  for (const Drawn& d : drawn_) {
    const MeshBuffers& b = meshes_[static_cast<size_t>(d.buffers)];
    if (!forLight) glBindTexture(GL_TEXTURE_2D, d.texture);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    // Replaces the buffer's storage instead of writing into it, so the driver need not wait for an
    // earlier draw, such as the shadow pass, that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.count * sizeof(Instance)), visible_.data() + d.first,
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(d.count));
    ++stats_.drawCalls;
    (forLight ? stats_.shadowCasters : stats_.meshesDrawn) += static_cast<int>(d.count);
    (forLight ? stats_.shadowIndices : stats_.indices) += static_cast<long long>(b.indexCount) * static_cast<long long>(d.count);
  }
}

void SceneRenderer::DrawLines(const Engine& engine, const Mat4& viewProjection, const Camera& camera) {
  lineVertices_.clear();
  Vec3 eye = camera.transform().position();
  for (LineRenderer* line : engine.FindObjectsOfType<LineRenderer>()) {
    if (!line->enabled()) continue;
    LineVertex v{};
    SetColor(v.color, line->color);
    // Written as i + 1 < count so that a line with no points does not wrap the unsigned count
    // round; fewer than two points draw nothing.
    for (size_t i = 0; i + 1 < line->positionCount(); ++i) {
      Vec3 a = line->WorldPosition(i), b = line->WorldPosition(i + 1);
      // Perpendicular to both the segment and the way to the eye, so the ribbon faces the viewer.
      // For a segment along x seen along z, it points along y, and a width of 0.1 gives 0.05 to
      // either side.
      Vec3 side = Vec3::Cross(b - a, eye - (a + b) * 0.5f).Normalized() * (line->width / 2);
      for (Vec3 p : {a - side, a + side, b + side, a - side, b + side, b - side}) {
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        lineVertices_.push_back(v);
      }
      ++stats_.lineSegments;
    }
  }
  if (lineVertices_.empty()) return;
  flatProgram_->Use();
  glUniformMatrix4fv(flatProgram_->Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(LineVertex)),
               lineVertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices_.size()));
  ++stats_.drawCalls;
}

void SceneRenderer::DrawParticles(const Engine& engine, const Mat4& viewProjection, const Camera& camera) {
  billboards_.clear();
  // Rain and snow fall all round the eye: most of it is behind or beside the view.
  std::array<std::array<float, 4>, 6> planes = FrustumPlanes(viewProjection);
  for (ParticleSystem* system : ParticleSystem::ActiveSystems()) {
    // The list of active systems is not tied to one engine, so those of others are passed over.
    if (&system->gameObject().engine() != &engine) continue;
    bool local = system->simulationSpace == SimulationSpace::Local;
    const Transform& t = system->transform();
    for (const Particle& p : system->GetParticles()) {
      Vec3 at = local ? t.TransformPoint(p.position) : p.position;
      Billboard b{};
      float reach = p.startSize;
      if (system->streak > 0) {
        Vec3 along = (local ? t.rotation() * p.velocity : p.velocity) * system->streak;
        b.streak[0] = along.x, b.streak[1] = along.y, b.streak[2] = along.z;
        // The culling sphere grows by the length of the streak, or a drop whose centre is out of
        // view would vanish while its trail still showed: size 0.1, speed 10 and streak 0.05 give
        // 0.6.
        reach += along.Length();
      }
      if (!InFrustum(planes, {at.x, at.y, at.z, reach})) continue;
      b.centerSize[0] = at.x, b.centerSize[1] = at.y, b.centerSize[2] = at.z, b.centerSize[3] = p.startSize;
      Color c = p.startColor;
      // Fades out over the last third of its life.
      if (p.startLifetime > 0) c.a *= std::clamp(p.remainingLifetime / (p.startLifetime / 3), 0.0f, 1.0f);
      SetColor(b.color, c);
      billboards_.push_back(b);
    }
  }
  stats_.particles += static_cast<int>(billboards_.size());
  if (billboards_.empty()) return;
  // The camera's axes are sent once for the whole batch, so the billboards can be turned to the
  // view without a matrix for each particle.
  Vec3 right = camera.transform().right(), up = camera.transform().up();
  billboardProgram_->Use();
  glUniformMatrix4fv(billboardProgram_->Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
  glUniform3f(billboardProgram_->Uniform("uCameraRight"), right.x, right.y, right.z);
  glUniform3f(billboardProgram_->Uniform("uCameraUp"), up.x, up.y, up.z);
  Vec3 eye = camera.transform().position();
  glUniform3f(billboardProgram_->Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
  glUniform1f(billboardProgram_->Uniform("uFogDensity"), RenderSettings::fog ? RenderSettings::fogDensity : 0.0f);
  Color fog = RenderSettings::fogColor;
  glUniform3f(billboardProgram_->Uniform("uFogColor"), fog.r, fog.g, fog.b);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardInstances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboards_.size() * sizeof(Billboard)), billboards_.data(),
               GL_STREAM_DRAW);
  // Six corners from the shared square, repeated per particle, so all systems together cost a
  // single draw call.
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(billboards_.size()));
  ++stats_.drawCalls;
}

}  // namespace engine
