// The garage's upgrade side: the recommended gun and the level's mandatory requirement,
// the five upgrade rows and the silencer, the property bars and the Select check.

#include <algorithm>
#include <array>

#include "game/core/PrefKeys.h"
#include "game/frontend/Garage.h"
#include "game/frontend/RecommendedGun.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/OptionalWiring.h"
#include "platform/analytics/Analytics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using engine::PlayerPrefs;
using prefkeys::GunKey;
using prefkeys::GunPref;

// Highest level a property can reach. A step is sold only from level 4 or below, so the last
// purchase stores 5.
constexpr int kMaxLevel = 5;
// One level's share of a full bar. Five properties of five levels make 25 steps, so a fully
// upgraded gun gains 25 * 0.04 = 1.0 on the overall bar, and a single property at level 3 gains
// 0.12.
constexpr float kLevelShare = 1.0f / 25;
// Fraction of the remaining distance a bar covers per call. From 0 towards 0.5 it goes 0.1, 0.18,
// 0.244, slowing as it gets closer. No frame time enters, so the speed depends on how often it is
// called.
constexpr float kBarGlide = 0.2f;
constexpr const char* kNeedMoreCash = "Need More Cash watch video or play previous Level.";

// The five properties in the order the rows, bars and arrays of the catalogue use.
enum Property { kScope, kRange, kStability, kMagzine, kDamage, kPropertyCount };
// Indexed by Property, so the entries must stay in the enum's order; a swap would read and write
// another property's level.
constexpr std::array<GunPref, kPropertyCount> kPrefs = {GunPref::Scope, GunPref::Range, GunPref::Stability,
                                                        GunPref::Magzine, GunPref::Damage};
// The order in which the requirement is compared: scope, range, magazine, stability, damage.
constexpr std::array<Property, kPropertyCount> kRequirementOrder = {kScope, kRange, kMagzine, kStability, kDamage};

// Reads the store on each call rather than a cached copy, so a purchase shows up in the next read.
int Level(const Details& gun, Property p) { return PlayerPrefs::GetInt(GunKey(gun.name, kPrefs[p])); }

// Returns a reference into the catalogue entry, valid only as long as that entry stays in place.
// Damage is handled by the default branch.
const std::vector<int32_t>& Prices(const Details& gun, Property p) {
  switch (p) {
    case kScope: return gun.scopePrice;
    case kRange: return gun.rangePrice;
    case kStability: return gun.StabilityPrice;
    case kMagzine: return gun.magzinePrice;
    default: return gun.damagePrice;
  }
}

// The bar fraction the gun has before any upgrade; level shares are added on top of it.
float Base(const Details& gun, Property p) {
  switch (p) {
    case kScope: return gun.scopePropertyBarValue;
    case kRange: return gun.rangePropertyBarValue;
    case kStability: return gun.stabilityPropertyBarValue;
    case kMagzine: return gun.magzinePropertyBarValue;
    default: return gun.damagePropertyBarValue;
  }
}

// A step the catalogue prices at no entry costs nothing rather than reading past the list.
int StepPrice(const Details& gun, Property p, int level) {
  // The index is the current level, not the one being bought: entry 0 is the price of going from
  // level 0 to 1, entry 4 that of going from 4 to 5.
  const auto& prices = Prices(gun, p);
  return level >= 0 && static_cast<size_t>(level) < prices.size() ? prices[static_cast<size_t>(level)] : 0;
}

// A bar the scene leaves out is skipped, so callers need no check of their own.
void Glide(const engine::Ref<engine::Image>& bar, float target) {
  if (bar) bar->SetFillAmount(bar->fillAmount() + (target - bar->fillAmount()) * kBarGlide);
}

}  // namespace

