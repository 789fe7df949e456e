#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class AsyncOperation;
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

// Level selection for the chosen mode: unlocks the levels its progress allows,
// pre-selects the next one to play, shows the level's briefing, and goes on to the
// garage behind a loading bar.
class SelectLevel : public engine::Behaviour {
  ENGINE_COMPONENT(SelectLevel)
 public:
  engine::Ref<engine::AudioSource> buttonClickSound;
  engine::Ref<engine::SceneObject> levelButtons;
  engine::Ref<engine::SceneObject> ScrollViewStory;
  engine::Ref<engine::SceneObject> MissionStoryMode;
  engine::Ref<engine::SceneObject> lockStates;
  engine::Ref<engine::SceneObject> nextButton;
  engine::Ref<engine::SceneObject> otherModesButtonsView;
  engine::Ref<engine::SceneObject> nightModeButtonsView;
  engine::Ref<engine::SceneObject> levelButtonsNightMode;
  engine::Ref<engine::SceneObject> lockStatesNightMode;
  engine::Ref<engine::SceneObject> lockStateStoryMode;
  engine::Ref<engine::Text> missionStatement;
  std::string missionStatementString;
  std::string missionStatementStringNightMode;
  std::string missionStatementStringChiefRescueMode;
  std::string missionStatementStringAirstrikeMode;
  engine::Ref<engine::SceneObject> loadingPanel;
  engine::Ref<engine::Image> loadingBar;
  std::shared_ptr<engine::AsyncOperation> asyncOper;

  void OnStart() override;
  void OnClickLevelButton(int Level);
  void OnClickSelect();
  void OnClickBack();
  void PlayButtonClick();
  void SetMissionStatement();
  void LoadLevelLoadingProgress(int a);

 private:
  engine::Sequence SetMissionStatementText();
  engine::Sequence WaitToDeactiveArrow();
  engine::Sequence LoadingProgress(int a);
  engine::SceneObject* ButtonsOfMode() const;
  void SetMarker(int level, bool shown) const;
};

}  // namespace game
