/*
 * Checks what a shot does where it lands: which impact is shown, how loud it is, which enemies it
 * alerts and what mark it leaves. The fixture puts the effects component beside a weapon inventory
 * holding one gun, since loudness and alerting depend on the current weapon, and gives each impact
 * slot a named object of its own. Tests set the gun and the surface, call the component directly
 * and read its fields, the soldiers' AI or the marks left on the wall.
 */
#include <string>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "SoldierRig.h"
#include "game/combat/RegisterGameCombatTypes.h"
#include "game/combat/WeaponEffects.h"
#include "kit/effects/EffectsPool.h"
#include "kit/effects/FadingDecal.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Vec3;
using game::WeaponEffects;

class WeaponEffectsTest : public ::testing::Test, public kittest::KitWorld {
 protected:
  void SetUp() override {
    game::RegisterGameCombatTypes();
    engine::SceneObject& weapons = engine.CreateObject("Weapons");
    inventory = weapons.AddComponent<kit::WeaponInventory>();
    gun = engine.CreateObject("Gun", &weapons).AddComponent<kit::Weapon>();
    inventory->currentWeapon = gun;
    effects = weapons.AddComponent<WeaponEffects>();
    // Each pair joins a pointer to a member with a name, so one loop fills all seven slots through
    // effects->*field. The names, such as WoodImpact, let a test tell which slot was chosen. The
    // first pair spells out its type so that the bare braces after it can take the same one.
    for (auto [field, name] : {std::pair{&WeaponEffects::dirtImpact, "Dirt"}, {&WeaponEffects::metalImpact, "Metal"},
                               {&WeaponEffects::woodImpact, "Wood"}, {&WeaponEffects::waterImpact, "Water"},
                               {&WeaponEffects::glassImpact, "Glass"}, {&WeaponEffects::fleshImpact, "Flesh"},
                               {&WeaponEffects::stoneImpact, "Stone"}}) {
      engine::SceneObject& impact = engine.CreateObject(std::string(name) + "Impact");
      auto* sparks = engine.CreateObject("Sparks", &impact).AddComponent<engine::ParticleSystem>();
      // The sparks stay still until an impact plays them, rather than starting as soon as they are
      // created.
      sparks->playOnAwake = false;
      sparks->emissionRate = 4;
      effects->*field = &impact;
    }
    Frames(1);
  }
  // A unit cube centred at z = 5, so the face towards the origin is at 4.5, the depth the tests
  // use for their hit points.
  engine::Collider& Surface(const char* tag) {
    engine::BoxCollider& box = Box(std::string("Surface") + tag, {0, 0, 5}, {1, 1, 1});
    box.gameObject().tag = tag;
    return box;
  }

  kit::WeaponInventory* inventory = nullptr;
  kit::Weapon* gun = nullptr;
  WeaponEffects* effects = nullptr;
};

