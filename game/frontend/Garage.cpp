// The garage's guns, diamonds and skins, the free-coins video, the message line and the
// way on to the mission. The upgrade side is GarageUpgrades.cpp.

#include "game/frontend/Garage.h"

#include "game/core/LoadingScreen.h"
#include "game/core/GunCatalogue.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/FrontendScreen.h"
#include "game/mission/OptionalWiring.h"
#include "game/video/AdsManager.h"
#include "kit/weapons/WeaponInventory.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using engine::PlayerPrefs;
using prefkeys::GunKey;
using prefkeys::GunPref;

// Seconds a message stays up before WaitForRewardedVideo clears it.
constexpr double kMessageLineTime = 5;
// Seconds until PlayUnlockSound's copy is destroyed; a longer sound would be cut off.
constexpr double kUnlockSoundLifetime = 6;
constexpr int kRewardedVideoCash = 100;
// Guns sit after the knife: gun index i is inventory position i + 2.
constexpr int kFirstGunPosition = 2;

// The key is built from the gun's name, so renaming a gun detaches it from its saved ownership and
// upgrades. An absent key reads as 0: not owned, or skin 0.
int GunPrefOf(const Details& gun, GunPref pref) { return PlayerPrefs::GetInt(GunKey(gun.name, pref)); }

// Reports the new lifetime total, not the single amount: with 1200 spent so far, a purchase of 300
// sends 1500. The cash itself must already have been taken by the caller.
void Spent(int amount) { engine::Analytics::SpendVirtualCurrency(engine::PlayerPrefs::AddInt(prefkeys::kSpendVirtualCurrency, amount)); }

}  // namespace

ENGINE_DEFINE_COMPONENT(Garage, engine::Behaviour)

