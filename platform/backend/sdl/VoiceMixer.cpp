/*
 * Keeps a play position for each voice id and adds the voices into a stereo buffer by linear
 * interpolation. SetMix sets speed, gains and looping afresh but leaves the position of a known
 * voice alone; Mix alone moves it on.
 */
#include "platform/backend/sdl/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/backend/sdl/FallbackSound.h"

namespace engine {

void VoiceMixer::SetMix(const AudioMix& mix) {
  std::unordered_set<uint64_t> live;
  for (const AudioVoice& v : mix.voices) {
    // A voice without a clip is not counted as live, so the erase below drops it.
    if (!v.clip) continue;
    live.insert(v.id);
    auto [it, added] = playing_.try_emplace(v.id);
    Playing& p = it->second;
    if (added) {
      p.clip = FallbackSound::For(v.clip);
      p.position = v.time * p.clip->sampleRate();
    }
    // A 22050 Hz clip on a 44100 Hz device steps by 0.5; a negative pitch plays forwards.
    p.step = static_cast<float>(p.clip->sampleRate()) / static_cast<float>(rate_) * std::fabs(v.pitch);
    p.loop = v.loop;
    float pan = 0;
    if (mix.hasListener && v.spatialBlend > 0) {
      Vec3 to = (v.position - mix.listenerPosition).Normalized();
      pan = std::clamp(Vec3::Dot(to, mix.listenerRotation * Vec3::Right()) * v.spatialBlend, -1.0f, 1.0f);
    }
    float level = levels_.master * (v.clip->group() == SoundGroup::Music ? levels_.music : levels_.effects);
    float volume = std::clamp(v.volume, 0.0f, 1.0f) * level;
    // Panning only lowers the far side: 0.5 gives left 0.5 and right 1.
    p.left = volume * std::min(1.0f, 1 - pan);
    p.right = volume * std::min(1.0f, 1 + pan);
    p.send = volume * std::clamp(v.reverb, 0.0f, 1.0f);
  }
  std::erase_if(playing_, [&](const auto& entry) { return !live.contains(entry.first); });
}

void VoiceMixer::Mix(float* out, int frames) {
  sends_.assign(static_cast<size_t>(frames), 0.0f);
  for (auto& [id, p] : playing_) {
    const auto& s = p.clip->samples();
    const double n = static_cast<double>(s.size());
    if (n == 0) continue;
    for (int f = 0; f < frames; ++f) {
      if (p.position >= n) {
        // A finished voice keeps its entry until it leaves the mix, so it does not start over.
        if (!p.loop) break;
        p.position = std::fmod(p.position, n);
      }
      auto i = static_cast<size_t>(p.position);
      float frac = static_cast<float>(p.position - static_cast<double>(i));
      // A loop blends its last sample into its first, avoiding a click.
      float next = i + 1 < s.size() ? s[i + 1] : (p.loop ? s[0] : 0.0f);
      float sample = s[i] + (next - s[i]) * frac;
      out[2 * f] += sample * p.left;
      out[2 * f + 1] += sample * p.right;
      sends_[static_cast<size_t>(f)] += sample * p.send;
      p.position += p.step;
    }
  }
  // Run always, so a tail rings on after its sound has stopped.
  reverb_.Process(sends_.data(), out, frames);
}

}  // namespace engine
