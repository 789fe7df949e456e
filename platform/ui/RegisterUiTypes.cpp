/*
 * Registers the widget components by calling StaticType on each in turn; a new widget type needs
 * its own line here to be registered by this call.
 */
#include "platform/ui/RegisterUiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneNavigator.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteCaption.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace engine {

void RegisterUiTypes() {
  Canvas::StaticType();
  UiRect::StaticType();
  // Listed although it is abstract, and ahead of Image, which derives from it.
  Graphic::StaticType();
  Image::StaticType();
  Text::StaticType();
  Button::StaticType();
  Slider::StaticType();
  Scrollbar::StaticType();
  UiGroup::StaticType();
  SceneNavigator::StaticType();
  SpriteCaption::StaticType();
}

}  // namespace engine
