/*
 * Drives a row of characters in which chIndex is the one on display. Next and Back both go through
 * Page, which hides the old character, moves the index and sets the lock, price and buttons from
 * ownership and cash; the callers then activate the new character and correct the arrows.
 * Ownership is a stored flag per character, except for index 0, which counts as owned without one.
 * Play only changes scenes, because the choice has been stored by then.
 */
#include "game/secondflow/CharacterSelection.h"

#include <string>

#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefKeys.h"
#include "game/secondflow/FlowScenes.h"
#include "game/secondflow/FlowScreen.h"
#include "game/secondflow/camera_movment_object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

ENGINE_DEFINE_COMPONENT(CharacterSelection, engine::Behaviour)

void CharacterSelection::Reflect(engine::TypeBuilder<CharacterSelection>& t) {
  t.Field("characters", &CharacterSelection::characters)
      .Field("Cash", &CharacterSelection::Cash)
      .Field("Price", &CharacterSelection::Price)
      .Field("prices", &CharacterSelection::prices)
      .Field("lockImg", &CharacterSelection::lockImg)
      .Field("buyBtn", &CharacterSelection::buyBtn)
      .Field("PlayBtn", &CharacterSelection::PlayBtn)
      .Field("back", &CharacterSelection::back)
      .Field("next", &CharacterSelection::next)
      .Field("PricePnl", &CharacterSelection::PricePnl)
      .Field("chIndex", &CharacterSelection::chIndex)
      .Field("camera_Movment_", &CharacterSelection::camera_Movment_);
  t.Op("Next", &CharacterSelection::Next)
      .Op("Back", &CharacterSelection::Back)
      .Op("Buy", &CharacterSelection::Buy)
      .Op("MoreCash", &CharacterSelection::MoreCash)
      .Op("Play", &CharacterSelection::Play)
      .Op("BackLevel", &CharacterSelection::BackLevel);
}

bool CharacterSelection::Owned(int index) {
  return index == 0 || engine::PlayerPrefs::GetInt(prefkeys::CharacterKey(index)) == 1;
}

int CharacterSelection::PriceOf(int index) const {
  // An index without a price entry costs 0, so a short price list is never read past its end.
  return index >= 0 && static_cast<size_t>(index) < prices.size() ? prices[static_cast<size_t>(index)] : 0;
}

void CharacterSelection::SetCharacterActive(int index, bool active) {
  if (index >= 0 && static_cast<size_t>(index) < characters.size()) Show(characters[static_cast<size_t>(index)], active);
}

void CharacterSelection::OnStart() {
  flow::CloseLoadingPanel();
  chIndex = 0;
  for (const auto& character : characters) Show(character, false);
  SetCharacterActive(0, true);
  Show(back, false);
  if (lockImg) lockImg->SetEnabled(false);
  Show(PricePnl, false);
  flow::ShowCash(Cash);
  Show(buyBtn, false);
  // The screen opens on character 0 and stores it as the choice, whatever was picked on an earlier
  // visit.
  PlayerPrefsManager::SetCharacterPref(0);
}

// Stores the choice as well as setting the widgets, so paging onto an owned character already
// selects it. Paging onto one for sale leaves the earlier choice in place.
void CharacterSelection::ShowOwned(int index) {
  Show(PricePnl, false);
  Show(PlayBtn, true);
  Show(buyBtn, false);
  if (lockImg) lockImg->SetEnabled(false);
  PlayerPrefsManager::SetCharacterPref(index);
}

void CharacterSelection::ShowForSale() {
  Show(PlayBtn, false);
  Show(PricePnl, true);
}

// Reads chIndex, so Page must move the index first. With 500 cash a price of 500 shows the button
// and 501 hides it.
void CharacterSelection::ShowBuyIfAffordable() { Show(buyBtn, PlayerPrefsManager::CashPref() >= PriceOf(chIndex)); }

// The arrows are hidden at the ends, so a step never leaves the row; a call from
// elsewhere past an end is refused.
void CharacterSelection::Page(int step) {
  const int target = chIndex + step;
  // With 4 characters and chIndex 3, a step of 1 gives 4 and returns with chIndex unchanged, which
  // is how Next and Back notice a refused step.
  if (target < 0 || static_cast<size_t>(target) >= characters.size()) return;
  SetCharacterActive(chIndex, false);
  chIndex = target;
  if (lockImg) lockImg->SetEnabled(true);
  if (camera_Movment_) camera_Movment_->ViewChanger(chIndex);
  // Has to run before the ownership branch: it looks at cash alone, and ShowOwned then hides the
  // button again for a character that needs no buying.
  ShowBuyIfAffordable();
  if (Price) Price->text = std::to_string(PriceOf(chIndex));
  if (Owned(chIndex)) {
    ShowOwned(chIndex);
  } else {
    ShowForSale();
  }
}

void CharacterSelection::Next() {
  const int before = chIndex;
  Page(1);
  if (chIndex == before) return;
  Show(next, true);
  // A successful step forward always leaves index 0 behind, so the back arrow can come on without
  // a check.
  Show(back, true);
  SetCharacterActive(chIndex, true);
  if (static_cast<size_t>(chIndex) + 1 == characters.size()) Show(next, false);
}

void CharacterSelection::Back() {
  const int before = chIndex;
  Page(-1);
  if (chIndex == before) return;
  SetCharacterActive(chIndex, true);
  Show(back, true);
  Show(next, true);
  if (chIndex == 0) {
    // Page has already done this for index 0, which Owned accepts, so the repeat leaves the same
    // state.
    ShowOwned(0);
    Show(back, false);
  }
}

void CharacterSelection::Buy() {
  // The button shows only when the cash covers the price; a call past it buys nothing.
  if (Owned(chIndex) || PlayerPrefsManager::CashPref() < PriceOf(chIndex)) return;
  Show(PlayBtn, true);
  Show(PricePnl, false);
  Show(buyBtn, false);
  if (lockImg) lockImg->SetEnabled(false);
  // With 700 cash and a price of 500 this leaves 200. The flag written below makes a second call
  // return at the top instead of charging again.
  PlayerPrefsManager::AddCashPref(-static_cast<long long>(PriceOf(chIndex)));
  PlayerPrefsManager::SetCharacterPref(chIndex);
  engine::PlayerPrefs::SetInt(prefkeys::CharacterKey(chIndex), 1);
  flow::ShowCash(Cash);
}

void CharacterSelection::MoreCash() {
  // The callback runs a second later, when the player may have paged on, so it checks chIndex as
  // it is then. Ownership is asked first, as the cash test alone would bring the buy button back
  // on an owned character.
  flow::GrantCashLater(*this, 1, 200, Cash, [this] {
    if (!Owned(chIndex)) ShowBuyIfAffordable();
  });
}

void CharacterSelection::Play() {
  flow::Load(flowscenes::kModeSelection);
  flow::Unload(flowscenes::kCharacterSelector);
}

void CharacterSelection::BackLevel() {
  flow::Load(flowscenes::kMainMenu);
  flow::Unload(flowscenes::kCharacterSelector);
}

}  // namespace game
