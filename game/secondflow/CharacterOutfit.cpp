/*
 * At start, turns the stored character choice into an index into the outfits, activates that one
 * below the anchor and deactivates the rest, then hides the objects it replaces. The choice is
 * read once, so a later change of the preference does not reach this instance.
 */
#include "game/secondflow/CharacterOutfit.h"

#include "game/core/PrefKeys.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

ENGINE_DEFINE_COMPONENT(CharacterOutfit, engine::Behaviour)

void CharacterOutfit::Reflect(engine::TypeBuilder<CharacterOutfit>& t) {
  t.Field("outfits", &CharacterOutfit::outfits).Field("anchor", &CharacterOutfit::anchor)
      .Field("replaces", &CharacterOutfit::replaces).Field("worn", &CharacterOutfit::worn);
}

// Gives -1 only for an empty list. With 3 outfits a choice of 2 stays 2, while 3 or -1 gives 0.
int CharacterOutfit::OutfitFor(int chosen, size_t count) {
  if (count == 0) return -1;
  return chosen >= 0 && static_cast<size_t>(chosen) < count ? chosen : 0;
}

void CharacterOutfit::OnStart() {
  worn = OutfitFor(engine::PlayerPrefs::GetInt(prefkeys::kCurrentCharacter, 0), outfits.size());
  for (size_t i = 0; i < outfits.size(); ++i) {
    engine::SceneObject* outfit = outfits[i].Get();
    if (!outfit) continue;
    const bool wear = static_cast<int>(i) == worn;
    // Placed in the scene relative to the anchor, so it keeps its local pose on it.
    if (engine::SceneObject* on = anchor.Get(); wear && on) outfit->transform().SetParent(&on->transform(), false);
    outfit->SetActive(wear);
  }
  // An empty worn slot hides nothing, so the stock objects stay visible when there is no outfit to
  // stand in for them.
  if (engine::SceneObject* on = anchor.Get(); on && !replaces.empty() && worn >= 0 && outfits[static_cast<size_t>(worn)])
    HideReplaced(*on);
}

void CharacterOutfit::HideReplaced(engine::SceneObject& object) const {
  for (engine::Transform* child : object.transform().children()) {
    engine::SceneObject& c = child->gameObject();
    // A match is switched off as a whole, so only the other children are searched further. The
    // outfit was parented to the anchor before this search, so its own parts must not carry the
    // replaced name.
    if (c.name == replaces) {
      c.SetActive(false);
    } else {
      HideReplaced(c);
    }
  }
}

}  // namespace game