void Garage::Reflect(engine::TypeBuilder<Garage>& t) {
  // The strings are the registered names and are separate from the C++ identifiers. A member can
  // be renamed freely as long as its string stays the same, while a changed string no longer
  // matches data that uses the old one.
  t.Field("buttonClickSound", &Garage::buttonClickSound)
      .Field("diamondPrice", &Garage::diamondPrice)
      .Field("details", &Garage::details)
      .Field("lockedUI", &Garage::lockedUI)
      .Field("selectButton", &Garage::selectButton)
      .Field("gunsScrollViewButtons", &Garage::gunsScrollViewButtons)
      .Field("unlockSound", &Garage::unlockSound)
      .Field("upgradeInfoPanel", &Garage::upgradeInfoPanel)
      .Field("priceTextObject", &Garage::priceTextObject)
      .Field("textureParent", &Garage::textureParent)
      .Field("priceText", &Garage::priceText)
      .Field("priceInDiamondText", &Garage::priceInDiamondText)
      .Field("availableCashText", &Garage::availableCashText)
      .Field("availableDiamondText", &Garage::availableDiamondText)
      .Field("playerWeaponsScript", &Garage::playerWeaponsScript)
      .Field("selectedIndex", &Garage::selectedIndex)
      .Field("selectedTextureIndex", &Garage::selectedTextureIndex)
      .Field("TextureIndexPurchased", &Garage::TextureIndexPurchased)
      .Field("purchasePanel", &Garage::purchasePanel)
      .Field("purchaseTitleText", &Garage::purchaseTitleText)
      .Field("purchaseStatementText", &Garage::purchaseStatementText)
      .Field("buyYesButton", &Garage::buyYesButton)
      .Field("buyNoButton", &Garage::buyNoButton)
      .Field("isOkButton", &Garage::isOkButton)
      .Field("buyYesButtonDiamond", &Garage::buyYesButtonDiamond)
      .Field("buyYesButtonGunTexture", &Garage::buyYesButtonGunTexture)
      .Field("rewardedVideoText", &Garage::rewardedVideoText)
      .Field("upgradeButton", &Garage::upgradeButton)
      .Field("loadingPanel", &Garage::loadingPanel)
      .Field("loadingBar", &Garage::loadingBar)
      .Field("videoCheck", &Garage::videoCheck)
      .Field("mandatoryUpgradePanel", &Garage::mandatoryUpgradePanel)
      .Field("mandatoryUpgradeText", &Garage::mandatoryUpgradeText)
      .Field("mandatoryUpgradeHeadingText", &Garage::mandatoryUpgradeHeadingText)
      .Field("upgradeInfoText", &Garage::upgradeInfoText)
      .Field("scrollBarGuns", &Garage::scrollBarGuns)
      .Field("recommendedGunIndex", &Garage::recommendedGunIndex)
      .Field("mandatoryUpgradeRequiredScope", &Garage::mandatoryUpgradeRequiredScope)
      .Field("mandatoryUpgradeRequiredRange", &Garage::mandatoryUpgradeRequiredRange)
      .Field("mandatoryUpgradeRequiredStability", &Garage::mandatoryUpgradeRequiredStability)
      .Field("mandatoryUpgradeRequiredMagzine", &Garage::mandatoryUpgradeRequiredMagzine)
      .Field("mandatoryUpgradeRequiredDamage", &Garage::mandatoryUpgradeRequiredDamage)
      .Field("percentageText", &Garage::percentageText)
      .Field("propertyBar", &Garage::propertyBar)
      .Field("scope", &Garage::scope)
      .Field("range", &Garage::range)
      .Field("stability", &Garage::stability)
      .Field("magzine", &Garage::magzine)
      .Field("damage", &Garage::damage)
      .Field("pointsText", &Garage::pointsText)
      .Field("propertyUpgradeBar", &Garage::propertyUpgradeBar)
      .Field("scopeBar", &Garage::scopeBar)
      .Field("scopeUpgradeBar", &Garage::scopeUpgradeBar)
      .Field("rangeBar", &Garage::rangeBar)
      .Field("rangeUpgradeBar", &Garage::rangeUpgradeBar)
      .Field("stabilityBar", &Garage::stabilityBar)
      .Field("stabilityUpgradeBar", &Garage::stabilityUpgradeBar)
      .Field("magzineBar", &Garage::magzineBar)
      .Field("magzineUpgradeBar", &Garage::magzineUpgradeBar)
      .Field("damageBar", &Garage::damageBar)
      .Field("damageUpgradeBar", &Garage::damageUpgradeBar)
      .Field("upgradePanel", &Garage::upgradePanel)
      .Field("scopePriceText", &Garage::scopePriceText)
      .Field("scopeLevelText", &Garage::scopeLevelText)
      .Field("scopeMaxUpgraded", &Garage::scopeMaxUpgraded)
      .Field("rangePriceText", &Garage::rangePriceText)
      .Field("rangeLevelText", &Garage::rangeLevelText)
      .Field("rangeMaxUpgraded", &Garage::rangeMaxUpgraded)
      .Field("stabilityPriceText", &Garage::stabilityPriceText)
      .Field("stabilityLevelText", &Garage::stabilityLevelText)
      .Field("stabilityMaxUpgraded", &Garage::stabilityMaxUpgraded)
      .Field("magzinePriceText", &Garage::magzinePriceText)
      .Field("magzineLevelText", &Garage::magzineLevelText)
      .Field("magzineMaxUpgraded", &Garage::magzineMaxUpgraded)
      .Field("damagePriceText", &Garage::damagePriceText)
      .Field("damageLevelText", &Garage::damageLevelText)
      .Field("damageMaxUpgraded", &Garage::damageMaxUpgraded)
      .Field("silencerPriceText", &Garage::silencerPriceText)
      .Field("enableSilencer", &Garage::enableSilencer)
      .Field("disableSilencer", &Garage::disableSilencer)
      .Field("gunDisplays", &Garage::gunDisplays);
  // Makes the methods callable by name. The click handlers and video callbacks depend on these
  // entries, so removing one still compiles but leaves whatever calls it by name without a target.
  t.Op("OnClickGunButton", &Garage::OnClickGunButton)
      .Op("OnClickNextButton", &Garage::OnClickNextButton)
      .Op("OnClickPreviousButton", &Garage::OnClickPreviousButton)
      .Op("OnClickBuy", &Garage::OnClickBuy)
      .Op("OnClickDiamond", &Garage::OnClickDiamond)
      .Op("OnBuyYes", &Garage::OnBuyYes)
      .Op("OnBuyYesDiamond", &Garage::OnBuyYesDiamond)
      .Op("OnBuyYesTexture", &Garage::OnBuyYesTexture)
      .Op("OnBuyNo", &Garage::OnBuyNo)
      .Op("OnClickGunTextureButton", &Garage::OnClickGunTextureButton)
      .Op("OnClickWatchVideoFreeCoins", &Garage::OnClickWatchVideoFreeCoins)
      .Op("OnClickSelectaAndContinue", &Garage::OnClickSelectaAndContinue)
      .Op("OnClickBack", &Garage::OnClickBack)
      .Op("GiveRewardedVideoReward", &Garage::GiveRewardedVideoReward)
      .Op("VideoNotAvailable", &Garage::VideoNotAvailable)
      .Op("WatchFullVideo", &Garage::WatchFullVideo)
      .Op("LockHandler", &Garage::LockHandler)
      .Op("LockUIHandler", &Garage::LockUIHandler)
      .Op("SetLockedUI", &Garage::SetLockedUI)
      .Op("TextureLockUIHandlerStart", &Garage::TextureLockUIHandlerStart)
      .Op("TextureLockUIHandler", &Garage::TextureLockUIHandler)
      .Op("SetTextureOfGunStart", &Garage::SetTextureOfGunStart)
      .Op("SetTextureOfGun", &Garage::SetTextureOfGun)
      .Op("PlayUnlockSound", &Garage::PlayUnlockSound)
      .Op("PlayButtonClick", &Garage::PlayButtonClick)
      .Op("LoadLevelLoadingProgress", &Garage::LoadLevelLoadingProgress)
      .Op("RecommendGun", &Garage::RecommendGun)
      .Op("OnClickmandatoryUpgradePanelOk", &Garage::OnClickmandatoryUpgradePanelOk)
      .Op("UpgradeUIHandler", &Garage::UpgradeUIHandler)
      .Op("OnClickUpgrade", &Garage::OnClickUpgrade)
      .Op("OnClickUpgradeBack", &Garage::OnClickUpgradeBack)
      .Op("OnClickScopeUpgrade", &Garage::OnClickScopeUpgrade)
      .Op("OnClickRangeUpgrade", &Garage::OnClickRangeUpgrade)
      .Op("OnClickStabilityUpgrade", &Garage::OnClickStabilityUpgrade)
      .Op("OnClickMagzineUpgrade", &Garage::OnClickMagzineUpgrade)
      .Op("OnClickDamageUpgrade", &Garage::OnClickDamageUpgrade)
      .Op("OnClickSilencerUpgrade", &Garage::OnClickSilencerUpgrade)
      .Op("SetGunProperties", &Garage::SetGunProperties)
      .Op("OnClickSelect", &Garage::OnClickSelect)
      .Op("OnClickSelectaAndContinueOk", &Garage::OnClickSelectaAndContinueOk);
}

