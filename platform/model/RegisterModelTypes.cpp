/*
 * Registers the model components by calling StaticType on each of them in turn.
 */
#include "platform/model/RegisterModelTypes.h"

#include "platform/model/ModelNodeFollower.h"
#include "platform/model/ModelRenderer.h"

namespace engine {

void RegisterModelTypes() {
  ModelRenderer::StaticType();
  ModelNodeFollower::StaticType();
}

}  // namespace engine
