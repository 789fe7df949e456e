#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ContentWorld.h"
#include "game/frontend/Garage.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace contenttest {
namespace {

std::string Worn(const std::string& material) {
  auto m = engine::Material::Library().Find(material);
  return m && m->mainTexture ? m->mainTexture->name : "";
}

// Skins go on the gun's shared material, the one the mission's weapon wears: tried on at
// once, put back to the confirmed one when the garage next opens.
TEST(GarageSkins, ATriedSkinIsWornUntilTheGarageOpensAgainAndAConfirmedOneStays) {
  ContentWorld world;
  auto store = engine::PreferenceStore::Open(world.dataDir());
  engine::PlayerPrefs::Bind(store.get());
  ASSERT_EQ(world.Load(4), "");
  engine::PlayerPrefs::SetInt("RifleTexture1", 1);
  engine::PlayerPrefs::SetInt("Rifle", 1);
  world.engine().RunFrames(2, 0.02);
  auto* garage = world.engine().FindObjectOfType<game::Garage>();
  ASSERT_NE(garage, nullptr);
  EXPECT_EQ(Worn("GunRifle"), "RifleStandard") << "every gun wears its confirmed skin";

  garage->OnClickGunButton(1);
  garage->OnClickGunTextureButton(1);
  EXPECT_EQ(Worn("GunRifle"), "RifleDesert") << "an owned skin is tried on at once";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RifleSelectedTexturePref", -1), -1) << "but not confirmed";

  ASSERT_EQ(world.Load(4), "");
  world.engine().RunFrames(2, 0.02);
  EXPECT_EQ(Worn("GunRifle"), "RifleStandard") << "the next visit puts the confirmed skin back";

  garage = world.engine().FindObjectOfType<game::Garage>();
  garage->OnClickGunButton(1);
  garage->OnClickGunTextureButton(1);
  garage->OnClickSelectaAndContinue();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RifleSelectedTexturePref"), 1);
  world.engine().RunFrames(12, 0.02);
  EXPECT_EQ(Worn("GunRifle"), "RifleDesert") << "the mission's rifle wears it";
  engine::PlayerPrefs::Bind(nullptr);
}

// Back from a mission, the garage shows its own look: no sky, fog or night light is
// left over from the level.
TEST(GarageLook, NoneOfAMissionsSkyOrFogIsLeftOver) {
  ContentWorld world;
  engine::RenderSettings::skybox = std::make_shared<engine::Material>();
  engine::RenderSettings::fog = true;
  engine::RenderSettings::viewLightRange = 20;
  ASSERT_EQ(world.Load(4), "");
  EXPECT_EQ(engine::RenderSettings::skybox, nullptr);
  EXPECT_FALSE(engine::RenderSettings::fog);
  EXPECT_EQ(engine::RenderSettings::viewLightRange, 0);
  engine::RenderSettings::Reset();
}

}  // namespace
}  // namespace contenttest
