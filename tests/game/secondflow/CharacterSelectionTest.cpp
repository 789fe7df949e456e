/*
 * Walks the character selection screen through browsing, buying and cash grants, and checks how
 * the character manager registers and looks up names. Next and Back move chIndex along the row,
 * and the panels, buttons and lock follow from the price, ownership and cash at that index. A
 * purchase shows both on the screen and in the preference store, so tests read the two together.
 * The manager test uses only the fixture's engine and not the screen.
 */
#include "game/secondflow/CharacterSelection.h"

#include <gtest/gtest.h>

#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefKeys.h"
#include "game/secondflow/CharacterInfo.h"
#include "game/secondflow/CharacterManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/secondflow/FlowFixture.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// Three characters priced 0, 300 and 800, with the screen's arrows, panels and buttons.
class CharacterSelectionTest : public FlowFixture {
 protected:
  // No frame is stepped here, so a test can still change the stored cash before the screen starts;
  // each test that uses the screen steps the first frame itself.
  void SetUp() override {
    FlowFixture::SetUp();
    screen = Make("Screen").AddComponent<CharacterSelection>();
    for (const char* name : {"A", "B", "C"}) screen->characters.emplace_back(&Make(name));
    // Matched to characters by index, so both lists need the same order and length.
    screen->prices = {0, 300, 800};
    screen->Cash = Make("Cash").AddComponent<engine::Text>();
    screen->Price = Make("Price").AddComponent<engine::Text>();
    screen->lockImg = Make("Lock").AddComponent<engine::Image>();
    screen->buyBtn = &Make("Buy");
    screen->PlayBtn = &Make("Play");
    screen->back = &Make("Back");
    screen->next = &Make("Next");
    screen->PricePnl = &Make("PricePanel");
  }
  bool shown(const engine::Ref<engine::SceneObject>& o) const { return o->activeSelf(); }

  CharacterSelection* screen = nullptr;
};

TEST_F(CharacterSelectionTest, TheArrowsStopAtBothEndsOfTheRow) {
  engine.Step(kFrame);
  EXPECT_FALSE(shown(screen->back));
  EXPECT_TRUE(shown(screen->characters[0]));
  screen->Next();
  // The row has indices 0 to 2 and starts at 0, so two steps reach the last character and a third
  // has nowhere to go.
  screen->Next();
  EXPECT_FALSE(shown(screen->next));
  EXPECT_TRUE(shown(screen->back));
  EXPECT_TRUE(shown(screen->characters[2]));
  EXPECT_FALSE(shown(screen->characters[1]));
  screen->Next();
  EXPECT_EQ(screen->chIndex, 2) << "no step past the end";
  screen->Back();
  screen->Back();
  EXPECT_FALSE(shown(screen->back));
  EXPECT_TRUE(shown(screen->PlayBtn));
}

TEST_F(CharacterSelectionTest, BuyingTakesThePriceAndRemembersTheCharacter) {
  engine.Step(kFrame);
  screen->Next();
  screen->Next();
  EXPECT_TRUE(shown(screen->PricePnl));
  EXPECT_FALSE(shown(screen->buyBtn)) << "800 is more than 500";
  EXPECT_TRUE(screen->lockImg->enabled());
  EXPECT_EQ(PlayerPrefsManager::CharacterPref(), 0) << "an unowned one is not chosen";
  screen->Buy();
  EXPECT_EQ(PlayerPrefsManager::CashPref(), 500) << "refused without the cash";
  // Back from index 2 to index 1, whose price of 300 the 500 in cash covers, leaving 200.
  screen->Back();
  screen->Buy();
  EXPECT_EQ(PlayerPrefsManager::CashPref(), 200);
  // Ownership is kept under a key for each index, apart from the chosen character checked next.
  EXPECT_EQ(PlayerPrefs::GetInt(prefkeys::CharacterKey(1)), 1);
  EXPECT_EQ(PlayerPrefsManager::CharacterPref(), 1);
  EXPECT_TRUE(shown(screen->PlayBtn));
  EXPECT_FALSE(screen->lockImg->enabled());
  screen->Buy();
  EXPECT_EQ(PlayerPrefsManager::CashPref(), 200) << "an owned character is not sold twice";
}

TEST_F(CharacterSelectionTest, AGrantThatReachesThePriceShowsBuyASecondLater) {
  // Stored before the first frame, and 100 short of the third character's 800. The grant adds 200,
  // and 900 is enough.
  PlayerPrefsManager::SetCashPref(700);
  engine.Step(kFrame);
  screen->Next();
  screen->Next();
  screen->MoreCash();
  // The checks at 0.9 s and 1.1 s bracket the one-second delay before the button appears.
  Run(0.9);
  EXPECT_FALSE(shown(screen->buyBtn));
  Run(0.2);
  EXPECT_EQ(PlayerPrefsManager::CashPref(), 900);
  EXPECT_TRUE(shown(screen->buyBtn));
  EXPECT_EQ(screen->Cash->text, "900");
}

using CharacterSelector::Scripts::CharacterManager;

TEST_F(CharacterSelectionTest, TheFirstManagerRegistersAndNamesMatchInAnyCase) {
  engine::SceneObject& templates = Make("Templates");
  auto* scout = Make("Scout", &templates).AddComponent<CharacterInfo>();
  scout->CharacterType = "Scout";
  auto* heavy = Make("Heavy", &templates).AddComponent<CharacterInfo>();
  heavy->CharacterType = "Heavy";
  auto* first = Make("Manager").AddComponent<CharacterManager>();
  auto* second = Make("Manager2").AddComponent<CharacterManager>();
  // No frame has run yet: a manager registers as soon as it is added, and a later one does not
  // displace it.
  EXPECT_EQ(CharacterManager::Instance(), first);
  EXPECT_NE(CharacterManager::Instance(), second);
  // Filled after registration, so the lookup by name has to read the list when it is called.
  first->Characters = {scout, heavy};
  first->SetCurrentCharacterTypeByName("hEAVY");
  ASSERT_NE(first->CurrentCharacterType(), nullptr);
  EXPECT_EQ(first->CurrentCharacterType()->CharacterType, "Heavy");
  first->SetCurrentCharacterTypeByName("Nobody");
  EXPECT_EQ(first->CurrentCharacterType()->CharacterType, "Heavy") << "no match changes nothing";
}

}  // namespace
}  // namespace game
