/*
 * Synthesises sounds to play in place of audio clips that hold no samples. For passes a null clip
 * or one with samples straight through; otherwise KindFor picks a kind from the clip's name and
 * Samples computes the waveform. The finished clip is kept in a static map by kind, so later empty
 * clips of that kind share it.
 */
#include "platform/backend/sdl/StandInSound.h"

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

// A sine fading exponentially from at most 0.6. The click's decay of 180 over 0.03 s leaves
// exp(-5.4), under 1%, so it ends without an audible step.
std::vector<float> Tone(float seconds, float frequency, float decay) {
  std::vector<float> s(static_cast<size_t>(seconds * StandInSound::kSampleRate));
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / StandInSound::kSampleRate;
    s[i] = 0.6f * std::sin(kTau * frequency * t) * std::exp(-t * decay);
  }
  return s;
}

// Noise through a one-pole low-pass (`smooth` near 1 is darker), fading at `decay`,
// with a falling low thump under it.
std::vector<float> Burst(float seconds, float smooth, float decay, float thump) {
  // The fixed seed makes the same arguments give the same samples each time.
  std::minstd_rand random(12345);
  std::uniform_real_distribution<float> noise(-1, 1);
  std::vector<float> s(static_cast<size_t>(seconds * StandInSound::kSampleRate));
  float low = 0, phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / StandInSound::kSampleRate;
    low = low * smooth + noise(random) * (1 - smooth);
    // Phase is summed step by step because the frequency changes: a thump of 90 Hz falls to 36 Hz
    // by the end.
    phase += kTau * (thump * (1 - 0.6f * std::min(1.0f, t / seconds))) / StandInSound::kSampleRate;
    // Heavy smoothing averages the noise towards zero, so it gets more gain: 0.96 takes 6, 0.55
    // takes 1.5.
    float body = low * (smooth > 0.9f ? 6.0f : 1.5f) + 0.5f * std::sin(phase);
    // Rises to full level in 1/800 s, so the noise does not start with a jump.
    float attack = std::min(1.0f, t * 800);
    s[i] = std::clamp(body * attack * std::exp(-t * decay), -1.0f, 1.0f) * 0.8f;
  }
  return s;
}

std::vector<float> Rotor() {
  // Whole cycles of every part in one second, so the loop has no seam.
  std::vector<float> s(StandInSound::kSampleRate);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / StandInSound::kSampleRate;
    float hum = 0.5f * std::sin(kTau * 55 * t) + 0.25f * std::sin(kTau * 110 * t) + 0.1f * std::sin(kTau * 165 * t);
    // Swings the level between 0.55 and 1 twelve times a second; the cube narrows the peaks into
    // beats.
    float chop = 0.55f + 0.45f * std::pow(0.5f + 0.5f * std::sin(kTau * 12 * t), 3.0f);
    s[i] = hum * chop * 0.7f;
  }
  return s;
}

}  // namespace

// The first matching group wins, so the order matters: "GrenadeFire" is an Explosion, not a Shot.
// The name is lowered first because the words are lower case and Has matches them anywhere in it.
StandInKind StandInSound::KindFor(std::string_view clipName) {
  std::string name(clipName);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (Has(name, {"explo", "blast", "bomb", "grenade", "boom"})) return StandInKind::Explosion;
  if (Has(name, {"shot", "shoot", "fire", "gun", "rifle", "pistol", "sniper", "bullet"})) return StandInKind::Shot;
  if (Has(name, {"heli", "rotor", "chopper"})) return StandInKind::RotorHum;
  if (Has(name, {"typ", "keystroke", "letter"})) return StandInKind::TypingTick;
  return StandInKind::Click;
}

std::vector<float> StandInSound::Samples(StandInKind kind) {
  switch (kind) {
    case StandInKind::Shot: return Burst(0.35f, 0.55f, 14, 90);
    case StandInKind::Explosion: return Burst(1.4f, 0.96f, 2.8f, 45);
    case StandInKind::RotorHum: return Rotor();
    case StandInKind::TypingTick: return Tone(0.012f, 3800, 400);
    case StandInKind::Click: break;
  }
  return Tone(0.03f, 1800, 180);
}

AudioClipPtr StandInSound::For(const AudioClipPtr& clip) {
  if (!clip || !clip->samples().empty()) return clip;
  static std::map<StandInKind, AudioClipPtr> made;
  StandInKind kind = KindFor(clip->name());
  // Indexing inserts an empty pointer the first time a kind is seen, and the next line fills it
  // through the reference.
  auto& standIn = made[kind];
  if (!standIn) standIn = AudioClip::FromSamples("stand-in", Samples(kind), kSampleRate);
  return standIn;
}

}  // namespace engine