TEST_F(WeaponEffectsTest, TheTagChoosesTheImpactAndTheWeaponTheVolume) {
  struct Case {
    const char* tag;
    const char* impact;
    bool rotate;
  };
  // An unknown tag falls back to the metal impact, and so does lower-case wood, because tags are
  // matched by exact case. The fallback does not turn the particles, although a surface really
  // tagged Metal does.
  for (Case c : {Case{"Wood", "WoodImpact", true}, Case{"Stone", "StoneImpact", true},
                 Case{"Metal", "MetalImpact", true}, Case{"Dirt", "DirtImpact", true},
                 Case{"Flesh", "FleshImpact", false}, Case{"Glass", "GlassImpact", false},
                 Case{"Water", "WaterImpact", false}, Case{"Untagged", "MetalImpact", false},
                 Case{"wood", "MetalImpact", false}}) {
    engine::Collider& surface = Surface(c.tag);
    EXPECT_TRUE(effects->ImpactEffects(&surface, {0, 0.5f, 4.5f}, true, false, {0, 0, -1}));
    ASSERT_TRUE(effects->impactObj) << c.tag;
    EXPECT_EQ(effects->impactObj->name, c.impact) << c.tag;
    EXPECT_EQ(effects->rotateParticle, c.rotate) << c.tag;
    EXPECT_TRUE(effects->impactObj->activeSelf()) << c.tag;
    EXPECT_NEAR(Vec3::Distance(effects->impactObj->transform().position(), {0, 0.5f, 4.5f}), 0, 1e-5f) << c.tag;
    // Removed before the next case so that surfaces do not pile up in the same place.
    engine.Destroy(surface.gameObject());
    Frames(1);
  }
  struct Volume {
    const char* what;
    bool npc, melee, semiAuto;
    int pellets;
    float volume;
  };
  // The order of the checks matters: an enemy's shot is at full volume even with 8 pellets set.
  // For the player's guns, many pellets give 0.2 each, a single semi-automatic shot gives 1 and
  // automatic fire 0.8.
  for (Volume v : {Volume{"enemy", true, false, false, 8, 1}, Volume{"melee", false, true, false, 1, 1},
                   Volume{"shotgun", false, false, true, 8, 0.2f}, Volume{"semi-automatic", false, false, true, 1, 1},
                   Volume{"automatic", false, false, false, 1, 0.8f}}) {
    gun->melee = v.melee;
    gun->semiAuto = v.semiAuto;
    gun->projectilesPerShot = v.pellets;
    // No collider is passed, so the volume must be settled without looking at a surface.
    effects->ImpactEffects(nullptr, {}, v.npc, v.melee, {0, 1, 0});
    EXPECT_FLOAT_EQ(effects->hitVolumeAmt, v.volume) << v.what;
  }
}

TEST_F(WeaponEffectsTest, OnlyAnUnsilencedHeavyGunAlertsTheEnemiesWithinTwentyMetres) {
  // The soldiers stand half a metre either side of the 20 m limit, counted from the origin where
  // the shots land.
  kittest::SoldierRig near = kittest::SoldierRig::Build(engine, "Near", {0, 0, 19.5f});
  kittest::SoldierRig far = kittest::SoldierRig::Build(engine, "Far", {0, 0, 20.5f});
  near.ai->SetEnabled(false);
  far.ai->SetEnabled(false);
  struct Case {
    int index;
    bool silenced, alerts;
  };
  // Weapon 6 does not alert and 7 does, 12 does and 13 does not, so the heavy guns are 7 to 12
  // inclusive. Weapon 9 lies in that range and stays quiet only because it is silenced.
  for (Case c : {Case{6, false, false}, Case{7, false, true}, Case{12, false, true}, Case{13, false, false},
                 Case{9, true, false}}) {
    // Put back for each case, or an earlier alert would pass for a new one; 30 is easily told from
    // the 1000 that an alert sets.
    near.ai->attackedByPlayer = false;
    near.ai->shootRange = 30;
    inventory->currentWeaponIndex = c.index;
    gun->silentShot = c.silenced;
    effects->ImpactEffects(nullptr, {}, false, false, {0, 1, 0});
    EXPECT_EQ(near.ai->attackedByPlayer, c.alerts) << c.index << " " << c.silenced;
    // The flag is checked at once, but the ranges only after this wait.
    Seconds(1.3);
    EXPECT_FLOAT_EQ(near.ai->shootRange, c.alerts ? 1000 : 30) << c.index;
    if (c.alerts) EXPECT_FLOAT_EQ(near.ai->listenRange, 1000);
    EXPECT_FALSE(far.ai->attackedByPlayer);
  }
  // An enemy's shot landing there never alerts.
  near.ai->attackedByPlayer = false;
  inventory->currentWeaponIndex = 8;
  effects->ImpactEffects(nullptr, {}, true, false, {0, 1, 0});
  EXPECT_FALSE(near.ai->attackedByPlayer);
}