void Garage::RecommendGun() {
  recommendedGunIndex = 0;
  // The row supplies the gun, its five required levels and the scroll position together. Its
  // required array is read in Property order, with stability before magazine.
  const RecommendedGun row = RecommendedGun::ForLevel(GameConstantsLocal::LevelNo);
  recommendedGunIndex = row.gunIndex;
  mandatoryUpgradeRequiredScope = static_cast<float>(row.required[kScope]);
  mandatoryUpgradeRequiredRange = static_cast<float>(row.required[kRange]);
  mandatoryUpgradeRequiredStability = static_cast<float>(row.required[kStability]);
  mandatoryUpgradeRequiredMagzine = static_cast<float>(row.required[kMagzine]);
  mandatoryUpgradeRequiredDamage = static_cast<float>(row.required[kDamage]);
  if (scrollBarGuns) scrollBarGuns->SetValue(row.scroll);
  // Child 3 exists only when there are at least four children, hence the count check before it is
  // fetched.
  if (engine::SceneObject* button = scene::ChildAt(gunsScrollViewButtons, recommendedGunIndex);
      button && button->childCount() > 3)
    button->GetChild(3)->SetActive(true);
  // Has to follow the five assignments above, because the check compares the stored levels with
  // those fields.
  if (FallsShortOfRequirement(recommendedGunIndex)) {
    scene::SetText(mandatoryUpgradeHeadingText, "Upgrade Weapon");
    scene::SetText(mandatoryUpgradeText, "Upgrade your weapon otherwise it will be tough to complete Mission.");
    scene::SetActive(mandatoryUpgradePanel, true);
  }
}

bool Garage::FallsShortOfRequirement(int gunIndex) const {
  // An index outside the catalogue counts as no shortfall, so an empty catalogue raises no upgrade
  // warning.
  if (gunIndex < 0 || static_cast<size_t>(gunIndex) >= details.size()) return false;
  const Details& gun = details[static_cast<size_t>(gunIndex)];
  // Laid out in Property order because the lambda indexes it by property; kRequirementOrder
  // changes only the order of comparison, not the result.
  const std::array<float, kPropertyCount> required = {mandatoryUpgradeRequiredScope, mandatoryUpgradeRequiredRange,
                                                      mandatoryUpgradeRequiredStability, mandatoryUpgradeRequiredMagzine,
                                                      mandatoryUpgradeRequiredDamage};
  // One property below its requirement is enough. The comparison is strict: with 3 required, level
  // 3 passes and level 2 falls short.
  return std::any_of(kRequirementOrder.begin(), kRequirementOrder.end(),
                     [&](Property p) { return required[p] > static_cast<float>(Level(gun, p)); });
}

void Garage::OnClickmandatoryUpgradePanelOk() {
  PlayButtonClick();
  scene::SetActive(mandatoryUpgradePanel, false);
}

void Garage::UpgradeUIHandler() {
  Details* gun = Shown();
  if (!gun) return;
  // Holds references to the members, so the table lets one loop serve the five rows without
  // copying any handles.
  struct Row {
    engine::Ref<engine::Text>& price;
    engine::Ref<engine::Text>& level;
    engine::Ref<engine::SceneObject>& max;
  };
  Row rows[kPropertyCount] = {{scopePriceText, scopeLevelText, scopeMaxUpgraded},
                              {rangePriceText, rangeLevelText, rangeMaxUpgraded},
                              {stabilityPriceText, stabilityLevelText, stabilityMaxUpgraded},
                              {magzinePriceText, magzineLevelText, magzineMaxUpgraded},
                              {damagePriceText, damageLevelText, damageMaxUpgraded}};
  for (int p = 0; p < kPropertyCount; ++p) {
    const Row& row = rows[p];
    const int n = Level(*gun, static_cast<Property>(p));
    scene::SetActive(row.max, false);
    // Shown again first, because an earlier pass may have hidden it for a gun at the maximum
    // level.
    if (row.price) row.price->gameObject().SetActive(true);
    if (n >= kMaxLevel) {
      scene::SetText(row.level, "Level 5");
      if (row.price) row.price->gameObject().SetActive(false);
      scene::SetActive(row.max, true);
    } else {
      scene::SetText(row.level, n <= 0 ? "Upgrade" : "Level " + std::to_string(n));
      // The price belongs to the next step: a gun at level 2 reads "Level 2" beside the price in
      // entry 2, which buys level 3.
      scene::SetText(row.price, "Price " + std::to_string(StepPrice(*gun, static_cast<Property>(p), std::max(n, 0))));
    }
  }
  // Ownership and the on/off switch are separate keys, so a silencer that is switched off remains
  // bought.
  const bool bought = PlayerPrefs::GetInt(GunKey(gun->name, GunPref::Silencer)) == 1;
  if (bought) {
    const bool on = PlayerPrefs::GetInt(GunKey(gun->name, GunPref::SilencerEnable)) != 0;
    scene::SetActive(enableSilencer, on);
    scene::SetActive(disableSilencer, !on);
    if (silencerPriceText) silencerPriceText->gameObject().SetActive(false);
  } else {
    scene::SetActive(enableSilencer, false);
    scene::SetActive(disableSilencer, false);
    if (silencerPriceText) silencerPriceText->gameObject().SetActive(true);
    scene::SetText(silencerPriceText, "Price " + std::to_string(gun->silencerPrice));
  }
}

