#include <gtest/gtest.h>

#include <string>

#include "game/core/PrefKeys.h"
#include "game/secondflow/CharacterOutfit.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/secondflow/FlowFixture.h"

namespace game {
namespace {

using engine::PlayerPrefs;

class CharacterOutfitTest : public FlowFixture {};

// The stored choice picks the outfit worn on the camera; a choice the level has no
// outfit for (a later content change, a hand-edited store) falls back to the first.
TEST_F(CharacterOutfitTest, TheChosenOutfitIsWornOnTheAnchorAndTheOthersStayHidden) {
  struct Case {
    int stored;
    bool absent;
    int worn;
  } cases[] = {{0, true, 0}, {2, false, 2}, {1, false, 1}, {3, false, 0}, {-4, false, 0}, {0, false, 0}};  // absent first: a fresh store
  for (const Case& c : cases) {
    SCOPED_TRACE(c.absent ? std::string("absent") : std::to_string(c.stored));
    if (!c.absent) PlayerPrefs::SetInt(prefkeys::kCurrentCharacter, c.stored);
    engine::SceneObject& camera = Make("Camera");
    engine::SceneObject& list = Make("Outfits");
    auto* outfit = list.AddComponent<CharacterOutfit>();
    outfit->anchor = &camera;
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& o = Make(("Outfit" + std::to_string(i)).c_str(), &list);
      o.transform().SetLocalPosition({0.1f * i, -0.3f, 0.5f});
      o.SetActive(false);
      outfit->outfits.push_back(&o);
    }
    engine.Step(kFrame);
    EXPECT_EQ(outfit->worn, c.worn);
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& o = *outfit->outfits[static_cast<size_t>(i)].Get();
      EXPECT_EQ(o.activeSelf(), i == c.worn) << i;
      EXPECT_EQ(o.transform().parent() == &camera.transform(), i == c.worn) << i;
    }
    // It keeps its place relative to the camera.
    EXPECT_FLOAT_EQ(outfit->outfits[static_cast<size_t>(c.worn)]->transform().localPosition().x, 0.1f * c.worn);
    engine.DestroyImmediate(list);
    engine.DestroyImmediate(camera);
  }
}

// What the outfit replaces is hidden wherever it sits below the anchor (one per gun),
// and nothing else; without a name nothing is hidden.
TEST_F(CharacterOutfitTest, HidesWhatItReplacesBelowTheAnchorOnly) {
  for (const char* replaces : {"Hands", ""}) {
    SCOPED_TRACE(replaces);
    engine::SceneObject& camera = Make("Camera");
    engine::SceneObject& rifle = Make("Rifle", &camera);
    engine::SceneObject& rifleHands = Make("Hands", &rifle);
    engine::SceneObject& pistolHands = Make("Hands", &Make("Pistol", &camera));
    engine::SceneObject& barrel = Make("Barrel", &rifle);
    engine::SceneObject& elsewhere = Make("Hands");
    engine::SceneObject& list = Make("Outfits");
    auto* outfit = list.AddComponent<CharacterOutfit>();
    outfit->anchor = &camera;
    outfit->replaces = replaces;
    outfit->outfits.push_back(&Make("Outfit0", &list));
    engine.Step(kFrame);
    const bool hidden = *replaces != 0;
    EXPECT_EQ(rifleHands.activeSelf(), !hidden);
    EXPECT_EQ(pistolHands.activeSelf(), !hidden);
    EXPECT_TRUE(barrel.activeSelf());
    EXPECT_TRUE(elsewhere.activeSelf());
    engine.DestroyImmediate(list);
    engine.DestroyImmediate(camera);
    engine.DestroyImmediate(elsewhere);
  }
}

TEST(CharacterOutfit, ALevelWithoutOutfitsWearsNone) { EXPECT_EQ(CharacterOutfit::OutfitFor(1, 0), -1); }

}  // namespace
}  // namespace game
