/*
 * Checks a set of small, unrelated scene components, each in its own world: a transfer bar, hand
 * placement, a laser, a camera switch, a frame counter, an object switch and a visibility probe.
 * Each test builds just the objects its component refers to, runs frames or calls the component
 * directly, then reads the result from those objects, the labels drawn or the log. Nothing is
 * carried from one test to the next by the fixture, but the screen size is set through a static
 * call.
 */
#include <string>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "SoldierRig.h"
#include "game/combat/CameraSwitching.h"
#include "game/combat/CameraVisibleObjects.h"
#include "game/combat/CountGameFPS.h"
#include "game/combat/IkController.h"
#include "game/combat/IkControllerScientist.h"
#include "game/combat/LaserScript.h"
#include "game/combat/Name.h"
#include "game/combat/RegisterGameCombatTypes.h"
#include "game/combat/TransferData.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace {

using engine::Vec3;

class SceneHelpersTest : public ::testing::Test, public kittest::KitWorld {
 protected:
  void SetUp() override { game::RegisterGameCombatTypes(); }

  // KitWorld is a base class, so its engine is built before this member and outlives it, as the
  // reference passed here requires.
  engine::AnimationSystem animation{engine};  // the IK passes
};

TEST_F(SceneHelpersTest, TheTransferBarEasesToTheSliderAndAFullTransferShowsTheButton) {
  engine::SceneObject& bar = engine.CreateObject("Transfer");
  auto* slider = bar.AddComponent<engine::Slider>();
  slider->max = 10;
  slider->fillRect = engine.CreateObject("Fill", &bar).AddComponent<engine::UiRect>();
  // A leftover value that the component must clear when it starts, set without notifying so that
  // nothing reacts to it yet.
  slider->SetValueWithoutNotify(7);
  engine::SceneObject& done = engine.CreateObject("Done");
  done.SetActive(false);
  engine::SceneObject& panel = engine.CreateObject("Panel");
  // Kept inactive while its fields are filled, because the component reads the slider as it starts
  // and would otherwise find none.
  panel.SetActive(false);
  auto* transfer = panel.AddComponent<game::TransferData>();
  transfer->fillSpeed = 5;
  transfer->slider = slider;
  transfer->button = done.AddComponent<engine::Button>();
  transfer->text = engine.CreateObject("Status").AddComponent<engine::Text>();
  panel.SetActive(true);  // created now: the slider starts from nothing
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(transfer->fillRect.Get(), slider->fillRect.Get());

  slider->SetValue(4);
  transfer->ValueChange();
  Seconds(0.4);  // 5 a second
  // 0.4 s at 5 a second gives 2; the tolerance is a little over one 0.02 s frame's step of 0.1.
  EXPECT_NEAR(transfer->curValue, 2, 0.11f);
  // 2 out of a maximum of 10 puts the fill's right edge at 0.2 of the bar.
  EXPECT_NEAR(slider->fillRect->anchorMax.x, 0.2f, 0.011f);
  Seconds(1);
  // Unchecked, 1.4 s would have brought the value to 7; it stops at the slider's 4, and short of
  // the maximum the bar stays visible.
  EXPECT_FLOAT_EQ(transfer->curValue, 4);
  EXPECT_TRUE(bar.activeSelf());

  slider->SetValue(10);
  transfer->ValueChange();
  // Easing from 4 to 10 would take 1.2 s, so finishing in one frame shows that the slider's own
  // value decides completion, not the eased one.
  Frames(1);
  EXPECT_FALSE(bar.activeSelf());
  EXPECT_TRUE(done.activeSelf());
  EXPECT_EQ(transfer->text->text, "Data Transfered");
}

