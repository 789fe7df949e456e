// The Day levels' story scenes: openings before levels 1, 11 and 16 end by reloading
// the scene so the level itself starts; closings after levels 10, 15 and 20 end on the
// level-cleared panel. All waits are scaled time.

#include <string>

#include "game/core/GameConstantsLocal.h"
#include "game/core/PrefKeys.h"
#include "game/mission/GamePlay.h"
#include "game/mission/OptionalWiring.h"
#include "game/mission/TextTyper.h"
#include "kit/props/ExplosiveProp.h"
#include "platform/camerapath/CameraPathPlayer.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

// The three openings share this one name, so OnClickSkip can stop whichever is playing without
// knowing the level.
constexpr const char* kOpening = "Opening";
constexpr const char* kClosing = "Closing";
constexpr float kLevel1CameraFlight = 20;
constexpr float kLevel1Explosions = 100;

// Typed whole in both closings; level 15 also types it sentence by sentence into a second label.
constexpr const char* kLevel15And20Ending =
    "Well Done Soldier: You have done a great job. The mission is completed. We believe on you our "
    "intelligence believes on you. So, after what’s happened in city we preferred to remain low profile "
    "until your next mission.";

// A typer that is not wired up is passed over, so the sequence keeps its waits and still reaches
// its end.
void Type(const engine::Ref<TextTyper>& typer, std::string text) {
  if (typer) typer->SetTypeWriterText(std::move(text));
}

engine::WaitForSeconds Seconds(double s) { return engine::WaitForSeconds{s}; }

}  // namespace

void GamePlay::CutsceneHandler() { StartSequence(kOpening, Level1Opening()); }
void GamePlay::NewStoryCutSceneStart() { StartSequence(kOpening, Level11Opening()); }
void GamePlay::NewStoryCutSceneStart16to20() { StartSequence(kOpening, Level16Opening()); }
// LevelCleared starts the closings for Day levels 10, 15 and 20, and each one hands over to
// ShowLevelClearedPanel.
void GamePlay::CutsceneHandlerEnd() { StartSequence(kClosing, Level10Closing()); }
void GamePlay::NewStoryCutSceneEnd() { StartSequence(kClosing, Level15Closing()); }
void GamePlay::NewStoryCutSceneEnd16to20() { StartSequence(kClosing, Level20Closing()); }

void GamePlay::OnClickSkip() {
  PlayButtonClick();
  // Stopped before the reload is asked for; a sequence left running would go on typing and call
  // ReloadAfterOpening a second time.
  StopSequence(kOpening);
  ReloadAfterOpening();
}

// Shared by the skip button and the natural end of the openings, so both leave the same state
// behind. The flag is written before the load starts, so it is already set when the scene comes up
// again. Should a load be under way, LoadLevelLoadingProgress ignores the request.
void GamePlay::ReloadAfterOpening() {
  engine::PlayerPrefs::SetInt(prefkeys::kCutshotScene, 1);
  LoadLevelLoadingProgress(gameObject().engine().scenes().GetActiveScene().buildIndex());
}

// The waits add up to 27 seconds: the camera starts after 2, the explosions come at 4, the
// soldiers go at 21 and the reload follows at 27. A missing camera path only loses the flight.
engine::Sequence GamePlay::Level1Opening() {
  Type(storyText, "Army research base is under attacked by the terrorists group.");
  co_await Seconds(2);
  if (cameraPath) cameraPath->Play(kLevel1CameraFlight);
  co_await Seconds(2);
  // The props are looked up at this moment, not at the start, and the damage goes to each one
  // found in the scene, not to a chosen group.
  for (kit::ExplosiveProp* prop : gameObject().engine().FindObjectsOfType<kit::ExplosiveProp>())
    prop->TakeDamage(kLevel1Explosions);
  co_await Seconds(2);
  Type(storyText, "They captured and kill many of soldiers and civilians.");
  co_await Seconds(5);
  Type(storyText, "Be the responsible elite soldier to rescue base and soldiers as well.");
  co_await Seconds(10);
  scene::SetActive(shootingSoldiers, false);
  scene::SetActive(runningSoldiers, false);
  Type(storyText, "Use all types of weapons to kill maximum number of enemies.");
  co_await Seconds(6);
  ReloadAfterOpening();
}

