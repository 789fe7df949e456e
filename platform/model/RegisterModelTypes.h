#pragma once

namespace engine {

// Registers the model piece's components (ModelRenderer) with the type registry.
void RegisterModelTypes();

}  // namespace engine
