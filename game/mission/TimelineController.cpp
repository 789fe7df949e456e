/*
 * Starts cutscenes in two ways. Play hands the chosen cutscene to the scene's TimelineManager,
 * while PlayThisTimeline bypasses the manager and runs this component's own timeline on a given
 * player. That player is remembered, and SkipCutscene acts on it alone, so skipping does nothing
 * until PlayThisTimeline has run.
 */
#include "game/mission/TimelineController.h"

#include "game/mission/TimelineManager.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/timeline/TimelineAssetCodec.h"

namespace game {

ENGINE_DEFINE_COMPONENT(TimelineController, engine::Component)

void TimelineController::Reflect(engine::TypeBuilder<TimelineController>& t) {
  t.Field("Cutscene", &TimelineController::Cutscene)
      .Field("OverideThisTimeline", &TimelineController::OverideThisTimeline)
      .Field("SkipButton", &TimelineController::SkipButton);
  t.Op("Play", &TimelineController::Play)
      .Op("PlayThisTimeline", &TimelineController::PlayThisTimeline)
      .Op("SkipCutscene", &TimelineController::SkipCutscene);
}

namespace {

constexpr double kSkipLeaves = 0.2;

}  // namespace

void TimelineController::Play() {
  TimelineManager* manager = TimelineManager::Instance();
  if (!manager) {
    engine::Log::Warning("TimelineController on " + gameObject().Path() + ": no TimelineManager in the scene");
    return;
  }
  manager->PlayFromTimelines(Cutscene);
}

void TimelineController::PlayThisTimeline(engine::Ref<engine::TimelinePlayer> playable) {
  if (!playable) {
    engine::Log::Warning("TimelineController on " + gameObject().Path() + ": no timeline player to play on");
    return;
  }
  playable->Play(OverideThisTimeline);
  playableDirector = playable;
  if (!SkipButton) {
    engine::Log::Info("NoSkipButtton");
    return;
  }
  // Clearing first keeps repeated plays from stacking listeners, and drops the skip of any other
  // controller sharing the button.
  SkipButton->RemoveAllListeners();
  // Holds a Ref and tests it, as the button may outlive this controller.
  SkipButton->AddListener([self = engine::Ref<TimelineController>(this)] {
    if (self) self->SkipCutscene();
  });
}

void TimelineController::SkipCutscene() {
  // Jumps close to the end instead of stopping, so the timeline still plays its last moment: a 10
  // s timeline goes to 9.8 s.
  if (playableDirector) playableDirector->SetTime(playableDirector->duration() - kSkipLeaves);
}

}  // namespace game
