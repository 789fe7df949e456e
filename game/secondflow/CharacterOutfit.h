#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// Dresses the player of an activity level as the character chosen on the selection
// screen: the outfit of that index (the arms and gloves seen in first person) goes onto
// `anchor`, the others stay hidden, and so do the objects below the anchor named
// `replaces` (the weapons' stock hands), which the outfit's arms stand in for.
class CharacterOutfit : public engine::Behaviour {
  ENGINE_COMPONENT(CharacterOutfit)
 public:
  std::vector<engine::Ref<engine::SceneObject>> outfits;
  engine::Ref<engine::SceneObject> anchor;
  // The name of what the worn outfit replaces below the anchor; empty hides nothing.
  std::string replaces;
  int worn = -1;  // the outfit shown, -1 before the level starts

  void OnStart() override;
  // The outfit for a stored choice; one the level does not have falls back to the first.
  static int OutfitFor(int chosen, size_t count);

 private:
  void HideReplaced(engine::SceneObject& object) const;
};

}  // namespace game