// Hands are placed in the animator's IK pass: the armed soldier's left hand only while
// he lives, the scientist's two hands where set.
TEST_F(SceneHelpersTest, HandsGoToTheirSettingsAndTheArmedHandFreesAtDeath) {
  kittest::SoldierRig soldier = kittest::SoldierRig::Build(engine, "Soldier", {0, 0, 5});
  soldier.ai->SetEnabled(false);
  auto* animator = soldier.root->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  animator->ikPass = true;
  engine::SceneObject& grip = engine.CreateObject("Grip", soldier.root);
  // SetPosition takes world coordinates even for a child, so the hand's goal is expected at these
  // same numbers although the soldier stands at z = 5.
  grip.transform().SetPosition({0.3f, 1.2f, 5.4f});
  auto* ik = soldier.root->AddComponent<game::IkController>();
  ik->leftHandSetting = &grip;
  Frames(2);
  EXPECT_EQ(ik->AnimatorComponent.Get(), animator);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(engine::IKGoal::LeftHand), 1);
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(engine::IKGoal::LeftHand), 1);
  EXPECT_NEAR(Vec3::Distance(animator->GetIKPosition(engine::IKGoal::LeftHand), {0.3f, 1.2f, 5.4f}), 0, 1e-4f);
  soldier.receiver->TakeDamage(1000);
  Frames(2);
  // Death removes the whole component rather than only lowering the hand's weights.
  EXPECT_EQ(soldier.root->GetComponent<game::IkController>(), nullptr);

  engine::SceneObject& scientist = engine.CreateObject("Scientist");
  auto* hands = scientist.AddComponent<engine::Animator>();
  hands->ikPass = true;
  engine::SceneObject& left = engine.CreateObject("Left", &scientist);
  left.transform().SetPosition({-0.4f, 1, 0});
  // Only the left setting is given; the right stays empty to show that a missing one is tolerated.
  scientist.AddComponent<game::IkControllerScientist>()->leftHandSetting = &left;
  Frames(2);
  EXPECT_FLOAT_EQ(hands->GetIKPositionWeight(engine::IKGoal::LeftHand), 1);
  EXPECT_NEAR(Vec3::Distance(hands->GetIKPosition(engine::IKGoal::LeftHand), {-0.4f, 1, 0}), 0, 1e-4f);
  EXPECT_FLOAT_EQ(hands->GetIKPositionWeight(engine::IKGoal::RightHand), 0);  // no setting, no goal
}

TEST_F(SceneHelpersTest, TheLaserEndsOnWhatItMeetsOrAThousandUnitsOut) {
  engine::SceneObject& emitter = engine.CreateObject("Laser");
  emitter.transform().SetPosition({0, 1, 0});
  auto* line = emitter.AddComponent<engine::LineRenderer>();
  emitter.AddComponent<game::LaserScript>();
  Frames(1);
  // The unrotated emitter faces +z, and with nothing in its way the line runs the full 1000 units
  // at the emitter's height.
  EXPECT_NEAR(Vec3::Distance(line->GetPosition(1), {0, 1, 1000}), 0, 1e-3f);
  // One unit thick around z = 8.5, the wall has its near face at 8, where the line must now end.
  Box("Wall", {0, 1, 8.5f}, {4, 4, 1});
  Frames(1);
  EXPECT_NEAR(Vec3::Distance(line->GetPosition(0), {0, 1, 0}), 0, 1e-5f);
  EXPECT_NEAR(Vec3::Distance(line->GetPosition(1), {0, 1, 8}), 0, 1e-3f);
}

TEST_F(SceneHelpersTest, CamerasSwitchToTheSecondAfterAMomentAndToTheThirdOnCall) {
  engine::SceneObject& rig = engine.CreateObject("Cameras");
  engine::SceneObject* cams[3];
  for (int i = 0; i < 3; ++i) {
    cams[i] = &engine.CreateObject("Cam" + std::to_string(i), &rig);
    // Only the first camera starts on, so each later change is the switcher's doing.
    cams[i]->SetActive(i == 0);
  }
  auto* switcher = engine.CreateObject("Switcher").AddComponent<game::CameraSwitching>();
  switcher->Cameras = &rig;
  Seconds(1.4);
  EXPECT_TRUE(cams[0]->activeSelf());
  // The first camera is still on at 1.4 s and off at 1.6 s, which places the switch between the
  // two without tying the test to an exact frame.
  Seconds(0.2);
  EXPECT_FALSE(cams[0]->activeSelf());
  EXPECT_TRUE(cams[1]->activeSelf());
  switcher->EnableThirsCam();
  EXPECT_FALSE(cams[1]->activeSelf());
  EXPECT_TRUE(cams[2]->activeSelf());
}

