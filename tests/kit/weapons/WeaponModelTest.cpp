#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <unistd.h>

#include "TestModels.h"
#include "WeaponRig.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelRenderer.h"

namespace kittest {
namespace {

// A rifle in hand, its controls written here.
class WeaponModelTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    rig = WeaponRig::Build(engine, {"Knife", "Rifle", "Pistol"});
    rig.input->SetEnabled(false);
    rifle = &rig.At(2);
    rifle->roundsLeft = rifle->clipSize = rifle->reloadAmount = 5;
    Frames(1);
  }

  WeaponRig rig;
  kit::Weapon* rifle = nullptr;
};

// The gun's model (on a child of the weapon) recoils on a shot and changes its
// magazine over each reload step; a gun whose model lacks the clips just fires.
TEST_F(WeaponModelTest, AShotAndAReloadPlayTheGunModelsClips) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("commando-gunmodel-" + std::to_string(::getpid()));
  modeltest::RigidGun().Write(root / "models" / "gun.glb");
  engine::ModelLibrary::Clear();
  engine::ModelLibrary::SetContentDir(root);
  auto* model = engine.CreateObject("View", &rifle->gameObject()).AddComponent<engine::ModelRenderer>();
  model->model = "models/gun.glb";
  rifle->reloadTime = 2;
  rig.input->firePress = true;
  Frames(1);
  EXPECT_EQ(model->clip, "fire");
  EXPECT_FALSE(model->loop);
  rifle->roundsLeft = 1;
  rifle->Reload();
  EXPECT_EQ(model->clip, "reload");
  Seconds(1);
  EXPECT_NEAR(model->clipTime(), 0.5f, 0.02f) << "the one-second clip stretched over the two-second reload";
  model->model = "models/none.glb";
  Seconds(2);
  rig.input->firePress = true;
  Frames(1);
  EXPECT_EQ(rifle->shotsFired, 2);
  engine::ModelLibrary::Clear();
  fs::remove_all(root);
}

}  // namespace
}  // namespace kittest
