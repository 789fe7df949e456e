/*
 * Fires real shots at a row of targets and checks what each hit does to its target, to the hit
 * marker and to the effect hooks. The targets differ in layer and in the component that takes the
 * damage, and each has its own lane so that no target hides another. ShootAt turns the view to a
 * target and fires, while the hooks record impacts in order and count marks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/HitLocationReceiver.h"
#include "kit/damage/RegisterKitDamageTypes.h"
#include "kit/props/BreakableProp.h"
#include "kit/props/RegisterKitPropsTypes.h"
#include "platform/physics/Rigidbody.h"

namespace kittest {
namespace {

using engine::Vec3;

// Targets 10 m ahead of the player's eye, one per lane along x.
class HitHandlerTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    kit::RegisterKitDamageTypes();
    kit::RegisterKitPropsTypes();
    rig = WeaponRig::Build(engine, {"Knife", "Rifle"});
    rig.input->SetEnabled(false);
    rifle = &rig.At(2);
    rifle->damage = 10;
    // No time between shots, so a test can fire several times in a row without stepping frames.
    rifle->fireRate = 0;

    soldier = engine.CreateObject("Soldier").AddComponent<kit::DamageReceiver>();
    soldier->transform().SetPosition({0, 0, 10});
    head = &Box("Head", {0, 1.7f, 10}, {0.3f, 0.3f, 0.3f}, 13);
    head->transform().SetParent(&soldier->transform());
    head->gameObject().AddComponent<kit::HitLocationReceiver>()->damageMultiplier = 2;

    dummy = Box("Dummy", {2, 1.7f, 10}, {1, 1, 1}, 13).gameObject().AddComponent<kit::DamageReceiver>();
    elsewhere = Box("Elsewhere", {4, 1.7f, 10}, {1, 1, 1}, 5).gameObject().AddComponent<kit::DamageReceiver>();
    crate = Box("Crate", {-2, 1.7f, 10}, {1, 1, 1}, 0).gameObject().AddComponent<kit::BreakableProp>();
    ball = Box("Ball", {-4, 1.7f, 10}, {1, 1, 1}, 0).gameObject().AddComponent<engine::Rigidbody>();
    // Without gravity the ball stays at the height where the shot is aimed.
    ball->useGravity = false;

    EditHooks(engine, [this](kit::KitHooks& h) {
      h.impactEffect = [this](const engine::RaycastHit& hit, bool melee) {
        impacts.push_back(hit.collider->gameObject().name + (melee ? " melee" : ""));
      };
      h.bulletMarks = [this](const engine::RaycastHit&, bool) { ++marks; };
    });
    Seconds(0.2);
  }

  // Looks for a top-level object first, then for a child of the soldier, which is how "Head" is
  // found. A failed ASSERT leaves only this helper, and the calling test carries on.
  void ShootAt(const std::string& name) {
    engine::SceneObject* target = engine.FindObject(name);
    if (!target) target = engine.FindObject("Soldier/" + name);
    ASSERT_NE(target, nullptr) << name;
    rig.view->LookAt(target->transform().position());
    ASSERT_TRUE(rifle->Fire());
  }

  WeaponRig rig;
  kit::Weapon* rifle = nullptr;
  kit::DamageReceiver* soldier = nullptr;
  engine::BoxCollider* head = nullptr;
  kit::DamageReceiver* dummy = nullptr;
  kit::DamageReceiver* elsewhere = nullptr;
  kit::BreakableProp* crate = nullptr;
  engine::Rigidbody* ball = nullptr;
  std::vector<std::string> impacts;
  int marks = 0;
};

TEST_F(HitHandlerTest, EachLayerTakesItsDamageAndEveryHitShowsItsImpact) {
  ShootAt("Head");
  EXPECT_FLOAT_EQ(soldier->hitPoints, 80);  // through the part, doubled
  EXPECT_TRUE(rig.controller->hitMarkerShown());
  ShootAt("Dummy");
  EXPECT_FLOAT_EQ(dummy->hitPoints, 90);  // a receiver on the hit object itself
  ShootAt("Elsewhere");
  EXPECT_FLOAT_EQ(elsewhere->hitPoints, 100);  // not on the characters' layer
  ShootAt("Crate");
  EXPECT_FLOAT_EQ(crate->hitPoints, 10);
  ShootAt("Ball");
  // The push is read from the ball's velocity after a physics step; positive z is away from the
  // shooter.
  Frames(1);
  EXPECT_GT(ball->velocity().z, 0);

  std::vector<std::string> expected = {"Head", "Dummy", "Elsewhere", "Crate", "Ball"};
  EXPECT_EQ(impacts, expected);
  EXPECT_EQ(marks, 5);
}

TEST_F(HitHandlerTest, TheBulletCameraHookMayTakeAShotAtABodyPartOver) {
  int calls = 0;
  // Adds to the fixture's hooks rather than replacing them, so impacts are still recorded.
  EditHooks(engine, [&](kit::KitHooks& h) {
    h.onCharacterHit = [&](kit::PlayerWeaponHitHandler& handler, const engine::RaycastHit& hit, Vec3 direction,
                           bool second) {
      ++calls;
      EXPECT_EQ(hit.collider.Get(), head);
      EXPECT_GT(direction.z, 0.9f);
      EXPECT_FALSE(second);
      EXPECT_EQ(&handler, rig.handler);
      EXPECT_EQ(handler.currentWeapon(), rifle);
      // Returning true claims the hit: the soldier keeps all 100 hit points and no hit marker
      // appears.
      return true;
    };
  });
  ShootAt("Head");
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(soldier->hitPoints, 100);
  EXPECT_FALSE(rig.controller->hitMarkerShown());
  EXPECT_EQ(impacts, std::vector<std::string>{"Head"});  // the impact shows all the same

  ShootAt("Dummy");  // no body part: the hook is not asked
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(dummy->hitPoints, 90);
}

TEST_F(HitHandlerTest, TheKnifeReachesOnlyWhatIsCloseAndItsImpactsAreMelee) {
  kit::Weapon& knife = rig.At(1);
  knife.melee = true;
  knife.range = 1.5f;
  knife.damage = 50;
  knife.fireRate = 0;
  rig.inventory->SelectNow(1);
  Frames(1);
  rig.view->LookAt(dummy->transform().position());
  // The dummy's front face is at z = 9.5, far beyond the 1.5 m range. The swing still counts as
  // fired, but it does no damage and leaves no impact.
  EXPECT_TRUE(knife.Fire());
  EXPECT_FLOAT_EQ(dummy->hitPoints, 100);
  EXPECT_TRUE(impacts.empty());

  // Puts the player in the dummy's lane, 0.9 m from its front face and so within reach. The view
  // has to be aimed again from the new place.
  rig.body->Teleport({2, 0.05f, 8.6f});
  Frames(1);
  rig.view->LookAt(dummy->transform().position());
  EXPECT_TRUE(knife.Fire());
  EXPECT_FLOAT_EQ(dummy->hitPoints, 50);
  EXPECT_EQ(impacts, std::vector<std::string>{"Dummy melee"});
}

}  // namespace
}  // namespace kittest
