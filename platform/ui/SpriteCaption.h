#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class Image;

// Names what an image shows: while `face` shows sprites[i], the Text on this object
// reads captions[i]. A button whose picture a script swaps keeps its label true.
// Any other sprite leaves the text as it is.
class SpriteCaption : public Behaviour {
  ENGINE_COMPONENT(SpriteCaption)
 public:
  Ref<Image> face;
  std::vector<std::string> sprites;
  std::vector<std::string> captions;

  void OnLateUpdate() override;

 protected:
  void OnEnable() override { OnLateUpdate(); }
};

}  // namespace engine