TEST_F(SceneHelpersTest, TheFrameCounterCountsRealFramesAndLabelsTheBottomRightCorner) {
  // The label's place follows from this size: 1280 - 100 - 5 = 1175 across and 720 - 30 - 5 = 685
  // down.
  engine::Screen::SetSize(1280, 720);
  auto* counter = engine.CreateObject("Counter").AddComponent<game::CountGameFPS>();
  Frames(60);  // refreshed at 0.54 s and 1.06 s of real time, 50 frames a second
  EXPECT_NEAR(counter->fps, 50, 1e-6);
  std::vector<engine::GuiLabel> labels = engine::ImmediateGui::Pass(engine);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "FPS: 50.00");
  // Wholly on screen, 5 pixels in from the right and bottom edges.
  EXPECT_EQ(labels[0].rect, (engine::PixelRect{1175, 685, 100, 30}));
  // An inactive counter must draw no label at all, not an old reading.
  counter->gameObject().SetActive(false);
  EXPECT_TRUE(engine::ImmediateGui::Pass(engine).empty());
}

TEST_F(SceneHelpersTest, NameSwitchesItsObjectOnWhateverItIsCalledWith) {
  engine::SceneObject& shown = engine.CreateObject("Shown");
  shown.SetActive(false);
  auto* name = engine.CreateObject("Name").AddComponent<game::Name>();
  name->m = &shown;
  name->Exe("anything", "anywhere");
  EXPECT_TRUE(shown.activeSelf());
}

TEST_F(SceneHelpersTest, TheVisibilityProbeSaysWhyAnObjectIsNotSeen) {
  engine::SceneObject& eye = engine.CreateObject("Eye");
  eye.transform().SetPosition({0, 1, 0});
  auto* camera = eye.AddComponent<engine::Camera>();
  // A fixed 4:3 picture makes the view's width the same on every run, which the case to the side
  // depends on.
  camera->SetPixelSize(640, 480);
  auto* probe = eye.AddComponent<game::CameraVisibleObjects>();
  Frames(1);
  ASSERT_EQ(probe->cam.Get(), camera);
  struct Case {
    const char* what;
    Vec3 at;
    const char* blockerTag;  // a wall half way there, if any
    bool seen;
    const char* logged;
  };
  // The wall's tag changes only the reason logged: Flesh counts as a body and other blockers as an
  // obstacle, and the target is unseen in both cases. Off-screen targets are told apart by whether
  // they lie behind the camera or beside its view.
  for (Case c : {Case{"ahead", {0, 1, 10}, nullptr, true, ""}, Case{"behind", {0, 1, -10}, nullptr, false, "Behind: Target"},
                 Case{"aside", {40, 1, 10}, nullptr, false, "OutOfBounds: Target"},
                 Case{"behind a wall", {0, 1, 10}, "Stone", false, "Target occluded hurdel between cam n enemy  Wall"},
                 Case{"behind a body", {0, 1, 10}, "Flesh", false, "Target occluded by Wall"}}) {
    engine::BoxCollider& target = Box("Target", c.at, {1, 1, 1});
    target.gameObject().AddComponent<engine::MeshRenderer>();
    engine::SceneObject* wall = nullptr;
    if (c.blockerTag) {
      wall = &Box("Wall", {0, 1, 5}, {3, 3, 0.5f}).gameObject();
      wall->tag = c.blockerTag;
    }
    Frames(1);
    // Opened after the frame has run, so it gathers only what the probe says during the call
    // below.
    engine::LogCapture log;
    EXPECT_EQ(probe->IsInView(eye, target.gameObject()), c.seen) << c.what;
    // Only the last line is compared, and an empty log reads as an empty string, which is what the
    // visible target must leave.
    const std::string said = log.Lines().empty() ? "" : log.Lines().back().text;
    EXPECT_EQ(said, c.logged) << c.what;
    engine.Destroy(target.gameObject());
    if (wall) engine.Destroy(*wall);
    // Lets the destroyed target and wall leave the world, so that they cannot block or be found in
    // the next case.
    Frames(1);
  }
}

}  // namespace
