/*
 * Checks that materials are shared by name through one library, that render settings can be filled
 * through reflected static fields, and that mesh and line bounds follow the transform. The library
 * and the settings outlive a single engine, so the tests that use them clear them first.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/FieldError.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NamedAssetCodec.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/Sprite.h"

using namespace engine;

namespace {

// Reading a field needs a resolver for scene objects; these fields refer to none, so every lookup
// may come back null.
class NoRefs : public ReferenceResolver {
 public:
  SceneObject* Resolve(std::string_view) override { return nullptr; }
};

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST(RenderData, MaterialsAreSharedByNameSoATextureChangeShowsEverywhere) {
  Material::Library().Clear();
  Engine engine;
  RegisterRenderTypes();
  auto* a = engine.CreateObject("a").AddComponent<MeshRenderer>();
  auto* b = engine.CreateObject("b").AddComponent<MeshRenderer>();
  NoRefs refs;
  const FieldInfo* field = MeshRenderer::StaticType().FindField("material");
  ASSERT_NE(field, nullptr);
  // The library was cleared above, so the first read has to make GunSkin and the second has to
  // find that same one.
  field->read(a, "GunSkin", refs);
  field->read(b, "GunSkin", refs);
  ASSERT_TRUE(a->material);
  EXPECT_EQ(a->material, b->material);
  a->material->mainTexture = Texture::Library().Get("camo");
  EXPECT_EQ(b->material->mainTexture->name, "camo");
  EXPECT_EQ(field->write(b), "GunSkin");
  // Null is a valid value and clears the material, while a number or an empty name is an error.
  field->read(b, nullptr, refs);
  EXPECT_FALSE(b->material);
  EXPECT_THROW(field->read(b, 3, refs), FieldError);
  EXPECT_THROW(field->read(b, "", refs), FieldError);
}

TEST(RenderData, RenderSettingsHoldAmbientLightAndSkyForScripts) {
  RenderSettings::Reset();
  RegisterRenderTypes();
  const TypeInfo* type = TypeRegistry::Instance().Find("RenderSettings");
  ASSERT_NE(type, nullptr);
  NoRefs refs;
  // Static fields belong to no instance, hence the null object.
  type->FindStatic("ambientLight")->read(nullptr, nlohmann::json{0.5, 0.5, 0.5, 1}, refs);
  type->FindStatic("skybox")->read(nullptr, "NightSky", refs);
  EXPECT_EQ(RenderSettings::ambientLight, (Color{0.5f, 0.5f, 0.5f, 1}));
  ASSERT_TRUE(RenderSettings::skybox);
  EXPECT_EQ(RenderSettings::skybox, Material::Library().Find("NightSky"));
  RenderSettings::Reset();
  EXPECT_FALSE(RenderSettings::skybox);
}

TEST(RenderData, MeshBoundsFollowScaleAndRotation) {
  Engine engine;
  auto* r = engine.CreateObject("box").AddComponent<MeshRenderer>();
  r->transform().SetPosition({1, 2, 3});
  r->transform().SetLocalScale({2, 4, 6});
  // Extents are half sizes: a unit box scaled by 2, 4, 6 reaches 1, 2, 3 from its centre. The yaw
  // of 90 below swaps x and z.
  ExpectNear(r->bounds().extents, {1, 2, 3});
  r->transform().SetEulerAngles({0, 90, 0});
  ExpectNear(r->bounds().extents, {3, 2, 1});
  ExpectNear(r->bounds().center, {1, 2, 3});
  r->mesh = PrimitiveMesh::Capsule;
  r->transform().SetLocalScale({1, 1, 1});
  // The yaw of 90 is still set, but a capsule is as wide in x as in z, so it does not show.
  ExpectNear(r->bounds().size(), {1, 2, 1});
}

TEST(RenderData, LineBoundsInWorldOrLocalSpace) {
  Engine engine;
  auto* line = engine.CreateObject("line").AddComponent<LineRenderer>();
  line->positions = {{0, 0, 0}, {2, 4, -2}};
  ExpectNear(line->bounds().center, {1, 2, -1});
  line->useWorldSpace = false;
  line->transform().SetPosition({10, 0, 0});
  // In local space the points move with the object: the lowest corner (0, 0, -2) plus (10, 0, 0).
  ExpectNear(line->bounds().min(), {10, 0, -2});
  line->SetPosition(5, {1, 1, 1});  // out of range: ignored
  EXPECT_EQ(line->positionCount(), 2u);
}

}  // namespace
