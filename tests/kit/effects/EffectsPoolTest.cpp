#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "kit/effects/EffectsPool.h"
#include "kit/effects/FadingDecal.h"
#include "kit/effects/RegisterKitEffectsTypes.h"
#include "kit/effects/PositionalSoundPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"

namespace kittest {
namespace {

using engine::Vec3;

class EffectsTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    kit::RegisterKitEffectsTypes();
    // The templates a scene keeps under its inactive assets: a burst, and a bullet mark
    // whose holder carries the fading mark as its first child.
    assets = &engine.CreateObject("__assets");
    assets->SetActive(false);
    burst = &engine.CreateObject("Burst", assets);
    holder = &engine.CreateObject("MarkHolder", assets);
    engine::SceneObject& mark = engine.CreateObject("Mark", holder);
    mark.AddComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveMesh::Plane;
    auto* decal = mark.AddComponent<kit::FadingDecal>();
    decal->holder = holder;
    decal->visibleTime = 1;
    decal->fadeTime = 0.5f;
    pool = engine.CreateObject("Pool").AddComponent<kit::EffectsPool>();
    pool->registry = {{burst, 2}, {holder, 4}};
  }

  engine::SceneObject* assets = nullptr;
  engine::SceneObject* burst = nullptr;
  engine::SceneObject* holder = nullptr;
  kit::EffectsPool* pool = nullptr;
};

TEST_F(EffectsTest, ThePoolHandsOutItsCopiesAndReusesTheOldestWhenAllAreOut) {
  EXPECT_EQ(kit::EffectsPool::Instance(), pool);
  engine::SceneObject* a = pool->Spawn(0, {1, 0, 0});
  engine::SceneObject* b = pool->Spawn(0, {2, 0, 0});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool->CopiesOf(0), 2u);
  // Both are out: the one handed out first comes back, moved.
  EXPECT_EQ(pool->Spawn(0, {3, 0, 0}), a);
  EXPECT_EQ(a->transform().position(), (Vec3{3, 0, 0}));
  EXPECT_EQ(pool->Spawn(0, {4, 0, 0}), b);
  // A copy put back is the next one out, and no copy is ever made past the pool's size.
  pool->Recycle(*a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool->Spawn(0, {5, 0, 0}), a);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(pool->CopiesOf(0), 2u);
  // The templates themselves are never handed out.
  EXPECT_FALSE(burst->activeInHierarchy());
}

TEST_F(EffectsTest, ACopyDestroyedWithWhatItStuckToIsMadeAgain) {
  engine::SceneObject& wall = engine.CreateObject("Wall");
  engine::SceneObject* a = pool->Spawn(0, {});
  a->transform().SetParent(&wall.transform());
  engine.Destroy(wall);
  Frames(1);
  pool->Spawn(0, {});
  engine::SceneObject* c = pool->Spawn(0, {});
  EXPECT_TRUE(c != nullptr);
  EXPECT_EQ(pool->CopiesOf(0), 2u);
}

TEST_F(EffectsTest, UnknownEntriesGiveNothing) {
  pool->registry.push_back({});
  for (int index : {-1, 2, 7}) EXPECT_EQ(pool->Spawn(index, {}), nullptr) << index;
}

TEST_F(EffectsTest, ABulletMarkFadesAndGoesBackToThePool) {
  engine::SceneObject& crate = engine.CreateObject("Crate");
  crate.transform().SetPosition({0, 0, 5});
  engine::SceneObject* h = pool->Spawn(1, {0, 1, 4.5f});
  auto* decal = h->GetComponentInChildren<kit::FadingDecal>();
  engine::SceneObject& mark = decal->gameObject();
  // As a bullet mark is placed: the decal restarted, the holder hung on what was hit.
  decal->InitializeDecal();
  mark.transform().SetParent(nullptr);
  h->transform().SetParent(&crate.transform());
  mark.transform().SetParent(&h->transform());

  Seconds(0.9);
  EXPECT_FLOAT_EQ(decal->alpha(), 1);
  Seconds(0.35);
  EXPECT_GT(decal->alpha(), 0);
  EXPECT_LT(decal->alpha(), 1);
  EXPECT_LT(mark.GetComponent<engine::MeshRenderer>()->color.a, 1);
  Seconds(0.3);
  EXPECT_FALSE(h->activeSelf());
  EXPECT_EQ(h->transform().parent(), &pool->transform());
  EXPECT_EQ(mark.transform().parent(), &h->transform());
  // Out again, it shows at full strength.
  EXPECT_EQ(pool->Spawn(1, {}), h);
  EXPECT_FLOAT_EQ(mark.GetComponent<engine::MeshRenderer>()->color.a, 1);
}

TEST_F(EffectsTest, SoundsPlayThroughAFewKeptSources) {
  auto* player = engine.CreateObject("Sounds").AddComponent<kit::PositionalSoundPlayer>();
  player->voices = 2;
  auto clip = engine::AudioClip::Create("thud", 1);
  kit::SoundSettings loud{0.8f, 1, 1.2f, 3, 500};
  engine::AudioSource* a = kit::PositionalSoundPlayer::Play(clip, {1, 0, 0}, loud);
  engine::AudioSource* b = kit::PositionalSoundPlayer::Play(clip, {2, 0, 0});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_FLOAT_EQ(a->volume, 0.8f);
  EXPECT_FLOAT_EQ(a->pitch(), 1.2f);
  EXPECT_FLOAT_EQ(a->minDistance, 3);
  EXPECT_EQ(a->transform().position(), (Vec3{1, 0, 0}));
  // Both busy: the first is taken again; once they are done, no new source is made.
  EXPECT_EQ(kit::PositionalSoundPlayer::Play(clip, {3, 0, 0}), a);
  Seconds(1.5);
  kit::PositionalSoundPlayer::Play(clip, {});
  EXPECT_EQ(player->sourceCount(), 2u);
}

}  // namespace
}  // namespace kittest
