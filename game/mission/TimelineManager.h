#pragma once

#include <memory>
#include <vector>

#include "game/mission/Cutscene.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGroup.h"

namespace game {

// The mission scene's cutscene manager: plays the story cutscenes on its timeline player
// and switches the scene between cutscene view and play view. The timelines' signals do
// the rest by operation name (isTimeLine, statu, GamePlay.LevelCmplete, GamePlay.Checkifwin),
// so the mission controller needs no hook here: it calls Instance()->PlayFromTimelines.
class TimelineManager : public engine::Component {
  ENGINE_COMPONENT(TimelineManager)
  // The last manager created; reads empty once it is destroyed.
  static inline engine::Ref<TimelineManager> instance_;

 public:
  engine::Ref<engine::Camera> CutsceneCamera;
  engine::Ref<engine::UiGroup> Fade;
  engine::Ref<engine::Button> SkipButton;
  engine::Ref<engine::TimelinePlayer> playableDirector;
  // Entry k plays for Cutscene value k.
  std::vector<std::shared_ptr<engine::TimelineAsset>> Custscens;
  game::Cutscene CurrentCutscene = game::Cutscene::Level1StartingTimeLine;
  engine::Ref<engine::SceneObject> AllCutscenesAssets;
  std::vector<engine::Ref<engine::SceneObject>> CutscenesShowObject;
  std::vector<engine::Ref<engine::SceneObject>> CutscenesHideObjects;
  engine::Ref<engine::SceneObject> Player;
  // Set by the timelines' signals while a cutscene holds the player's state.
  bool statu = false;
  engine::Ref<TimelineManager> ins;

  // Null when no manager exists.
  static TimelineManager* Instance();

  void Init();
  // True: cutscene view (player and hide-objects off, camera and show-objects on, fade
  // layer transparent); false: the reverse with the fade layer opaque.
  void isTimeLine(bool status);
  void SetAllTimeLineAssets();
  // A value beyond the list plays the last entry. An empty entry (or an empty list, or a
  // negative index) is logged as an error and plays nothing: false. The player keeps its
  // own wrap mode. Returns at once; the cutscene runs on the player.
  bool PlayFromTimelines(game::Cutscene cutscene);
  bool PlayFromTimelines(int index);
  // Leaves 0.1 s of the current timeline, so its closing signals fire on the next frames.
  void SkipCutscene();

  // The water zones' rule for a player hidden by a cutscene: in StoryMode they let go of
  // him unless the manager's statu holds him. For kit::KitHooks::releaseHiddenPlayer.
  static bool ReleasesHiddenPlayer();

 protected:
  void OnCreate() override;
};

}  // namespace game
