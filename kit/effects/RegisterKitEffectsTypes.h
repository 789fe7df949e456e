#pragma once

namespace kit {

// Registers the effects pool, fading decals and the positional sound player.
void RegisterKitEffectsTypes();

}  // namespace kit
