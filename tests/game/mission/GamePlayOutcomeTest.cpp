/*
 * Checks how a mission is won or lost and what follows: the panels, payment, saved progress,
 * unlocked modes and analytics. A test starts a level and forces an outcome by killing enemies,
 * setting the clock, dealing damage or setting a flag. It then steps time in 0.02 s frames to just
 * before or after the moment a panel is due. `isEnd` turns true once the outcome is decided, while
 * the cleared panel and its payment follow 7 s later. A loss by time or hit points in Day mode
 * first offers a revive, which can return the player to the same mission.
 */
#include <climits>
#include <string>
#include <vector>

#include "GamePlayFixture.h"
#include "game/mission/ReviveAnimationCalling.h"
#include "kit/input/InputComponent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "kit/props/ExplosiveProp.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"

namespace missiontest {
namespace {

// Day level 2 (400 cash, 120 s), three ordinary enemies far off.
class OutcomeTest : public GamePlayTest {
 protected:
  bool Cleared() { return world->Shown("Canvas/levelClearedPanel"); }
  bool ReviveOffered() { return world->Shown("Canvas/revivePanel"); }
  bool Failed() { return world->Shown("Canvas/levelFailedPanel"); }
  kit::PlayerController& player() { return *mission().fpsPlayer; }
  // Collects the helicopters not yet shot down. The list is a snapshot, so call it again after
  // ShootDown to see a replacement.
  std::vector<kit::ExplosiveProp*> Gunships() {
    std::vector<kit::ExplosiveProp*> out;
    for (auto* p : world->engine().FindObjectsOfType<kit::ExplosiveProp>()) {
      if (p->isHelicopter && !p->detonated) out.push_back(p);
    }
    return out;
  }
  // One point more than the remaining hit points brings the gunship down in a single hit. The ten
  // frames that follow let the mission count it and send a replacement if one is due.
  void ShootDown(kit::ExplosiveProp& gunship) {
    gunship.TakeDamage(gunship.hitPoints + 1);
    Seconds(0.2);
  }
};

TEST_F(OutcomeTest, ClearingTheLevelPlaysTheVictorySequenceThenPaysSavesAndUnlocks) {
  prefs = {{"CurrentCash", 100}, {"UnlockedLevels", 1}, {"EarnVirtualCurrency", 1000}, {"CheckRateUS", 2}};
  Play(Mode::Day, 2);
  Seconds(1);
  world->Kill(3);
  Frames(1);
  EXPECT_TRUE(mission().isEnd);
  EXPECT_FALSE(world->Shown("Canvas/Hud")) << "the interface goes at once";
  EXPECT_TRUE(player().paused);

  Seconds(1);
  EXPECT_TRUE(player().cameraController->thirdPerson);
  EXPECT_FALSE(player().input->enabled());
  Seconds(1);
  EXPECT_FLOAT_EQ(player().input->lookX, 0.35f);
  // Together with the two waits above this makes 6.98 s since the win was noticed, one frame short
  // of the 7 s at which the panel opens and the reward is paid.
  Seconds(4.98);
  EXPECT_FALSE(Cleared());
  EXPECT_EQ(Pref("CurrentCash"), 100) << "nothing is paid before the panel";
  Frames(1);
  ASSERT_TRUE(Cleared());

  EXPECT_EQ(world->Text("Canvas/levelClearedPanel/cashEarnStatement"), "You Have earned 400 cash.");
  // The reward of 400 goes both to the cash in hand, 100 to 500, and to the running total of
  // earnings, 1000 to 1400.
  EXPECT_EQ(Pref("CurrentCash"), 500);
  EXPECT_EQ(Pref("UnlockedLevels"), 2);
  EXPECT_EQ(Pref("CutshotScene"), 1);
  EXPECT_EQ(Pref("EarnVirtualCurrency"), 1400);
  EXPECT_EQ(Pref("CheckRateUS"), 3);
  EXPECT_TRUE(world->Get<engine::AudioSource>("Audio/missionCompleteSound").isPlaying());
  EXPECT_TRUE(world->Get<engine::AudioSource>("Audio/forestSound").isPaused());
  auto levelUp = LastEvent("LevelUp");
  ASSERT_TRUE(levelUp);
  EXPECT_EQ(levelUp->Parameter("LevelNo"), 2);
  auto earned = LastEvent("EarnVirtualCurrency");
  ASSERT_TRUE(earned);
  EXPECT_EQ(earned->Parameter("Cash"), 1400);

  Seconds(10);
  EXPECT_EQ(Pref("CurrentCash"), 500) << "paid once";
}

TEST_F(OutcomeTest, ADiamondLevelPaysItsDiamondAndAReplayPaysAgainWithoutProgress) {
  // Ten below the limit, the cash cannot take the 500 reward without overflowing an int, so the
  // sum has to be capped.
  prefs = {{"UnlockedLevels", 5}, {"Diamond", 2}, {"CurrentCash", INT_MAX - 10}};
  Play(Mode::Day, 3);
  world->Kill(3);
  // One frame to notice the win and then the 7 s of the victory sequence.
  Seconds(7.02);
  ASSERT_TRUE(Cleared());
  EXPECT_EQ(world->Text("Canvas/levelClearedPanel/cashEarnStatement"), "You Have earned 500 cash and 1 Diamond.");
  EXPECT_EQ(Pref("Diamond"), 3);
  EXPECT_EQ(Pref("CurrentCash"), INT_MAX) << "cash stops at the limit";
  // Level 3 lies below the 5 levels already unlocked, so clearing it again must neither raise nor
  // lower the number.
  EXPECT_EQ(Pref("UnlockedLevels"), 5);
}

TEST_F(OutcomeTest, ALevelFinishedInTheFrameTheTimeRunsOutIsWon) {
  Play(Mode::Day, 2);
  // Less than one 0.02 s frame is left, so the same update takes the clock past zero and finds all
  // enemies dead. The win must take precedence over the revive offer.
  mission().timeCount = 0.01f;
  world->Kill(3);
  Frames(1);
  EXPECT_LE(mission().timeCount, 0);
  EXPECT_FALSE(ReviveOffered());
  Seconds(7);
  EXPECT_TRUE(Cleared());
}

// One way to lose: the clock and damage set beforehand, then the clock and hit points that a
// revive must leave. Only what ran out is refilled; the other value stays as it was.
struct Loss {
  const char* name;
  float timeLeft;
  float damage;
  float timeAfterRevive;
  float hitPointsAfterRevive;
};

class LossTest : public OutcomeTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(LossTest, OffersARevivePaidInCashThatRestoresWhatRanOut) {
  const Loss& l = GetParam();
  prefs = {{"CurrentCash", 700}};
  Play(Mode::Day, 2);
  mission().timeCount = l.timeLeft;
  // The player starts with 100 hit points, so 20 damage leaves 80 and the loss comes from the
  // clock, while 50 or 75 is a loss at once.
  player().TakeDamage(kit::DamageInfo{.amount = l.damage});
  Seconds(1);
  ASSERT_TRUE(ReviveOffered());
  EXPECT_TRUE(mission().isEnd);
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(player().paused);
  EXPECT_EQ(world->Text("Canvas/revivePanel/reviveStatement"), "Revive Using 500 Cash?");
  // Only the case with 0.5 s left runs out of time. The other two have 30 s and lose by hit
  // points, which selects the other animation.
  const bool timeUp = l.timeLeft < 1;
  EXPECT_EQ(world->Shown("Canvas/revivePanel/reviveTimeAnim"), timeUp);
  EXPECT_EQ(world->Shown("Canvas/revivePanel/reviveLifeAnim"), !timeUp);
  Seconds(3);
  EXPECT_TRUE(ReviveOffered()) << "the panel holds the game";