void Garage::OnCreate() {
  // Guns already wired into details win over the catalogue, and diamondPrice is then left alone
  // too. An empty catalogue changes nothing.
  if (!details.empty() || GunCatalogue::Guns().empty()) return;
  details = GunCatalogue::Guns();
  diamondPrice = GunCatalogue::DiamondPrice();
  for (size_t i = 0; i < details.size(); ++i) {
    // Display child i belongs to gun i, so the children must keep the catalogue's order. A gun
    // without a child keeps the garageObject that came with its entry.
    if (engine::SceneObject* display = scene::ChildAt(gunDisplays, static_cast<int>(i)))
      details[i].garageObject = display;
  }
}

// Sets the screen up in dependent steps: the recommendation picks the gun, the gun gives the skin,
// and ownership is settled before the lock display reads it.
void Garage::OnStart() {
  // The first visit sets the diamond balance to 1. Without the saved flag, every later visit would
  // set it back to 1 and lose what the player had.
  if (PlayerPrefs::GetInt(prefkeys::kSetRewardOnce) == 0) {
    PlayerPrefs::SetInt(prefkeys::kSetRewardOnce, 1);
    PlayerPrefs::SetInt(prefkeys::kDiamond, 1);
  }
  frontend::FreeCursorAndTime();
  // Cleared before RecommendGun runs; a reset placed after it would wipe whatever requirements
  // that call sets.
  mandatoryUpgradeRequiredScope = mandatoryUpgradeRequiredRange = mandatoryUpgradeRequiredStability = 0;
  mandatoryUpgradeRequiredMagzine = mandatoryUpgradeRequiredDamage = 0;
  RecommendGun();
  // Everything below works on selectedIndex, so it has to be set here, before the displays, marker
  // and skin are chosen.
  selectedIndex = recommendedGunIndex;
  // Leaves one display visible; an index that no gun has hides them all.
  for (size_t i = 0; i < details.size(); ++i) scene::SetActive(details[i].garageObject, static_cast<int>(i) == selectedIndex);
  if (Details* gun = Shown()) selectedTextureIndex = GunPrefOf(*gun, GunPref::SelectedTexturePref);
  SetMarker(selectedIndex, true);
  SelectDisplayWeapon(selectedIndex);
  // Has to come before LockUIHandler, which would otherwise show a gun that is free from the start
  // as locked on the first visit.
  LockHandler();
  LockUIHandler();
  // This call sets the lock badges of every gun's skins, and the next one puts each gun's
  // confirmed skin on its materials.
  TextureLockUIHandlerStart();
  SetTextureOfGunStart();
  engine::Analytics::LogEvent("Current_Scene_GunSelection");
}

