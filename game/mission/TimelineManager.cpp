/*
 * Plays the scene's cutscenes on one shared timeline player and switches the scene between
 * cutscene and play. PlayFromTimelines picks a timeline from Custscens by number and starts it,
 * but it doesn't switch the scene: isTimeLine does that and has to be called separately. The
 * manager created last is the one Instance returns, which is how other code reaches it.
 */
#include "game/mission/TimelineManager.h"

#include <string>

#include "game/core/GameConstantsLocal.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/timeline/TimelineAssetCodec.h"

namespace game {

ENGINE_DEFINE_COMPONENT(TimelineManager, engine::Component)

void TimelineManager::Reflect(engine::TypeBuilder<TimelineManager>& t) {
  t.Field("CutsceneCamera", &TimelineManager::CutsceneCamera)
      .Field("Fade", &TimelineManager::Fade)
      .Field("SkipButton", &TimelineManager::SkipButton)
      .Field("playableDirector", &TimelineManager::playableDirector)
      .Field("Custscens", &TimelineManager::Custscens)
      .Field("CurrentCutscene", &TimelineManager::CurrentCutscene)
      .Field("AllCutscenesAssets", &TimelineManager::AllCutscenesAssets)
      .Field("CutscenesShowObject", &TimelineManager::CutscenesShowObject)
      .Field("CutscenesHideObjects", &TimelineManager::CutscenesHideObjects)
      .Field("Player", &TimelineManager::Player)
      .Field("statu", &TimelineManager::statu)
      .Field("ins", &TimelineManager::ins);
  t.Op("Init", &TimelineManager::Init)
      .Op("isTimeLine", &TimelineManager::isTimeLine)
      .Op("SetAllTimeLineAssets", &TimelineManager::SetAllTimeLineAssets)
      .Op("PlayFromTimelines", static_cast<bool (TimelineManager::*)(game::Cutscene)>(&TimelineManager::PlayFromTimelines))
      .Op("SkipCutscene", &TimelineManager::SkipCutscene);
}

namespace {

constexpr double kSkipLeaves = 0.1;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void TimelineManager::OnCreate() { instance_ = this; }

TimelineManager* TimelineManager::Instance() { return instance_.Get(); }

void TimelineManager::Init() { isTimeLine(false); }

// True shows the cutscene camera and the show list and hides the player and the hide list; false
// does the reverse. Fade is at alpha 0 during a cutscene and 1 outside it. Missing references are
// skipped.
void TimelineManager::isTimeLine(bool status) {
  SetActive(Player, !status);
  if (CutsceneCamera) CutsceneCamera->gameObject().SetActive(status);
  if (Fade) Fade->SetAlpha(status ? 0.0f : 1.0f);
  for (const auto& object : CutscenesHideObjects) SetActive(object, !status);
  for (const auto& object : CutscenesShowObject) SetActive(object, status);
}

// Switches off the direct children only; the container keeps its own state.
void TimelineManager::SetAllTimeLineAssets() {
  if (!AllCutscenesAssets) return;
  for (size_t i = 0; i < AllCutscenesAssets->childCount(); ++i) AllCutscenesAssets->GetChild(i)->SetActive(false);
}

// The enum's value is the position in Custscens, so the order of that list must follow the enum.
bool TimelineManager::PlayFromTimelines(game::Cutscene cutscene) { return PlayFromTimelines(static_cast<int>(cutscene)); }

bool TimelineManager::PlayFromTimelines(int index) {
  int count = static_cast<int>(Custscens.size());
  // A number past the end plays the last timeline: with 5 entries, 9 becomes 4. An empty list
  // gives -1, which the next test rejects along with negative numbers and empty entries.
  if (index >= count) index = count - 1;
  if (index < 0 || !Custscens[static_cast<size_t>(index)]) {
    engine::Log::Error("TimelineManager on " + gameObject().Path() + ": no timeline for cutscene " +
                       std::to_string(index));
    return false;
  }
  if (!playableDirector) return false;
  // Saved and put back around the asset change, so the player keeps its wrap mode whatever the new
  // asset brings.
  engine::TimelineWrapMode wrapMode = playableDirector->extrapolationMode;
  playableDirector->SetPlayableAsset(Custscens[static_cast<size_t>(index)]);
  playableDirector->extrapolationMode = wrapMode;
  playableDirector->Play();
  return true;
}

void TimelineManager::SkipCutscene() {
  // A 10 s timeline jumps to 9.9 s and plays out from there.
  if (playableDirector) playableDirector->SetTime(playableDirector->duration() - kSkipLeaves);
}

// True only in StoryMode, with a manager present whose statu is off; without a manager the answer
// is false.
bool TimelineManager::ReleasesHiddenPlayer() {
  const TimelineManager* manager = Instance();
  return GameConstantsLocal::SelectedMode == GameConstantsLocal::Mode::StoryMode && manager && !manager->statu;
}

}  // namespace game
