/*
 * Keeps the garage screen's state in one component: the catalogue, the widgets, the selected gun's
 * index and the level's upgrade requirement. The upgrade handlers read levels and cash from the
 * preference store, write a purchase back and then bring the widgets into line with it.
 * RecommendGun sets recommendedGunIndex and the five mandatory values, which the property bars,
 * the upgrade purchases and the Select check read later, so it has to run before them.
 * OnClickSelect is the gate at the end: it either opens a hint panel or hands control to
 * OnClickSelectaAndContinue.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Details.h"
#include "game/video/RewardedVideoReceiver.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
// Forward declarations are enough for the members below; a source file that calls into a widget
// includes that widget's own header.
class AsyncOperation;
class AudioSource;
class Image;
class Scrollbar;
class Text;
}  // namespace engine

namespace kit {
class WeaponInventory;
}

namespace game {

// The garage: the gun catalogue with its purchases (guns, diamonds, skins), the free-coins
// video, the upgrades of the shown gun with the recommended gun and its mandatory
// requirement for the level about to be played, and the gun confirmed for the mission.
// Every change is written to the preference store at once.
class Garage : public engine::Behaviour, public RewardedVideoReceiver {
  ENGINE_COMPONENT(Garage)
 public:
  engine::Ref<engine::AudioSource> buttonClickSound;
  int32_t diamondPrice = 0;
  // A gun index is a position in this vector, so reordering it changes which gun an index such as
  // recommendedGunIndex points at.
  std::vector<Details> details;
  std::vector<engine::Ref<engine::SceneObject>> lockedUI;
  engine::Ref<engine::SceneObject> selectButton;
  // Child i is gun i's button. RecommendGun switches on the button's fourth child to mark the
  // recommended gun.
  engine::Ref<engine::SceneObject> gunsScrollViewButtons;
  engine::Ref<engine::SceneObject> unlockSound;
  // Shared by both hints of OnClickSelect, wrong gun and missing upgrades; upgradeInfoText is
  // rewritten before each opening.
  engine::Ref<engine::SceneObject> upgradeInfoPanel;
  engine::Ref<engine::SceneObject> priceTextObject;
  engine::Ref<engine::SceneObject> textureParent;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> priceInDiamondText;
  engine::Ref<engine::Text> availableCashText;
  engine::Ref<engine::Text> availableDiamondText;
  engine::Ref<kit::WeaponInventory> playerWeaponsScript;
  int32_t selectedIndex = 0;
  int32_t selectedTextureIndex = 0;
  int32_t TextureIndexPurchased = 0;
  engine::Ref<engine::SceneObject> purchasePanel;
  engine::Ref<engine::Text> purchaseTitleText;
  engine::Ref<engine::Text> purchaseStatementText;
  engine::Ref<engine::SceneObject> buyYesButton;
  engine::Ref<engine::SceneObject> buyNoButton;
  engine::Ref<engine::SceneObject> isOkButton;
  engine::Ref<engine::SceneObject> buyYesButtonDiamond;
  engine::Ref<engine::SceneObject> buyYesButtonGunTexture;
  engine::Ref<engine::Text> rewardedVideoText;
  engine::Ref<engine::SceneObject> upgradeButton;
  engine::Ref<engine::SceneObject> loadingPanel;
  engine::Ref<engine::Image> loadingBar;
  std::shared_ptr<engine::AsyncOperation> asyncOper;
  bool videoCheck = false;

  // Upgrades (the second half of the screen).
  engine::Ref<engine::SceneObject> mandatoryUpgradePanel;
  engine::Ref<engine::Text> mandatoryUpgradeText;
  engine::Ref<engine::Text> mandatoryUpgradeHeadingText;
  engine::Ref<engine::Text> upgradeInfoText;
  engine::Ref<engine::Scrollbar> scrollBarGuns;
  int32_t recommendedGunIndex = 0;
  // The five requirements are upgrade levels held as floats, not bar fractions: 3 asks for level
  // 3. While they are zero, a gun at level 0 meets them and BuyStep sells nothing.
  float mandatoryUpgradeRequiredScope = 0;
  float mandatoryUpgradeRequiredRange = 0;
  float mandatoryUpgradeRequiredStability = 0;
  float mandatoryUpgradeRequiredMagzine = 0;
  float mandatoryUpgradeRequiredDamage = 0;
  // A number despite its name: the fill of propertyBar times 100, taken again on each
  // SetGunProperties call.
  float percentageText = 0;
  engine::Ref<engine::Image> propertyBar;
  engine::Ref<engine::Text> scope;
  engine::Ref<engine::Text> range;
  engine::Ref<engine::Text> stability;
  engine::Ref<engine::Text> magzine;
  engine::Ref<engine::Text> damage;
  engine::Ref<engine::Text> pointsText;
  // The UpgradeBar images show where the bars would stand with the requirement met; their plain
  // partners show the levels already owned.
  engine::Ref<engine::Image> propertyUpgradeBar;
  engine::Ref<engine::Image> scopeBar;
  engine::Ref<engine::Image> scopeUpgradeBar;
  engine::Ref<engine::Image> rangeBar;
  engine::Ref<engine::Image> rangeUpgradeBar;
  engine::Ref<engine::Image> stabilityBar;
  engine::Ref<engine::Image> stabilityUpgradeBar;
  engine::Ref<engine::Image> magzineBar;
  engine::Ref<engine::Image> magzineUpgradeBar;
  engine::Ref<engine::Image> damageBar;
  engine::Ref<engine::Image> damageUpgradeBar;
  engine::Ref<engine::SceneObject> upgradePanel;
  engine::Ref<engine::Text> scopePriceText;
  engine::Ref<engine::Text> scopeLevelText;
  engine::Ref<engine::SceneObject> scopeMaxUpgraded;
  engine::Ref<engine::Text> rangePriceText;
  engine::Ref<engine::Text> rangeLevelText;
  engine::Ref<engine::SceneObject> rangeMaxUpgraded;
  engine::Ref<engine::Text> stabilityPriceText;
  engine::Ref<engine::Text> stabilityLevelText;
  engine::Ref<engine::SceneObject> stabilityMaxUpgraded;
  engine::Ref<engine::Text> magzinePriceText;
  engine::Ref<engine::Text> magzineLevelText;
  engine::Ref<engine::SceneObject> magzineMaxUpgraded;
  engine::Ref<engine::Text> damagePriceText;
  engine::Ref<engine::Text> damageLevelText;
  engine::Ref<engine::SceneObject> damageMaxUpgraded;
  engine::Ref<engine::Text> silencerPriceText;
  engine::Ref<engine::SceneObject> enableSilencer;
  // At most one of these two is active. Both stay hidden until the silencer is bought, and then
  // they follow its stored on/off state.
  engine::Ref<engine::SceneObject> disableSilencer;

  // Ours: where the catalogue's guns are shown. When the scene gives no `details`, they
  // come from the game's gun catalogue and child i of this container is gun i's display.
  engine::Ref<engine::SceneObject> gunDisplays;

  void OnStart() override;
  void OnUpdate() override;

  // Guns and skins.
  void OnClickGunButton(int GunIndex);
  void OnClickNextButton();
  void OnClickPreviousButton();
  void OnClickBuy();
  void OnClickDiamond();
  void OnBuyYes();
  void OnBuyYesDiamond();
  void OnBuyYesTexture();
  void OnBuyNo();
  void OnClickGunTextureButton(int TextureIndex);
  void OnClickWatchVideoFreeCoins();
  void OnClickSelectaAndContinue();
  void OnClickBack();
  void GiveRewardedVideoReward() override;
  void VideoNotAvailable() override;
  void WatchFullVideo();
  Role videoRole() const override { return Role::Garage; }
  // A skipped video takes the same path as a direct WatchFullVideo call, and
  // GiveRewardedVideoReward is not called from here.
  void RewardedVideoSkipped() override { WatchFullVideo(); }
  void LockHandler();
  void LockUIHandler();
  void SetLockedUI(bool SetAs);
  void TextureLockUIHandlerStart();
  void TextureLockUIHandler();
  void SetTextureOfGunStart();
  void SetTextureOfGun(int TexIndex);
  void PlayUnlockSound();
  void PlayButtonClick();
  void LoadLevelLoadingProgress(int a);

  // Upgrades.
  void RecommendGun();
  void OnClickmandatoryUpgradePanelOk();
  void UpgradeUIHandler();
  void OnClickUpgrade();
  void OnClickUpgradeBack();
  void OnClickScopeUpgrade();
  void OnClickRangeUpgrade();
  void OnClickStabilityUpgrade();
  void OnClickMagzineUpgrade();
  void OnClickDamageUpgrade();
  void OnClickSilencerUpgrade();
  // Moves the bars only part of the way to their targets, so it has to be called repeatedly for
  // them to arrive.
  void SetGunProperties();
  void OnClickSelect();
  void OnClickSelectaAndContinueOk();

 protected:
  void OnCreate() override;

 private:
  enum class Answer { Ok, GunYes, DiamondYes, TextureYes };

  // Can return null, so callers check the result before touching the gun.
  Details* Shown();
  bool Owned(int gun) const;
  void ShowDialog(const std::string& title, const std::string& message, Answer answer);
  void Message(const std::string& text);
  // Takes an int because the Property enum is private to the source file. The value indexes arrays
  // unchecked and must be 0 to 4: scope, range, stability, magazine, damage.
  void BuyStep(int property);
  // The shown gun's level of a property falls short of the requirement, in the order
  // scope, range, magazine, stability, damage.
  bool FallsShortOfRequirement(int gun) const;
  void ShowSkinRow(int gun, bool shown);
  void SetMarker(int gun, bool shown);
  void SelectDisplayWeapon(int gun);

  engine::Sequence WaitForRewardedVideo();
  engine::Sequence LoadingProgress(int a);
};

}  // namespace game
