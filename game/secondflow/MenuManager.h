#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// The character-select flow's menu: play, options with the sensitivity, a cash grant and
// the two store pages.
class MenuManager : public engine::Behaviour {
  ENGINE_COMPONENT(MenuManager)
 public:
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::Slider> SensitivitSlider;
  engine::Ref<engine::Text> CashText;
  engine::Ref<engine::SceneObject> Object;

  void OnStart() override;
  void play();
  void _Option();
  void _backbutton();
  void MoreCash();
  void setSensitivity();
  void moreGames();
  void rateUs();
};

}  // namespace game
