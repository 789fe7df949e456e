#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "kit/weapons/ShellEjector.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/system/Application.h"

namespace kittest {
namespace {

// A rifle with its ejection port, fired by the test.
class ShellEjectorTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    rig = WeaponRig::Build(engine, {"Knife", "Rifle"});
    rig.input->SetEnabled(false);
    rifle = &rig.At(2);
    rifle->roundsLeft = rifle->clipSize = rifle->reloadAmount = 30;
    rifle->semiAuto = true;
    ejector = engine.CreateObject("Port", &rifle->gameObject()).AddComponent<kit::ShellEjector>();
    Frames(1);
  }
  void TearDown() override { engine::Application::SetHeadless(true); }
  void Fire() {
    rig.input->firePress = true;
    Frames(1);
    rig.input->firePress = false;
  }

  WeaponRig rig;
  kit::Weapon* rifle = nullptr;
  kit::ShellEjector* ejector = nullptr;
};

// In the window each shot throws a case out to the gun's right that falls and is
// gone after its lifetime; headless, shots make none.
TEST_F(ShellEjectorTest, AShotThrowsACaseOutOfTheRightSideWhereTheGameIsDrawn) {
  engine::Application::SetHeadless(true);
  Fire();
  EXPECT_EQ(rifle->shotsFired, 1);
  EXPECT_EQ(ejector->shellsInFlight(), 0) << "headless runs make no case";

  engine::Application::SetHeadless(false);
  Seconds(1);
  Fire();
  ASSERT_EQ(ejector->shellsInFlight(), 1);
  engine::SceneObject* shell = engine.FindObject("Shell");
  ASSERT_NE(shell, nullptr);
  engine::Vec3 port = ejector->transform().position(), right = ejector->transform().right();
  Seconds(0.1);
  engine::Vec3 out = shell->transform().position() - port;
  EXPECT_GT(engine::Vec3::Dot(out, right), 0.1f) << "thrown out of the right side";
  Seconds(0.5);
  EXPECT_LT(shell->transform().position().y, port.y) << "and falling";
  Seconds(0.5);
  EXPECT_EQ(ejector->shellsInFlight(), 0) << "gone after its lifetime";

  // A long burst keeps a bounded number of cases in flight.
  for (int i = 0; i < 20; ++i) {
    Fire();
    Frames(2);
  }
  EXPECT_LE(ejector->shellsInFlight(), kit::ShellEjector::kMaxShells);
  EXPECT_GT(ejector->shellsInFlight(), 1);
}

}  // namespace
}  // namespace kittest
