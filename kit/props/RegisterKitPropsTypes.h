#pragma once

namespace kit {

// Registers the level props: falling, breakable and explosive props and landmines.
void RegisterKitPropsTypes();

}  // namespace kit
