#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PlayerRig.h"
#include "WeaponRig.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/KitDamageTypes.h"
#include "kit/weapons/KitWeaponsTypes.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTypes.h"

namespace kittest {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(COMMANDO_SOURCE_DIR) / "content";

// The shipped player template on a floor, with a target 10 m ahead on the characters'
// layer, loaded as the game loads scenes.
class PlayerTemplateTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    kit::RegisterKitDamageTypes();
    kit::RegisterKitWeaponsTypes();
    std::ifstream file(kContent / "clips.json");
    nlohmann::json clips = nlohmann::json::parse(file);
    for (const auto& c : clips["clips"]) {
      engine::AudioClips::Register(engine::AudioClip::Create(c["name"], c["length"]));
    }
    dir = fs::temp_directory_path() / ("kit_player_template_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "scene.json") << R"({ "objects": [
      { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
      { "template": "templates/player.json", "name": "Player", "position": [0, 0.05, 0] },
      { "name": "Target", "layer": 13, "position": [0, 1.8, 10],
        "components": [ { "type": "BoxCollider" }, { "type": "DamageReceiver", "hitPoints": 1000 } ] } ] })";
  }
  void TearDown() override {
    ClearWeaponHooks();
    fs::remove_all(dir);
  }
  void Load() {
    engine.scenes().SetLoader(&loader);
    engine.scenes().LoadFileNow((dir / "scene.json").string(), "Template");
    Frames(1);
    player = engine.FindObjectOfType<kit::PlayerController>();
    ASSERT_NE(player, nullptr);
    inventory = kit::WeaponInventory::Of(*player);
    ASSERT_NE(inventory, nullptr);
  }

  fs::path dir;
  engine::JsonSceneLoader loader{kContent};
  kit::PlayerController* player = nullptr;
  kit::WeaponInventory* inventory = nullptr;
};

TEST_F(PlayerTemplateTest, ThePlayerStandsArmedWithTheKnifeFirstAndASniper) {
  Load();
  Seconds(1);
  EXPECT_TRUE(player->body->grounded);
  EXPECT_EQ(player->gameObject().tag, "Player");
  EXPECT_EQ(player->gameObject().layer, 11);
  ASSERT_GE(inventory->weapons.size(), 3u);
  EXPECT_EQ(inventory->WeaponAt(1)->gunName, "Knife");
  EXPECT_TRUE(inventory->WeaponAt(1)->melee);
  int snipers = 0;
  for (size_t p = 2; p <= inventory->weapons.size(); ++p) snipers += inventory->WeaponAt(static_cast<int>(p))->sniper;
  EXPECT_EQ(snipers, 1);
  EXPECT_EQ(inventory->currentWeapon.Get(), inventory->WeaponAt(inventory->startPosition));

  // The gun in hand hits what the view is turned to.
  auto* target = engine.FindObject("Target")->GetComponent<kit::DamageReceiver>();
  player->cameraController->LookAt(target->transform().position());
  ASSERT_TRUE(inventory->currentWeapon->Fire());
  EXPECT_FLOAT_EQ(target->hitPoints, 1000 - inventory->currentWeapon->damage);
  EXPECT_TRUE(player->hitMarkerShown());
}

TEST_F(PlayerTemplateTest, InTheMissionTheGaragesSniperComesOutWithItsTableValues) {
  kit::WeaponInventory::missionStartGun = [] { return std::optional<int>(3); };
  Load();
  kit::Weapon& sniper = *inventory->currentWeapon;
  ASSERT_TRUE(sniper.sniper);
  EXPECT_EQ(inventory->currentWeaponIndex, 5);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(sniper.range, 150);
  EXPECT_EQ(sniper.clipSize, 2);
  EXPECT_FLOAT_EQ(sniper.extraZoomSlider->value(), 25);
}

}  // namespace
}  // namespace kittest
