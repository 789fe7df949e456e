/*
 * Registers the material shared by renderers; the included codec reads it from an asset name.
 */
#include "platform/render/Renderer.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/NamedAssetCodec.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Renderer, Component)

void Renderer::Reflect(TypeBuilder<Renderer>& t) { t.Field("material", &Renderer::material); }

}  // namespace engine