// Both balances are read from the store on every update, so purchases and rewards need not refresh
// these labels themselves.
void Garage::OnUpdate() {
  scene::SetText(availableCashText, std::to_string(engine::PlayerPrefs::GetInt(prefkeys::kCurrentCash)));
  scene::SetText(availableDiamondText, std::to_string(engine::PlayerPrefs::GetInt(prefkeys::kDiamond)));
  SetGunProperties();
}

// Gives the selected gun, or null when selectedIndex lies outside the list, which can happen
// because the index is a registered field and OnClickGunButton takes it unchecked. The pointer
// refers into details and is valid only until that vector is reassigned or resized.
Details* Garage::Shown() {
  if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= details.size()) return nullptr;
  return &details[static_cast<size_t>(selectedIndex)];
}

// Only a stored 1 counts as owned, and an index outside the list is simply not owned.
bool Garage::Owned(int gun) const {
  if (gun < 0 || static_cast<size_t>(gun) >= details.size()) return false;
  return GunPrefOf(details[static_cast<size_t>(gun)], GunPref::Owned) == 1;
}

// The marker is the first child of the gun's list button. A missing button, or one without
// children, is skipped.
void Garage::SetMarker(int gun, bool shown) {
  engine::SceneObject* button = scene::ChildAt(gunsScrollViewButtons, gun);
  if (button && button->childCount() > 0) button->GetChild(0)->SetActive(shown);
}

void Garage::ShowSkinRow(int gun, bool shown) {
  if (engine::SceneObject* row = scene::ChildAt(textureParent, gun)) row->SetActive(shown);
}

void Garage::SelectDisplayWeapon(int gun) {
  if (playerWeaponsScript) playerWeaponsScript->SelectWeapon(gun + kFirstGunPosition);
}

// Turns the catalogue's unlocked flag into saved ownership, so that Owned needs to look in one
// place only. Guns with a nonzero value already stored are not written again.
void Garage::LockHandler() {
  for (const Details& gun : details) {
    if (gun.unlocked && GunPrefOf(gun, GunPref::Owned) == 0) PlayerPrefs::SetInt(GunKey(gun.name, GunPref::Owned), 1);
  }
}

// Brings prices, buttons, lock pictures and skin row into line with the selected gun. It has to
// run after each change of selectedIndex or of that gun's ownership; with no gun selected the
// screen stays as it is.
void Garage::LockUIHandler() {
  Details* gun = Shown();
  if (!gun) return;
  scene::SetText(priceText, "Price: " + std::to_string(gun->price));
  scene::SetText(priceInDiamondText, "+" + std::to_string(gun->priceInDiamond));
  const bool owned = Owned(selectedIndex);
  scene::SetActive(selectButton, owned);
  scene::SetActive(priceTextObject, !owned);
  SetLockedUI(!owned);
  scene::SetActive(upgradeButton, owned);
  // The upgrade display is refreshed only for a gun the player owns, the same condition that shows
  // upgradeButton.
  if (owned) UpgradeUIHandler();
  // Touches the selected gun's row only, so hiding the previous gun's row is up to the caller.
  ShowSkinRow(selectedIndex, owned);
}

