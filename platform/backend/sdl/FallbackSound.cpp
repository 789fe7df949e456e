/*
 * Synthesises simple sounds for clips that have no samples. For picks a kind from words in the
 * clip's name, generates that kind's samples on first need and then hands out the same clip for
 * every later request of the kind. Tones, noise bursts and a rotor loop are the three building
 * recipes.
 */
#include "platform/backend/sdl/FallbackSound.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>

namespace engine {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

bool Has(const std::string& name, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return name.find(w) != std::string::npos; });
}

// A sine at 0.6 of full level under an exponential fade. At decay 180 it is down to about a sixth
// after 10 ms.
std::vector<float> Tone(float seconds, float frequency, float decay) {
  std::vector<float> s(static_cast<size_t>(seconds * FallbackSound::kSampleRate));
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / FallbackSound::kSampleRate;
    s[i] = 0.6f * std::sin(kTau * frequency * t) * std::exp(-t * decay);
  }
  return s;
}

// Noise through a one-pole low-pass (`smooth` near 1 is darker), fading at `decay`,
// with a falling low thump under it.
std::vector<float> Burst(float seconds, float smooth, float decay, float thump) {
  // The fixed seed makes the noise the same on each run.
  std::minstd_rand random(12345);
  std::uniform_real_distribution<float> noise(-1, 1);
  std::vector<float> s(static_cast<size_t>(seconds * FallbackSound::kSampleRate));
  float low = 0, phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / FallbackSound::kSampleRate;
    low = low * smooth + noise(random) * (1 - smooth);
    // The phase is summed step by step because the frequency changes: it falls to 40% over the
    // burst, so a thump of 90 Hz ends near 36.
    phase += kTau * (thump * (1 - 0.6f * std::min(1.0f, t / seconds))) / FallbackSound::kSampleRate;
    // Heavy smoothing also makes the noise quieter, so the dark explosion (0.96) is raised by 6
    // and the shot (0.55) by 1.5.
    float body = low * (smooth > 0.9f ? 6.0f : 1.5f) + 0.5f * std::sin(phase);
    // Full level is reached after 1/800 s, which avoids a hard step at the start.
    float attack = std::min(1.0f, t * 800);
    s[i] = std::clamp(body * attack * std::exp(-t * decay), -1.0f, 1.0f) * 0.8f;
  }
  return s;
}

std::vector<float> Rotor() {
  // Whole cycles of every part in one second, so the loop has no seam.
  std::vector<float> s(FallbackSound::kSampleRate);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / FallbackSound::kSampleRate;
    float hum = 0.5f * std::sin(kTau * 55 * t) + 0.25f * std::sin(kTau * 110 * t) + 0.1f * std::sin(kTau * 165 * t);
    // Cubing narrows the 12 swells a second into pulses, with the level moving between 0.55 and 1.
    float chop = 0.55f + 0.45f * std::pow(0.5f + 0.5f * std::sin(kTau * 12 * t), 3.0f);
    s[i] = hum * chop * 0.7f;
  }
  return s;
}

}  // namespace

FallbackSoundKind FallbackSound::KindFor(std::string_view clipName) {
  std::string name(clipName);
  // Taking unsigned char matters, since tolower is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  // The order decides names that match several lists: "gunshipRotor" contains "gun" and so becomes
  // a shot, not a rotor.
  if (Has(name, {"explo", "blast", "bomb", "grenade", "boom"})) return FallbackSoundKind::Explosion;
  if (Has(name, {"shot", "shoot", "fire", "gun", "rifle", "pistol", "sniper", "bullet"})) return FallbackSoundKind::Shot;
  if (Has(name, {"heli", "rotor", "chopper"})) return FallbackSoundKind::RotorHum;
  if (Has(name, {"typ", "keystroke", "letter"})) return FallbackSoundKind::TypingTick;
  return FallbackSoundKind::Click;
}

std::vector<float> FallbackSound::Samples(FallbackSoundKind kind) {
  switch (kind) {
    case FallbackSoundKind::Shot: return Burst(0.35f, 0.55f, 14, 90);
    case FallbackSoundKind::Explosion: return Burst(1.4f, 0.96f, 2.8f, 45);
    case FallbackSoundKind::RotorHum: return Rotor();
    case FallbackSoundKind::TypingTick: return Tone(0.012f, 3800, 400);
    case FallbackSoundKind::Click: break;
  }
  return Tone(0.03f, 1800, 180);
}

AudioClipPtr FallbackSound::For(const AudioClipPtr& clip) {
  // Null comes back as null.
  if (!clip || !clip->samples().empty()) return clip;
  static std::map<FallbackSoundKind, AudioClipPtr> made;
  FallbackSoundKind kind = KindFor(clip->name());
  // The first lookup of a kind inserts a null entry, which is then filled below.
  auto& standIn = made[kind];
  if (!standIn) standIn = AudioClip::FromSamples("stand-in", Samples(kind), kSampleRate);
  return standIn;
}

}  // namespace engine
