/*
 * Keeps a text label on the same object in step with the sprite an image shows, pairing sprites
 * and captions by index.
 */
#include "platform/ui/SpriteCaption.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(SpriteCaption, Behaviour)

void SpriteCaption::Reflect(TypeBuilder<SpriteCaption>& t) {
  t.Field("face", &SpriteCaption::face).Field("sprites", &SpriteCaption::sprites)
      .Field("captions", &SpriteCaption::captions);
}

void SpriteCaption::OnLateUpdate() {
  const Image* shown = face.Get();
  if (!shown) return;
  Text* label = GetComponent<Text>();
  if (!label) return;
  // Surplus entries in the longer list are ignored and the first match wins. A sprite that is not
  // listed leaves the label's text as it was.
  for (size_t i = 0; i < sprites.size() && i < captions.size(); ++i) {
    if (sprites[i] != shown->sprite) continue;
    if (label->text != captions[i]) label->text = captions[i];
    return;
  }
}

}  // namespace engine