  mission().OnClickReviveButton();
  // 700 less the price of 500.
  EXPECT_EQ(Pref("CurrentCash"), 200);
  EXPECT_FALSE(ReviveOffered());
  EXPECT_FALSE(mission().isEnd);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(player().paused);
  // A clock that ran out returns to the level's full 120 s. After a loss by hit points it keeps
  // 29.98, the 30 s less the one frame that noticed the loss.
  EXPECT_FLOAT_EQ(mission().timeCount, l.timeAfterRevive);
  EXPECT_FLOAT_EQ(player().hitPoints, l.hitPointsAfterRevive);
  Seconds(1);
  EXPECT_FALSE(ReviveOffered());

  // A second loss is offered again; now the cash does not cover it.
  mission().timeCount = 0.02f;
  Seconds(0.1);
  ASSERT_TRUE(ReviveOffered());
  // With 200 in hand against a price of 500, the click changes only the statement: no cash is
  // taken and the panel stays open.
  mission().OnClickReviveButton();
  EXPECT_EQ(world->Text("Canvas/revivePanel/reviveStatement"), "Sorry Sufficient Cash Not Available.");
  EXPECT_EQ(Pref("CurrentCash"), 200);
  EXPECT_TRUE(ReviveOffered());
  EXPECT_TRUE(mission().isEnd);
}

// The middle case sits on the boundary: 50 damage leaves exactly 50 hit points, which already
// counts as down.
INSTANTIATE_TEST_SUITE_P(Reasons, LossTest,
                         ::testing::Values(Loss{"TimeUpWith80HitPoints", 0.5f, 20, 120, 80},
                                           Loss{"DownAtExactly50", 30, 50, 29.98f, 100},
                                           Loss{"DownWith30SecondsLeft", 30, 75, 29.98f, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutcomeTest, WithoutARevivePanelEndsOnTheFailedPanel) {
  Play(Mode::Day, 2);
  mission().timeCount = 0.1f;
  Seconds(0.2);
  ASSERT_TRUE(ReviveOffered());
  // Calls what the animation calls at its end. The time is up and no revive was bought, so the
  // offer closes and the mission fails.
  world->Get<game::ReviveAnimationCalling>("Canvas/revivePanel/reviveBTN").CallFromAnimation();
  EXPECT_FALSE(ReviveOffered());
  EXPECT_TRUE(Failed());
  EXPECT_EQ(timeScale(), 0);
  EXPECT_EQ(Pref("CutshotScene"), 1);
  EXPECT_TRUE(world->Get<engine::AudioSource>("Audio/MissionFailedSound").isPlaying());
  EXPECT_TRUE(world->Get<engine::AudioSource>("Audio/forestSound").isPaused());

  mission().VideoNotAvailable();
  EXPECT_EQ(world->Text("Canvas/revivePanel/reviveStatement"), "Sorry Video Not Available.");
  EXPECT_FALSE(world->Shown("Canvas/revivePanel/reviveBTN"));
  // A rewarded video from the failed panel still revives.
  mission().GiveRewardedVideoReward();
  EXPECT_FALSE(Failed());
  EXPECT_FALSE(mission().isEnd);
  // The clock was what ran out, so the reward refills it to the level's full time.
  EXPECT_FLOAT_EQ(mission().timeCount, 120);
}

TEST_F(OutcomeTest, TheReviveAnimationEndsTheMissionOnlyWhenTheTimeIsUp) {
  Play(Mode::Day, 2);
  // 60 damage leaves 40 hit points, enough of a loss to bring up the offer while nearly all the
  // time remains.
  player().TakeDamage(kit::DamageInfo{.amount = 60});
  Frames(1);
  ASSERT_TRUE(ReviveOffered());
  // With time left, the end of the animation does not fail the mission: the player goes on with a
  // single hit point.
  mission().OnCompleteReviveAnim();
  EXPECT_FALSE(Failed());
  EXPECT_FLOAT_EQ(player().hitPoints, 1);
  EXPECT_EQ(timeScale(), 1);

  // Set by hand to show the order of the tests inside the handler: while `revive` is true, even a
  // clock at 0 does not fail the mission.
  mission().revive = true;
  mission().timeCount = 0;
  mission().OnCompleteReviveAnim();
  EXPECT_FALSE(Failed()) << "a revive under way holds the animation's end";
  mission().revive = false;
  mission().OnCompleteReviveAnim();
  EXPECT_TRUE(Failed());
}

TEST_F(OutcomeTest, ARewardArrivingWhileNothingIsLostChangesNothing) {
  prefs = {{"CurrentCash", 0}};
  // `isEnd` is true during the briefing as well as after a loss, so the reward cannot take that
  // flag alone as a sign that there is something to revive.
  game::GamePlay& m = Start(Mode::Day, 2);
  m.GiveRewardedVideoReward();
  EXPECT_TRUE(m.isEnd) << "the briefing stays";
  EXPECT_EQ(timeScale(), 0);

  m.OnClickObjectivePanelOk();
  world->Kill(3);
  Seconds(7.02);
  ASSERT_TRUE(Cleared());
  // The same holds after a win, where `isEnd` is true again. Resuming the mission here would let
  // it be won and paid a second time.
  mission().GiveRewardedVideoReward();
  mission().OnClickReviveButton();
  Seconds(10);
  EXPECT_EQ(Pref("CurrentCash"), 400) << "a won level is paid once";
}

// The number of ordinary enemies killed before the victim, and whether that order wins the level.
struct VictimCase {
  int ordinaryKills;
  bool won;
};

class VictimTest : public OutcomeTest, public ::testing::WithParamInterface<VictimCase> {};

// ChiefRescue level 3 asks for 5 ordinary kills before the victim.
TEST_P(VictimTest, TheVictimCountsOnlyAfterTheMinimumOfOrdinaryKills) {
  const VictimCase& c = GetParam();
  Play(Mode::ChiefRescue, 3, {.soldiers = 7, .victims = 1});
  EXPECT_EQ(mission().minimumKillsRequired, 5);
  EXPECT_TRUE(world->Shown("Canvas/Hud/Targets/Target6"));
  world->Kill(c.ordinaryKills);
  Frames(1);
  EXPECT_FALSE(mission().isEnd) << "victims left";
  // The second argument picks the special target instead of an ordinary enemy. After 4 ordinary
  // kills this loses the level, after 5 it wins.
  world->Kill(1, true);
  Frames(1);
  EXPECT_TRUE(mission().isEnd);
  EXPECT_EQ(world->Shown("Canvas/objectiveNotFollowed"), !c.won);
  // Killing the victim too early leads to the failed panel after 3 s, without a revive offer. This
  // wait stops one frame short of it.
  Seconds(2.98);
  EXPECT_FALSE(Failed());
  Frames(1);
  EXPECT_EQ(Failed(), !c.won);
  EXPECT_FALSE(ReviveOffered());
  // Completes the 7 s after which a won level shows its panel.
  Seconds(4);
  EXPECT_EQ(Cleared(), c.won);
}

INSTANTIATE_TEST_SUITE_P(MinimumFive, VictimTest, ::testing::Values(VictimCase{4, false}, VictimCase{5, true}));

TEST_F(OutcomeTest, AHelicopterLevelReleasesItsLateGunshipsOnceTheGroundIsClear) {
  // The level asks for two gunships but the scene holds only one, so the second has to come as a
  // replacement.
  Play(Mode::Airstrike, 5, {.soldiers = 2, .lateHelicopters = 1});
  EXPECT_EQ(G::helicoptersToBeDestroyed, 2);
  EXPECT_FALSE(world->Shown("Canvas/Hud/countBox"));
  EXPECT_FALSE(world->Shown("Levels/Airstrike/Level5/LateHelicopters"));
  Frames(1);
  EXPECT_EQ(world->Text("Canvas/Hud/heliDestroyText"), "0/2");

  world->Kill(2);
  Frames(1);
  EXPECT_TRUE(world->Shown("Canvas/Hud/countBox"));
  EXPECT_TRUE(world->Shown("Levels/Airstrike/Level5/LateHelicopters"));
  EXPECT_FALSE(mission().activeHelicopterOnce);
  // Hidden by hand, so that a second release would show itself by bringing the box back.
  world->Object("Canvas/Hud/countBox").SetActive(false);
  Seconds(1);
  EXPECT_FALSE(world->Shown("Canvas/Hud/countBox")) << "released once";
  EXPECT_TRUE(log.Contains("Enable Helicopter."));

  std::vector<kit::ExplosiveProp*> flying = Gunships();
  ASSERT_EQ(flying.size(), 1u);
  ShootDown(*flying[0]);
  EXPECT_EQ(G::helicopterDestroyedCount, 1);
  EXPECT_EQ(world->Text("Canvas/Hud/heliDestroyText"), "1/2");
  flying = Gunships();
  ASSERT_EQ(flying.size(), 1u) << "a replacement comes while more are needed";
  EXPECT_FALSE(mission().isEnd);
  ShootDown(*flying[0]);
  EXPECT_EQ(G::helicopterDestroyedCount, 2);
  EXPECT_TRUE(Gunships().empty());
  EXPECT_TRUE(mission().isEnd);
  Seconds(7);
  EXPECT_TRUE(Cleared());
}

TEST_F(OutcomeTest, OfThreeGunshipsTheFirstTwoAreReplacedAndTheThirdIsNot) {
  // With no soldiers the ground is clear from the start, so the first frame already releases the
  // gunship.
  Play(Mode::Airstrike, 6, {.soldiers = 0, .lateHelicopters = 1});
  Frames(1);
  // Three are required and one flies at a time: after the first and second more are still needed,
  // after the third none.
  for (int destroyed = 1; destroyed <= 3; ++destroyed) {
    std::vector<kit::ExplosiveProp*> flying = Gunships();
    ASSERT_EQ(flying.size(), 1u) << destroyed;
    ShootDown(*flying[0]);
    EXPECT_EQ(G::helicopterDestroyedCount, destroyed);
  }
  EXPECT_TRUE(Gunships().empty());
}

TEST_F(OutcomeTest, ASecurityBreachIsWonWhenTheZoneIsHeldWhateverIsLeft) {
  Play(Mode::ChiefRescue, 11, {.soldiers = 4});
  EXPECT_TRUE(G::SecurityBreaching);
  // Killing everyone wins an ordinary level. Here it must not, because only the flag for the held
  // zone decides.
  world->Kill(4);
  Seconds(1);
  EXPECT_FALSE(mission().isEnd) << "all dead, zone not held";
  G::SecurityBreachingLevelClearedStatus = true;
  Frames(1);
  EXPECT_TRUE(mission().isEnd);
  Seconds(7);
  EXPECT_TRUE(Cleared());
}

TEST_F(OutcomeTest, LevelNineteensTargetAppearsAfterEightKills) {
  // Nine soldiers leave one alive after the eight kills, so the final win cannot come from an
  // empty field.
  Play(Mode::Day, 19, {.soldiers = 9});
  world->Kill(7);
  Frames(1);
  EXPECT_FALSE(world->Shown("Extras/Level19"));
  world->Kill(1);
  Frames(1);
  EXPECT_TRUE(world->Shown("Extras/Level19"));
  EXPECT_FALSE(mission().level19Check);
  EXPECT_FALSE(mission().isEnd) << "one enemy and the target left";
  world->Kill(1, true);
  Frames(1);
  EXPECT_TRUE(mission().isEnd) << "the target after eight kills wins, the ninth soldier alive or not";
}

TEST_F(OutcomeTest, DyingInStoryModeEndsOnTheFailedPanelAfterTheFade) {
  Play(Mode::StoryMode, 2);
  EXPECT_FALSE(mission().isEnd);
  player().TakeDamage(kit::DamageInfo{.amount = 200});
  // The failed panel is due between 1.4 s and 1.6 s after the death, so the two waits bracket it.
  Seconds(1.4);
  EXPECT_FALSE(Failed());
  Seconds(0.2);
  EXPECT_TRUE(Failed());
  EXPECT_TRUE(mission().isEnd);
}

TEST_F(OutcomeTest, StoryLevelsAreWonByTheirTimelinesAndPaidOnce) {
  prefs = {{"CurrentCash", 0}, {"UnlockedLevelsStory", 2}};
  Play(Mode::StoryMode, 3);
  world->Kill(3);
  Seconds(2);
  EXPECT_FALSE(mission().isEnd) << "no kill test in StoryMode";
  mission().LevelCmplete();
  EXPECT_EQ(Pref("UnlockedLevelsStory"), 3) << "progress at once";
  // A repeated call while the victory sequence runs must not start a second payment: the cash ends
  // at 500 and the diamonds at 1.
  mission().LevelCmplete();
  Seconds(7.02);
  EXPECT_TRUE(Cleared());
  EXPECT_EQ(Pref("CurrentCash"), 500);
  EXPECT_EQ(Pref("Diamond"), 1);
  Seconds(8);
  EXPECT_EQ(Pref("CurrentCash"), 500);
}

TEST_F(OutcomeTest, TheBulletCamerasViewIsRestoredWhenTheLevelEnds) {
  Play(Mode::Day, 2);
  engine::Camera& view = *player().cameraController->GetCamera();
  // The value to restore differs from the 5 set on the camera below, so the last check can pass
  // only if the end of the level copies it back.
  mission().slowMotionFarValue = 1000;
  view.farClipPlane = 5;
  world->Kill(3);
  Frames(1);
  EXPECT_EQ(view.farClipPlane, 1000);
}

// The last level of one mode, with the preference its clearing sets to 1 and the exact reward text
// it shows.
struct Unlock {
  Mode mode;
  int level;
  const char* key;
  const char* cashText;
  const char* modeButton;  // the only mode button shown on the unlock panel, none: no panel
};

class UnlockTest : public OutcomeTest, public ::testing::WithParamInterface<Unlock> {};

TEST_P(UnlockTest, TheLastLevelOfAModeUnlocksTheNext) {
  const Unlock& u = GetParam();
  Play(u.mode, u.level, {.soldiers = 1});
  G::SecurityBreachingLevelClearedStatus = true;  // won whatever the level asks
  Seconds(7.02);
  ASSERT_TRUE(Cleared());
  EXPECT_EQ(Pref(u.key), 1);
  EXPECT_FALSE(world->Shown("Canvas/levelClearedPanel/nextButton"));
  EXPECT_EQ(world->Text("Canvas/levelClearedPanel/cashEarnStatement"), u.cashText);
  const bool panel = u.modeButton != nullptr;
  EXPECT_EQ(world->Shown("Canvas/modeUnlock"), panel);
  if (panel) {
    // Looks at all four buttons, so that a wrong one left visible beside the right one also fails.
    for (const char* b : {"Night", "CommandoRescue", "CommandoNight", "Airstrike"})
      EXPECT_EQ(world->Shown(std::string("Canvas/modeUnlock/") + b), std::string(b) == u.modeButton) << b;
  }
}

// The texts are compared whole, line breaks and spaces included, such as the space before "Reward"
// in the Night text alone.
INSTANTIATE_TEST_SUITE_P(
    LastLevels, UnlockTest,
    ::testing::Values(
        Unlock{Mode::Airstrike, 20, "ChiefRescueMode",
               "Congratulations\nYou Have unlocked Commando Rescue assault Mission Successfully\nReward 2550 cash.",
               "CommandoRescue"},
        Unlock{Mode::ChiefRescue, 20, "NightMode",
               "Congratulations\nYou Have unlocked Night assault Mission Successfully\nReward 2550 cash.", "Night"},
        Unlock{Mode::Night, 40, "StoryMode", "Congratulations\nYou Have Rescued Commando Successfully\n Reward 2550 cash.",
               nullptr}));

TEST_F(OutcomeTest, TheLevelStartEventsFollowTheModeAndLevel) {
  struct Case {
    Mode mode;
    int level;
    std::vector<std::string> events;
  };
  // The number in the event runs on across the modes: Day adds 0, ChiefRescue 20, Airstrike 40 and
  // Night 60, so Night level 20 reports 80. An empty list means that the level sends no event at
  // all.
  const std::vector<Case> cases = {
      {Mode::Day, 4, {"Current_Level_4"}},       {Mode::Day, 6, {}},
      {Mode::Night, 3, {}},                      {Mode::Night, 20, {"Current_Level_80"}},
      {Mode::Night, 40, {"Current_Level_100"}},  {Mode::ChiefRescue, 10, {"Current_Level_30"}},
      {Mode::Airstrike, 20, {"Current_Level_60"}}, {Mode::CommandoNight, 20, {}},
  };
  for (const Case& c : cases) {
    // Cleared before Start, because the event is sent while the level starts and Events would
    // otherwise still return those of the previous case.
    engine::Analytics::ClearRecent();
    Start(c.mode, c.level, {.soldiers = 0});
    EXPECT_EQ(Events(), c.events) << static_cast<int>(c.mode) << " " << c.level;
  }
}

}  // namespace
}  // namespace missiontest
