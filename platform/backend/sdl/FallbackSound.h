#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// Short generated sounds that play where a clip has no samples (no sound file yet),
// so nothing the game plays is silent by accident. The kind follows the clip's name.
enum class FallbackSoundKind { Click, Shot, Explosion, RotorHum, TypingTick };

class FallbackSound {
 public:
  static constexpr int kSampleRate = 22050;

  // "ExplosionSound" -> Explosion, "gunshot" -> Shot, "heliRotor" -> RotorHum,
  // "typeWriter" -> TypingTick; anything else a click.
  static FallbackSoundKind KindFor(std::string_view clipName);
  // Mono samples at kSampleRate, the same every run. The rotor hum loops seamlessly.
  static std::vector<float> Samples(FallbackSoundKind kind);
  // The clip to play for `clip`: itself when it has samples, else a stand-in.
  static AudioClipPtr For(const AudioClipPtr& clip);
};

}  // namespace engine
