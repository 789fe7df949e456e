#pragma once

namespace kit {

// Registers the water zones and ladders.
void RegisterKitWorldTypes();

}  // namespace kit
