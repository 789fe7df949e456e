/*
 * Registers the fields shared by drawn widgets and gives the pure virtual destructor the body that
 * derived destructors call.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Graphic, Component)

Graphic::~Graphic() = default;

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
