/*
 * Runs the player controller in a small world and checks how it joins damage, death, the screen
 * marks and the input. The fixture gives it a hit marker, a fade image and a hook for the faded
 * death, which records the call and stops the clock. Frames last 0.02 s, so the tests count frames
 * to stand just before or after a time limit. Input is held through the engine's action holds, and
 * the controller turns it into the fields that the body and view follow.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "TestHooks.h"
#include "platform/core/Time.h"
#include "kit/input/InputAction.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace kittest {
namespace {

class PlayerControllerTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    rig = PlayerRig::Build(engine, {0, 0.05f, 0});
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    marker = &engine.CreateObject("HitMarker");
    fade = engine.CreateObject("Fade").AddComponent<engine::Image>();
    fade->gameObject().SetActive(false);
    rig.controller->hitMarker = marker;
    rig.controller->fadeImage = fade;
    EditHooks(engine, [this](kit::KitHooks& h) {
      h.playerDeathFaded = [this](kit::PlayerController& player) {
        EXPECT_EQ(&player, rig.controller);
        ++deaths;
        alphaAtHook = fade->color.a;
        // The game's failed panel stops the clock.
        engine::Time::SetTimeScale(0);
      };
    });
    Frames(1);
  }
  // The time scale is set by a static call and not through the test's world, so a clock left
  // stopped by the hook would carry over into the tests that follow.
  void TearDown() override { engine::Time::SetTimeScale(1); }

  PlayerRig rig;
  engine::SceneObject* marker = nullptr;
  engine::Image* fade = nullptr;
  int deaths = 0;
  // -1 is no possible alpha, so it shows that the hook has not run.
  float alphaAtHook = -1;
};

TEST_F(PlayerControllerTest, CrosshairHitMarkerAndMouseOnlyWhileInPlay) {
  engine::SceneObject& crosshair = engine.CreateObject("Crosshair");
  rig.controller->crosshair = &crosshair;
  engine::Input& input = engine::Input::Current();
  rig.controller->hitMarkerTime = 1;
  rig.controller->HitMarker();
  Frames(1);
  input.BeginFrame(0.02);
  EXPECT_TRUE(crosshair.activeSelf());
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_TRUE(input.pointerLockWanted()) << "in play, he asks for the mouse";

  rig.controller->paused = true;  // a panel is up
  Frames(1);
  input.BeginFrame(0.02);
  EXPECT_FALSE(crosshair.activeSelf());
  EXPECT_FALSE(marker->activeSelf()) << "no hit marker over a panel";
  EXPECT_FALSE(input.pointerLockWanted());
  rig.controller->HitMarker();
  EXPECT_FALSE(marker->activeSelf());

  rig.controller->paused = false;
  engine::Time::SetTimeScale(0);  // the clock stopped, as behind the objective panel
  Frames(1);
  EXPECT_FALSE(crosshair.activeSelf());
  engine::Time::SetTimeScale(1);
  Frames(1);
  EXPECT_TRUE(crosshair.activeSelf());
  EXPECT_TRUE(marker->activeSelf()) << "still within its time, back in play";
}

TEST_F(PlayerControllerTest, DamageLowersHitPointsAndRemembersTheAttacker) {
  engine::SceneObject& soldier = engine.CreateObject("Soldier");
  rig.controller->TakeDamage(kit::DamageInfo{.amount = 30, .attacker = &soldier.transform(), .isMeleeAttack = true});
  EXPECT_FLOAT_EQ(rig.controller->hitPoints, 70);
  EXPECT_EQ(rig.controller->lastAttacker.Get(), &soldier);
  EXPECT_TRUE(rig.controller->lastHitMelee);

  // Nothing that is not a positive amount heals or breaks the player.
  rig.controller->TakeDamage(kit::DamageInfo{.amount = -20});
  // Subtracting NaN would leave the hit points NaN for good.
  rig.controller->TakeDamage(kit::DamageInfo{.amount = std::numeric_limits<float>::quiet_NaN()});
  EXPECT_FLOAT_EQ(rig.controller->hitPoints, 70);
  EXPECT_FALSE(rig.controller->dead);
}

TEST_F(PlayerControllerTest, HitMarkerShowsForItsTimeThenHides) {
  rig.controller->hitMarkerTime = 0.2f;
  rig.controller->HitMarker();
  EXPECT_TRUE(marker->activeSelf());
  Frames(9);  // 0.18 s
  EXPECT_TRUE(marker->activeSelf());
  Frames(2);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(rig.controller->hitMarkerShown());
}

TEST_F(PlayerControllerTest, DeathFadesOutThenCallsTheHookOnceThenHidesTheFadeASecondLater) {
  rig.controller->fadeTime = 1;
  rig.controller->TakeDamage(kit::DamageInfo{.amount = 60});
  rig.controller->TakeDamage(kit::DamageInfo{.amount = 60});
  EXPECT_TRUE(rig.controller->dead);
  // 100 - 120 would be -20; the hit points stop at zero.
  EXPECT_FLOAT_EQ(rig.controller->hitPoints, 0);
  EXPECT_TRUE(fade->gameObject().activeSelf());

  Frames(25);  // half the fade
  EXPECT_EQ(deaths, 0);
  EXPECT_NEAR(fade->color.a, 0.5f, 0.03f);
  // 51 frames in all are 1.02 s, just past the one-second fade.
  Frames(26);
  EXPECT_EQ(deaths, 1);
  EXPECT_FLOAT_EQ(alphaAtHook, 1);

  // More damage changes nothing; the fade goes a real second later though the clock stopped.
  rig.controller->TakeDamage(kit::DamageInfo{.amount = 50});
  // The time scale is 0 by now, so the wait has to run on real time: 45 frames are 0.9 s and the
  // image is still up, ten more make 1.1 s and it is gone.
  Frames(45);
  EXPECT_TRUE(fade->gameObject().activeSelf());
  Frames(10);
  EXPECT_FALSE(fade->gameObject().activeSelf());
  Frames(100);
  EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerControllerTest, HitPointsGivenBackAfterDeathBringThePlayerBack) {
  rig.controller->TakeDamage(kit::DamageInfo{.amount = 200});
  Frames(5);
  // Written straight into the field while the fade is still running, 0.1 s after the death.
  rig.controller->hitPoints = rig.controller->maxHitPoints;
  Frames(200);
  EXPECT_FALSE(rig.controller->dead);
  EXPECT_FALSE(fade->gameObject().activeSelf());
  EXPECT_EQ(deaths, 0);
}

TEST_F(PlayerControllerTest, PauseIgnoresDevicesButFollowsWhatTheMissionWrites) {
  engine::Input::Current().HoldAction(kit::ActionId(kit::InputAction::Fire), true);
  Frames(1);
  EXPECT_TRUE(rig.input->fireHold);

  rig.controller->paused = true;
  Frames(1);
  EXPECT_FALSE(rig.input->fireHold);  // let go once when control is taken

  rig.input->lookX = 1;
  float yaw = rig.view->yaw();
  Frames(10);
  EXPECT_FALSE(rig.input->fireHold);
  // A lookX of 1 turns the view one degree per frame, so ten frames give 10 degrees even while
  // paused.
  EXPECT_NEAR(rig.view->yaw() - yaw, 10, 0.01f);

  rig.controller->paused = false;
  Frames(1);
  // The hold on Fire was never released, so it is read again, while the lookX written during the
  // pause is replaced by the devices' zero.
  EXPECT_TRUE(rig.input->fireHold);
  EXPECT_FLOAT_EQ(rig.input->lookX, 0);
}

TEST_F(PlayerControllerTest, AScriptHoldPressesOnceAndMovesTheBody) {
  Seconds(0.2);  // settle on the floor
  engine::Input& in = engine::Input::Current();
  in.HoldAction(kit::ActionId(kit::InputAction::Reload), true);
  in.HoldAction(kit::ActionId(kit::InputAction::MoveForward), true);
  // Called directly so that each call is one reading of the input, with no whole frame in between.
  rig.controller->OnUpdate();
  EXPECT_TRUE(rig.input->reloadPress);
  rig.controller->OnUpdate();
  EXPECT_FALSE(rig.input->reloadPress);
  EXPECT_TRUE(rig.input->fireHold == false);
  in.HoldAction(kit::ActionId(kit::InputAction::Reload), false);
  // The release has to be seen by an update; otherwise the next hold would look like the same one
  // and give no press.
  rig.controller->OnUpdate();
  in.HoldAction(kit::ActionId(kit::InputAction::Reload), true);
  rig.controller->OnUpdate();
  EXPECT_TRUE(rig.input->reloadPress);

  float z = rig.root->transform().position().z;
  Seconds(1);
  // MoveForward is still held from above, so one second of it covers walkSpeed metres.
  EXPECT_NEAR(rig.root->transform().position().z - z, rig.body->walkSpeed, 0.15f);
}

}  // namespace
}  // namespace kittest