void Garage::SetLockedUI(bool SetAs) { scene::SetActiveAll(lockedUI, SetAs); }

// Selects a gun from the list. The old marker and skin row are switched off first, because both
// are found through selectedIndex, which is about to change.
void Garage::OnClickGunButton(int GunIndex) {
  PlayButtonClick();
  SetMarker(selectedIndex, false);
  ShowSkinRow(selectedIndex, false);
  selectedIndex = GunIndex;
  // Starts from the skin last confirmed for this gun; a skin only tried on before is dropped from
  // the selection.
  if (Details* gun = Shown()) selectedTextureIndex = GunPrefOf(*gun, GunPref::SelectedTexturePref);
  SetMarker(selectedIndex, true);
  if (Owned(selectedIndex)) ShowSkinRow(selectedIndex, true);
  LockUIHandler();
  // The list changes the weapon held in the inventory, whereas the arrow buttons swap the
  // garageObject displays.
  SelectDisplayWeapon(GunIndex);
}

void Garage::OnClickNextButton() {
  PlayButtonClick();
  if (details.empty()) return;
  // Hidden before the index moves, since Shown would afterwards return the new gun.
  if (Details* gun = Shown()) scene::SetActive(gun->garageObject, false);
  const int count = static_cast<int>(details.size());
  // From the last gun, or from an index no gun has, the arrows start again at gun 0.
  selectedIndex = selectedIndex < 0 || selectedIndex + 1 >= count ? 0 : selectedIndex + 1;
  // Shown cannot be null from here on: the list is not empty and the index was just brought into
  // its range.
  selectedTextureIndex = GunPrefOf(*Shown(), GunPref::SelectedTexturePref);
  scene::SetActive(Shown()->garageObject, true);
  LockUIHandler();
}

void Garage::OnClickPreviousButton() {
  PlayButtonClick();
  if (details.empty()) return;
  if (Details* gun = Shown()) scene::SetActive(gun->garageObject, false);
  const int count = static_cast<int>(details.size());
  // With 5 guns, 3 goes to 2, while 0, -1 and 6 all go to 4. Index 5 also reaches 4, by the plain
  // subtraction.
  selectedIndex = selectedIndex <= 0 || selectedIndex > count ? count - 1 : selectedIndex - 1;
  selectedTextureIndex = GunPrefOf(*Shown(), GunPref::SelectedTexturePref);
  scene::SetActive(Shown()->garageObject, true);
  LockUIHandler();
}

// Fills the one shared panel and shows the buttons that suit the answer: OK alone, or No with a
// single Yes. Which Yes is visible decides what gets bought, because each kind of purchase has its
// own button.
void Garage::ShowDialog(const std::string& title, const std::string& message, Answer answer) {
  scene::SetText(purchaseTitleText, title);
  scene::SetText(purchaseStatementText, message);
  const bool asks = answer != Answer::Ok;
  scene::SetActive(isOkButton, !asks);
  scene::SetActive(buyNoButton, asks);
  scene::SetActive(buyYesButton, answer == Answer::GunYes);
  scene::SetActive(buyYesButtonDiamond, answer == Answer::DiamondYes);
  scene::SetActive(buyYesButtonGunTexture, answer == Answer::TextureYes);
  scene::SetActive(purchasePanel, true);
}