void Garage::OnClickUpgrade() {
  PlayButtonClick();
  // The rows are filled before the panel appears, so it does not open with the previous gun's
  // levels and prices.
  UpgradeUIHandler();
  scene::SetActive(upgradePanel, true);
  scene::SetActive(upgradeButton, false);
}

void Garage::OnClickUpgradeBack() {
  PlayButtonClick();
  scene::SetActive(upgradePanel, false);
  scene::SetActive(upgradeButton, true);
}

void Garage::BuyStep(int property) {
  PlayButtonClick();
  Details* gun = Shown();
  if (!gun) return;
  const auto p = static_cast<Property>(property);
  const std::array<float, kPropertyCount> required = {mandatoryUpgradeRequiredScope, mandatoryUpgradeRequiredRange,
                                                      mandatoryUpgradeRequiredStability, mandatoryUpgradeRequiredMagzine,
                                                      mandatoryUpgradeRequiredDamage};
  const int n = Level(*gun, p);
  // A step is sold only below both the maximum and the level's requirement. With 3 required, a gun
  // at level 1 can buy twice; at level 3 it gets "Upgraded As Required." instead.
  if (n <= kMaxLevel - 1 && required[p] > static_cast<float>(n)) {
    const int price = StepPrice(*gun, p, std::max(n, 0));
    if (engine::PlayerPrefs::GetInt(prefkeys::kCurrentCash) < price) {
      Message(kNeedMoreCash);
      return;
    }
    // The price is widened before the sign changes, so the negation is done in 64 bits.
    engine::PlayerPrefs::AddInt(prefkeys::kCurrentCash, -static_cast<long long>(price));
    PlayUnlockSound();
    PlayerPrefs::SetInt(GunKey(gun->name, kPrefs[p]), n + 1);
    // Must come after the new level is stored, since the rows are rebuilt from the store.
    UpgradeUIHandler();
    engine::Analytics::SpendVirtualCurrency(engine::PlayerPrefs::AddInt(prefkeys::kSpendVirtualCurrency, price));
    return;
  }
  // Reached when no step is for sale: level 5 or above gives the first text, a met requirement the
  // second.
  Message(n > kMaxLevel - 1 ? "Max Upgraded." : "Upgraded As Required.");
}

void Garage::OnClickScopeUpgrade() { BuyStep(kScope); }
void Garage::OnClickRangeUpgrade() { BuyStep(kRange); }
void Garage::OnClickStabilityUpgrade() { BuyStep(kStability); }
void Garage::OnClickMagzineUpgrade() { BuyStep(kMagzine); }
void Garage::OnClickDamageUpgrade() { BuyStep(kDamage); }

