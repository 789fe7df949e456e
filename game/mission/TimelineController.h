#pragma once

#include <memory>

#include "game/mission/Cutscene.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"

namespace game {

// Put on buttons, triggers and timeline signals' targets: asks the cutscene manager for
// one cutscene, or plays a timeline of its own on a given player with its own skip.
class TimelineController : public engine::Component {
  ENGINE_COMPONENT(TimelineController)
 public:
  game::Cutscene Cutscene = game::Cutscene::Level1StartingTimeLine;
  std::shared_ptr<engine::TimelineAsset> OverideThisTimeline;
  engine::Ref<engine::Button> SkipButton;

  // Through the manager; logged and skipped when the scene has none.
  void Play();
  // Plays OverideThisTimeline on `playable` and rewires SkipButton's run-time listeners
  // to this controller's skip ("NoSkipButtton" is logged without a button).
  void PlayThisTimeline(engine::Ref<engine::TimelinePlayer> playable);
  // Leaves 0.2 s of the timeline last played here.
  void SkipCutscene();

 private:
  engine::Ref<engine::TimelinePlayer> playableDirector;
};

}  // namespace game