// Only checks and asks; no money moves until OnBuyYes.
void Garage::OnClickBuy() {
  PlayButtonClick();
  Details* gun = Shown();
  if (!gun) return;
  // Shortfalls are worked out wide, so a price or balance near the 32-bit limits reads right.
  const long long cash = engine::PlayerPrefs::GetInt(prefkeys::kCurrentCash), diamonds = engine::PlayerPrefs::GetInt(prefkeys::kDiamond);
  // A positive result is the amount missing: a price of 1000 with 700 in hand gives 300. Zero or
  // less means there is enough.
  const long long cashShort = gun->price - cash, diamondsShort = gun->priceInDiamond - diamonds;
  // The double shortfall must be tested first, or the cash branch would catch it and say nothing
  // of the diamonds.
  if (cashShort > 0 && diamondsShort > 0) {
    ShowDialog("Insufficient Cash And Diamond",
               "You need " + std::to_string(cashShort) + " More Cash and " + std::to_string(diamondsShort) +
                   " Diamond to purchase this Gun.",
               Answer::Ok);
  } else if (cashShort > 0) {
    ShowDialog("Insufficient Cash",
               "You need " + std::to_string(cashShort) + " more cash to purchase this Gun. watch video or play previous Level.",
               Answer::Ok);
  } else if (diamondsShort > 0) {
    ShowDialog("Insufficient Diamond",
               "You need " + std::to_string(diamondsShort) + " more Diamond to purchase this Gun.", Answer::Ok);
  } else {
    ShowDialog("Confirmation!", "Are you sure you want to purchase this Gun?", Answer::GunYes);
  }
}

// Completes the purchase without checking the balance again. It relies on OnClickBuy, which offers
// this Yes only when both cash and diamonds suffice.
void Garage::OnBuyYes() {
  PlayButtonClick();
  Details* gun = Shown();
  if (!gun) return;
  // Widened before the minus sign, because negating the smallest 32-bit int would overflow.
  engine::PlayerPrefs::AddInt(prefkeys::kCurrentCash, -static_cast<long long>(gun->price));
  engine::PlayerPrefs::AddInt(prefkeys::kDiamond, -static_cast<long long>(gun->priceInDiamond));
  // Must be stored before LockUIHandler, which reads ownership back to swap the price for the
  // select and upgrade buttons.
  PlayerPrefs::SetInt(GunKey(gun->name, GunPref::Owned), 1);
  LockUIHandler();
  // Each gun bought brings one diamond back, so a gun priced at 3 diamonds lowers the balance by
  // 2.
  engine::PlayerPrefs::AddInt(prefkeys::kDiamond, 1);
  // Reuses the panel with OK only, which takes the Yes button away so that a second press cannot
  // charge again.
  ShowDialog("Congratulations!", "Gun purchased Sucessfully.", Answer::Ok);
  PlayUnlockSound();
  Spent(gun->price);
}

void Garage::OnClickDiamond() {
  PlayButtonClick();
  const long long cash = engine::PlayerPrefs::GetInt(prefkeys::kCurrentCash);
  // A balance equal to the price is enough. cash is held wide, so the subtraction in the message
  // is wide as well.
  if (cash < diamondPrice) {
    ShowDialog("Insufficient Cash",
               "You need " + std::to_string(diamondPrice - cash) +
                   " more cash to purchase 1 Diamond watch video or play previous Level.",
               Answer::Ok);
  } else {
    ShowDialog("Confirmation!", "Are you sure you want to purchase Diamond? Price per Diamond is " + std::to_string(diamondPrice),
               Answer::DiamondYes);
  }
}

// Like OnBuyYes, relies on the earlier check, here the one in OnClickDiamond. Each confirmation
// buys one diamond.
void Garage::OnBuyYesDiamond() {
  PlayButtonClick();
  engine::PlayerPrefs::AddInt(prefkeys::kCurrentCash, -static_cast<long long>(diamondPrice));
  LockUIHandler();
  engine::PlayerPrefs::AddInt(prefkeys::kDiamond, 1);
  ShowDialog("Congratulations!", "1 Diamond purchased Sucessfully.", Answer::Ok);
  PlayUnlockSound();
  Spent(diamondPrice);
}

void Garage::OnBuyNo() {
  PlayButtonClick();
  scene::SetActive(purchasePanel, false);
}

// Plays through a fresh copy of the unlockSound object, so purchases in quick succession do not
// cut each other short. The copy is activated in case the template is kept inactive, and the
// engine is told to destroy it later.
void Garage::PlayUnlockSound() {
  if (!unlockSound) return;
  engine::SceneObject& copy = gameObject().engine().Clone(*unlockSound);
  copy.SetActive(true);
  gameObject().engine().Destroy(copy, kUnlockSoundLifetime);
}

void Garage::PlayButtonClick() { scene::Play(buttonClickSound); }

