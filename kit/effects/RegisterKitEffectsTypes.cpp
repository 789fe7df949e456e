/*
 * Registers the kit's effects components by asking each for its static type; the results go
 * unused.
 */
#include "kit/effects/RegisterKitEffectsTypes.h"

#include "kit/effects/EffectsPool.h"
#include "kit/effects/FadingDecal.h"
#include "kit/effects/PositionalSoundPlayer.h"

namespace kit {

void RegisterKitEffectsTypes() {
  EffectsPool::StaticType();
  FadingDecal::StaticType();
  PositionalSoundPlayer::StaticType();
}

}  // namespace kit