// The first label gets the whole briefing at once while the second follows it in parts. Each wait
// is the reading time of the part before it, 28 seconds in total, so a changed text may need its
// wait changed as well.
engine::Sequence GamePlay::Level11Opening() {
  Type(newStoryCutSceneStoryText1,
       "Some terrorists attacked and stole nuclear weapons they are going to launch the nuclear war over USA. "
       "Be a responsible Agent stop them after killing the main characters. In each and mission you have to "
       "target main victim after killing 4 to 8 militants. Hide yourself from militants behind the wall or "
       "anything and shoot at the meantime.");
  Type(newStoryCutSceneStoryText2, "Some terrorists attacked and stole nuclear weapons");
  co_await Seconds(4);
  Type(newStoryCutSceneStoryText2, "they are going to launch the nuclear war over USA.");
  co_await Seconds(4);
  Type(newStoryCutSceneStoryText2, "Be a responsible Agent stop them after killing the main characters.");
  co_await Seconds(5);
  Type(newStoryCutSceneStoryText2, "In each and mission you have to target main victim after killing 4 to 8 militants.");
  co_await Seconds(6);
  Type(newStoryCutSceneStoryText2, "Hide yourself from militants behind the wall or anything and shoot at the meantime.");
  co_await Seconds(9);
  ReloadAfterOpening();
}

engine::Sequence GamePlay::Level16Opening() {
  Type(newStoryCutSceneStoryText16to20,
       "After the first strike to protect we have noticed one group ready to launch another part of the nuclear "
       "bomb at the other side of the jungle. So don’t give up and start your mission again and try to figure "
       "out who they are? Stop them from nuclear invasion. So continue sniper march and find another building "
       "of the terrorists. But be careful while in the side of the building you will face earth mines as well "
       "as hidden enemies attacks. So take your time and start gorilla war against terrorists. The building "
       "located near  lake.");
  // The text is typed once, so a single wait covers all of it; shorten it and the reload cuts the
  // briefing off.
  co_await Seconds(35);
  ReloadAfterOpening();
}

// The common start of the three closings. The voice may be null, as for level 10. The interface is
// hidden here again although the victory sequence has done so already, so a closing does not
// depend on how it was started.
void GamePlay::BeginClosing(const engine::Ref<engine::AudioSource>& voice, const engine::Ref<engine::SceneObject>& objects) {
  scene::Play(voice);
  scene::SetActive(objects, true);
  HideInterface();
  // The level behind the cutscene goes blank.
  SetPlayerFarPlane(0);
}

// The waits add up to 23 seconds before the cleared panel: 15 for the text, 1 for the fade and 7
// on the static camera.
engine::Sequence GamePlay::Level10Closing() {
  BeginClosing(nullptr, cutSceneObjectEnd);
  Type(storyTextEnd,
       "Well done commando!\nCongratulations mission completed.It’s time to rescue all the respected scientists.");
  co_await Seconds(15);
  // The fade panel goes up one second ahead of the camera change, which gives it time to cover the
  // swap and the soldiers being removed.
  scene::SetActive(fadePanel, true);
  co_await Seconds(1);
  scene::SetActive(movingCamera, false);
  scene::SetActive(staticCamera, true);
  scene::SetActive(shootingSoldiersEnd, false);
  co_await Seconds(7);
  ShowLevelClearedPanel();
}

// The second label is replaced part by part over 19 seconds, while the first keeps the full text
// throughout.
engine::Sequence GamePlay::Level15Closing() {
  BeginClosing(newStoryVoiceSoundEnd, newStoryCutSceneObjectEnd);
  Type(newStoryCutSceneEndStoryText1, kLevel15And20Ending);
  Type(newStoryCutSceneEndStoryText2, "Well Done Soldier: You have done a great job.");
  co_await Seconds(4);
  Type(newStoryCutSceneEndStoryText2, "The mission is completed.");
  co_await Seconds(3);
  Type(newStoryCutSceneEndStoryText2, "We believe on you our intelligence believes on you.");
  co_await Seconds(5);
  Type(newStoryCutSceneEndStoryText2,
       "So, after what’s happened in city we preferred to remain low profile until your next mission.");
  co_await Seconds(7);
  ShowLevelClearedPanel();
}

engine::Sequence GamePlay::Level20Closing() {
  BeginClosing(newStoryVoiceSoundEnd16to20, newStoryCutSceneObjectEnd16to20);
  Type(newStoryCutSceneEndStoryText16to20, kLevel15And20Ending);
  co_await Seconds(16);
  ShowLevelClearedPanel();
  // Done after the cleared panel is shown, so the unlock notice arrives with it rather than during
  // the closing. LevelCleared has already written the unlock itself; this part only announces it.
  // The mode is read again here, after the 16 second wait.
  if (GameConstantsLocal::SelectedMode == GameConstantsLocal::Mode::Day) {
    scene::SetText(modeUnlockStatement, "You Have unlocked Aerial Strike assault Mission Successfully");
    // Leaves the Airstrike button as the only one of the four mode buttons switched on, before the
    // panel that holds the notice is activated.
    ShowOnlyModeButton(modeUnlockAirstrikeModeBTN);
    scene::SetActive(modeUnlock, true);
  }
}

}  // namespace game