// Sets every lock badge from the store. Row i belongs to gun i, button k in it to skin k, and the
// button's first child is the badge, so the scene's child order must match the catalogue.
void Garage::TextureLockUIHandlerStart() {
  for (size_t i = 0; i < details.size(); ++i) {
    engine::SceneObject* row = scene::ChildAt(textureParent, static_cast<int>(i));
    if (!row) continue;
    for (size_t k = 0; k < row->childCount(); ++k) {
      engine::SceneObject* button = row->GetChild(k);
      if (button->childCount() == 0) continue;
      const auto key = prefkeys::GunSkinKey(details[i].name, static_cast<int>(k));
      // Skin 0 has no key, so its badge is always hidden; for the others a stored 0 or an absent
      // key shows it.
      button->GetChild(0)->SetActive(key && PlayerPrefs::GetInt(*key) == 0);
    }
  }
}

// Removes the badge of the one skin just bought. It finds the button through selectedTextureIndex,
// which must therefore be set before the call.
void Garage::TextureLockUIHandler() {
  engine::SceneObject* row = scene::ChildAt(textureParent, selectedIndex);
  const int k = selectedTextureIndex;
  // Rows are laid out in the scene and may hold fewer buttons than the gun has skins.
  if (!row || k < 0 || static_cast<size_t>(k) >= row->childCount()) return;
  engine::SceneObject* button = row->GetChild(static_cast<size_t>(k));
  if (button->childCount() > 0) button->GetChild(0)->SetActive(false);
}

void Garage::SetTextureOfGunStart() {
  engine::Log::Info("Checking 001");
  for (const Details& gun : details) {
    engine::Log::Info("Checking 002");
    // A gun with no confirmed skin reads 0 and so gets its first texture.
    const int skin = GunPrefOf(gun, GunPref::SelectedTexturePref);
    for (const auto& material : gun.GunMaterial) {
      engine::Log::Info("Checking 003");
      // A confirmed skin the catalogue no longer has leaves the material as it is.
      if (material && skin >= 0 && static_cast<size_t>(skin) < gun.GunTexture.size())
        material->mainTexture = gun.GunTexture[static_cast<size_t>(skin)];
    }
  }
}

// Puts a skin on the shown gun's materials without saving anything; the choice becomes permanent
// in OnClickSelectaAndContinue.
void Garage::SetTextureOfGun(int TexIndex) {
  Details* gun = Shown();
  if (!gun || TexIndex < 0 || static_cast<size_t>(TexIndex) >= gun->GunTexture.size()) return;
  for (const auto& material : gun->GunMaterial) {
    if (material) material->mainTexture = gun->GunTexture[static_cast<size_t>(TexIndex)];
  }
}

void Garage::OnClickGunTextureButton(int TextureIndex) {
  PlayButtonClick();
  Details* gun = Shown();
  // A skin button of another gun's row, left on screen by the arrows, changes nothing.
  if (!gun || TextureIndex < 0 || static_cast<size_t>(TextureIndex) >= gun->GunTexture.size()) return;
  const auto key = prefkeys::GunSkinKey(gun->name, TextureIndex);
  // Skin 0 and skins already bought are put on at once, without a dialog.
  if (!key || PlayerPrefs::GetInt(*key) != 0) {
    selectedTextureIndex = TextureIndex;
    SetTextureOfGun(TextureIndex);
    return;
  }
  // A price list shorter than the texture list gives a price of 0, and the dialog then quotes 0.
  const long long price = static_cast<size_t>(TextureIndex) < gun->texturePrice.size()
                              ? gun->texturePrice[static_cast<size_t>(TextureIndex)]
                              : 0;
  const long long cash = engine::PlayerPrefs::GetInt(prefkeys::kCurrentCash);
  if (cash < price) {
    ShowDialog("Insufficient Cash",
               "You need " + std::to_string(price - cash) +
                   " more cash to purchase this Texture watch video or play previous Level.Texture Price is " +
                   std::to_string(price),
               Answer::Ok);
  } else {
    ShowDialog("Confirmation!", "Are you sure you want to purchase Texture? Texture Price is " + std::to_string(price),
               Answer::TextureYes);
    // Remembers which skin the question was about, because OnBuyYesTexture takes no argument. The
    // skin being worn does not change until the player says yes.
    TextureIndexPurchased = TextureIndex;
  }
}

