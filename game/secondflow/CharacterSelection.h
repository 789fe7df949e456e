#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class camera_movment_object;

// Pages through the flow's characters, sells the ones not owned for the flow's cash and
// goes on with an owned one.
class CharacterSelection : public engine::Behaviour {
  ENGINE_COMPONENT(CharacterSelection)
 public:
  std::vector<engine::Ref<engine::SceneObject>> characters;
  engine::Ref<engine::Text> Cash;
  engine::Ref<engine::Text> Price;
  std::vector<int> prices;
  engine::Ref<engine::Image> lockImg;
  engine::Ref<engine::SceneObject> buyBtn;
  engine::Ref<engine::SceneObject> PlayBtn;
  engine::Ref<engine::SceneObject> back;
  engine::Ref<engine::SceneObject> next;
  engine::Ref<engine::SceneObject> PricePnl;
  int chIndex = 0;
  engine::Ref<camera_movment_object> camera_Movment_;

  void OnStart() override;
  void Next();
  void Back();
  void Buy();
  void MoreCash();
  void Play();
  void BackLevel();
  static bool Owned(int index);

 private:
  void Page(int step);
  void ShowOwned(int index);
  void ShowForSale();
  void ShowBuyIfAffordable();
  int PriceOf(int index) const;
  void SetCharacterActive(int index, bool active);
};

}  // namespace game
