#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// Dresses the player of an activity level as the character chosen on the selection
// screen: the outfit of that index (the arms and gloves seen in first person) goes onto
// `anchor`, the others stay hidden, and so do the weapons' stock hands ("Hands") below it.
class CharacterOutfit : public engine::Behaviour {
  ENGINE_COMPONENT(CharacterOutfit)
 public:
  std::vector<engine::Ref<engine::SceneObject>> outfits;
  engine::Ref<engine::SceneObject> anchor;
  int worn = -1;  // the outfit shown, -1 before the level starts

  void OnStart() override;
  // The outfit for a stored choice; one the level does not have falls back to the first.
  static int OutfitFor(int chosen, size_t count);

 private:
  static void HideHands(engine::SceneObject& object);
};

}  // namespace game