void Garage::OnClickSilencerUpgrade() {
  PlayButtonClick();
  Details* gun = Shown();
  if (!gun) return;
  const std::string enableKey = GunKey(gun->name, GunPref::SilencerEnable);
  if (PlayerPrefs::GetInt(GunKey(gun->name, GunPref::Silencer)) == 1) {
    // Computes the new state, not the current one: a stored 0 turns the silencer on, anything else
    // turns it off. Switching costs nothing.
    const bool on = PlayerPrefs::GetInt(enableKey) == 0;
    PlayerPrefs::SetInt(enableKey, on ? 1 : 0);
    scene::SetActive(enableSilencer, on);
    scene::SetActive(disableSilencer, !on);
    return;
  }
  if (engine::PlayerPrefs::GetInt(prefkeys::kCurrentCash) < gun->silencerPrice) {
    Message(kNeedMoreCash);
    return;
  }
  engine::PlayerPrefs::AddInt(prefkeys::kCurrentCash, -static_cast<long long>(gun->silencerPrice));
  PlayerPrefs::SetInt(GunKey(gun->name, GunPref::Silencer), 1);
  PlayUnlockSound();
  // A newly bought silencer starts switched on, and the markers below are set to match.
  PlayerPrefs::SetInt(enableKey, 1);
  scene::SetActive(enableSilencer, true);
  scene::SetActive(disableSilencer, false);
  if (silencerPriceText) silencerPriceText->gameObject().SetActive(false);
  engine::Analytics::SpendVirtualCurrency(engine::PlayerPrefs::AddInt(prefkeys::kSpendVirtualCurrency, gun->silencerPrice));
}

void Garage::SetGunProperties() {
  Details* gun = Shown();
  if (!gun) return;
  const std::array<float, kPropertyCount> required = {mandatoryUpgradeRequiredScope, mandatoryUpgradeRequiredRange,
                                                      mandatoryUpgradeRequiredStability, mandatoryUpgradeRequiredMagzine,
                                                      mandatoryUpgradeRequiredDamage};
  const engine::Ref<engine::Image> bars[kPropertyCount] = {scopeBar, rangeBar, stabilityBar, magzineBar, damageBar};
  const engine::Ref<engine::Image> targets[kPropertyCount] = {scopeUpgradeBar, rangeUpgradeBar, stabilityUpgradeBar,
                                                              magzineUpgradeBar, damageUpgradeBar};
  // The requirement is meant for the recommended gun only. For another gun the asked value equals
  // the owned level, so both bars of a pair head for the same place.
  const bool recommended = selectedIndex == recommendedGunIndex;
  float owned = gun->objectPropertyBarValue, aimed = gun->objectPropertyBarValue;
  for (int p = 0; p < kPropertyCount; ++p) {
    const float level = static_cast<float>(Level(*gun, static_cast<Property>(p))) * kLevelShare;
    const float asked = recommended ? required[p] * kLevelShare : level;
    const float base = Base(*gun, static_cast<Property>(p));
    Glide(targets[p], base + asked);
    Glide(bars[p], base + level);
    // The overall bar sums the shares of the five properties: a base of 0.4 with levels 1, 1, 0, 0
    // and 2 aims at 0.4 + 4 * 0.04 = 0.56.
    owned += level;
    aimed += asked;
  }
  Glide(propertyUpgradeBar, aimed);
  Glide(propertyBar, owned);
  // Read after the glide, so the number climbs along with the bar. The cast below drops the
  // fraction: a fill of 0.567 is shown as 56.
  percentageText = (propertyBar ? propertyBar->fillAmount() : 0) * 100;
  scene::SetText(pointsText, std::to_string(static_cast<int>(percentageText)));
}

void Garage::OnClickSelect() {
  PlayButtonClick();
  // The choice of gun is checked first, so a different gun gets this hint whatever its upgrade
  // levels are.
  if (selectedIndex != recommendedGunIndex) {
    scene::SetText(upgradeInfoText,
                   "Hint\nSelect the Recommended gun otherwise it will be tough to complete Mission.\nYou want to "
                   "Select Recommended Gun?");
    scene::SetActive(upgradeInfoPanel, true);
    return;
  }
  // From here on the selected gun is the recommended one, the gun the requirement was set for.
  if (!FallsShortOfRequirement(selectedIndex)) {
    OnClickSelectaAndContinue();
    return;
  }
  scene::SetText(upgradeInfoText,
                 "Hint\nUpgrade your gun otherwise it will be tough to complete Mission.\nYou want to Upgrade your gun?");
  scene::SetActive(upgradeInfoPanel, true);
}

// Only closes the hint; despite its name it does not go on to the mission.
void Garage::OnClickSelectaAndContinueOk() {
  PlayButtonClick();
  scene::SetActive(upgradeInfoPanel, false);
}

}  // namespace game
