#include "platform/model/RegisterModelTypes.h"

#include "platform/model/ModelRenderer.h"

namespace engine {

void RegisterModelTypes() { ModelRenderer::StaticType(); }

}  // namespace engine