TEST_F(WeaponEffectsTest, MarksAreSkippedOnTheListedTagsAndLayers) {
  struct Case {
    const char* tag;
    int layer;
    bool marked;
  };
  // Wood on layer 0 is the accepted baseline: layers 9 and 13 refuse a mark even on wood, and the
  // listed tags refuse one even on layer 0.
  for (Case c : {Case{"Wood", 0, true}, Case{"Untagged", 0, true}, Case{"Wood", 9, false}, Case{"Wood", 13, false},
                 Case{"NoHitMark", 0, false}, Case{"PickUp", 0, false}, Case{"Flesh", 0, false},
                 Case{"Usable", 0, false}, Case{"Water", 0, false}}) {
    engine::SceneObject& object = engine.CreateObject("Hit");
    object.tag = c.tag;
    object.layer = c.layer;
    EXPECT_EQ(WeaponEffects::TakesMark(object), c.marked) << c.tag << " " << c.layer;
    engine.Destroy(object);
  }
  // Each list holds a different number, so the first entry tells which list was returned. Stone
  // struck in melee uses the dirt melee list, while glass uses one list for both kinds of hit.
  effects->stoneMarksID = {1};
  effects->dirtMarksMeleeID = {2};
  effects->glassMarksID = {3};
  EXPECT_EQ(effects->MarkList("Stone", false).front(), 1);
  EXPECT_EQ(effects->MarkList("Stone", true).front(), 2);
  EXPECT_EQ(effects->MarkList("Glass", true).front(), 3);
}

// A mark of the shipped size (12 cm) on a wall, shot after shot: it lies on the surface,
// facing out, and keeps within a quarter of its size, never turned inside out.
TEST_F(WeaponEffectsTest, BulletMarksLieOnTheSurfaceAtTheirOwnSize) {
  engine::SceneObject& assets = engine.CreateObject("__assets");
  // The pattern for the marks sits under an inactive parent, so it neither shows nor runs in the
  // scene itself.
  assets.SetActive(false);
  engine::SceneObject& holder = engine.CreateObject("BulletMark", &assets);
  engine::SceneObject& mark = engine.CreateObject("Mark", &holder);
  // The plane mesh is 10 units wide, so a scale of 0.012 gives the 12 cm mark.
  mark.transform().SetLocalScale({0.012f, 1, 0.012f});
  mark.AddComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveMesh::Plane;
  mark.AddComponent<kit::FadingDecal>()->holder = &holder;
  auto* pool = engine.CreateObject("Pool").AddComponent<kit::EffectsPool>();
  pool->registry = {{&holder, 4}};
  // Index 0 is the pool's first registry entry, and an untagged wall takes its marks from the dirt
  // list. That entry's size of four matches the four shots, so no mark has to be reused.
  effects->dirtMarksID = {0};
  engine::Collider& wall = Surface("Untagged");
  for (int shot = 0; shot < 4; ++shot) {
    engine::RaycastHit hit;
    // The shots land at x = 0 to 0.3, within the wall's half width of 0.5.
    hit.point = {0.1f * static_cast<float>(shot), 0, 4.5f};
    hit.normal = {0, 0, -1};
    hit.collider = &wall;
    effects->BulletMarks(hit, false);
  }
  // Searching under the wall also shows that marks become its children and would move with it.
  std::vector<kit::FadingDecal*> marks = wall.gameObject().GetComponentsInChildren<kit::FadingDecal>();
  ASSERT_EQ(marks.size(), 4u);
  for (const kit::FadingDecal* decal : marks) {
    const engine::Transform& t = decal->transform();
    Vec3 scale = t.lossyScale();
    // A quarter either way is 0.75 to 1.25 of the size, with 0.01 to spare for rounding. A scale
    // turned negative would fail this lower bound.
    EXPECT_GE(scale.x, 0.012f * 0.74f);
    EXPECT_LE(scale.x, 0.012f * 1.26f);
    EXPECT_NEAR(t.position().z, 4.5f, 0.01f) << "a hair off the wall, not floating";
    // The plane's face points along its local up axis, so that axis has to match the wall's
    // normal.
    EXPECT_NEAR(Vec3::Dot(t.up(), {0, 0, -1}), 1, 1e-3f) << "faces out of the wall";
  }
}

}  // namespace