void Garage::OnBuyYesTexture() {
  PlayButtonClick();
  Details* gun = Shown();
  if (!gun) return;
  // Set first, since TextureLockUIHandler and SetTextureOfGun below both work from it.
  selectedTextureIndex = TextureIndexPurchased;
  const int k = selectedTextureIndex;
  // Falls back to 0 just as the dialog did, so the amount charged is the amount quoted.
  const int price = k >= 0 && static_cast<size_t>(k) < gun->texturePrice.size() ? gun->texturePrice[static_cast<size_t>(k)] : 0;
  engine::PlayerPrefs::AddInt(prefkeys::kCurrentCash, -static_cast<long long>(price));
  // Saves ownership only; the skin is worn now but comes back on a later visit only if the player
  // continues with it.
  if (auto key = prefkeys::GunSkinKey(gun->name, k)) PlayerPrefs::SetInt(*key, 1);
  TextureLockUIHandler();
  ShowDialog("Congratulations!", "Texture purchased Sucessfully.", Answer::Ok);
  SetTextureOfGun(selectedTextureIndex);
  PlayUnlockSound();
  Spent(price);
}

// The one place here where the chosen gun and skin are saved. Both are written before the load
// starts, so the next scene can read them.
void Garage::OnClickSelectaAndContinue() {
  PlayButtonClick();
  // This key holds the gun's index in details, so reordering the guns would change what existing
  // saves point to.
  PlayerPrefs::SetInt(prefkeys::kSelectedVehicle, selectedIndex);
  if (Details* gun = Shown()) PlayerPrefs::SetInt(GunKey(gun->name, GunPref::SelectedTexturePref), selectedTextureIndex);
  // Goes to the next build index: from scene 2 it loads scene 3.
  LoadLevelLoadingProgress(frontend::SceneFromActive(1));
}

void Garage::LoadLevelLoadingProgress(int a) {
  // Ignores further presses while a load is under way. Busy looks at asyncOper, the same member
  // LoadingProgress hands to LoadingScreen::Run.
  if (LoadingScreen::Busy(asyncOper)) return;
  StartSequence("LoadLevelLoadingProgress", LoadingProgress(a));
}

engine::Sequence Garage::LoadingProgress(int a) {
  return LoadingScreen::Run(gameObject().engine(), a, loadingPanel, loadingBar, asyncOper);
}

// Returns to the previous build index without saving the gun or skin selected here; purchases are
// already stored.
void Garage::OnClickBack() {
  PlayButtonClick();
  frontend::LoadSceneFromActive(-1);
}

void Garage::OnClickWatchVideoFreeCoins() {
  // Notes that the player asked for a video here, which is what allows VideoNotAvailable to speak.
  // It is set before the request so that an answer arriving during the call would already find it.
  videoCheck = true;
  // Without an ads manager nothing is requested and no message appears.
  if (AdsManager* broker = AdsManager::instance.Get()) {
    broker->ShowRewardedVideoOnPriority(AdsManager::Priority::Admob);
  }
}

void Garage::GiveRewardedVideoReward() {
  Message("Reward Given.");
  // Goes straight to the stored cash, which OnUpdate then displays; the lifetime earned total is
  // not raised.
  engine::PlayerPrefs::AddInt(prefkeys::kCurrentCash, kRewardedVideoCash);
}

// Speaks at most once per request: the flag is cleared with the first message, and later calls
// stay silent until the player asks again.
void Garage::VideoNotAvailable() {
  if (!videoCheck) return;
  videoCheck = false;
  Message("Video Not Available.");
}

void Garage::WatchFullVideo() { Message("Watch Full Video."); }

// Shows the text at once and leaves clearing it to a sequence, so the caller does not wait.
void Garage::Message(const std::string& text) {
  scene::SetText(rewardedVideoText, text);
  StartSequence(WaitForRewardedVideo());
}

// Suspends at the wait and empties the line when the engine resumes it.
engine::Sequence Garage::WaitForRewardedVideo() {
  co_await engine::WaitForSeconds(kMessageLineTime);
  scene::SetText(rewardedVideoText, "");
}

}  // namespace game
