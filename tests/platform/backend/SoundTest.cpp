/*
 * Checks the sound made up for clips without samples, and the mixer that turns a set of voices
 * into stereo samples. The mixer tests share one path: build clips and voices, hand them over in a
 * mix with SetMix, pull frames with Mix, then compare the numbers. The output is interleaved, left
 * sample first, so frame f sits at 2f and 2f + 1. A mixer keeps its playing positions between
 * calls, so the order of pulls within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/backend/sdl/FallbackSound.h"
#include "platform/backend/sdl/VoiceMixer.h"

namespace engine {
namespace {

TEST(FallbackSound, TheClipsNameChoosesTheSound) {
  struct Case {
    const char* name;
    FallbackSoundKind kind;
  };
  // The empty name is the fallback case: it contains no hint and still has to give a usable kind,
  // Click.
  for (Case c : {Case{"buttonClick", FallbackSoundKind::Click}, Case{"GunShot", FallbackSoundKind::Shot},
                 Case{"sniperFire", FallbackSoundKind::Shot}, Case{"ExplosionBig", FallbackSoundKind::Explosion},
                 Case{"grenade", FallbackSoundKind::Explosion}, Case{"heliRotor", FallbackSoundKind::RotorHum},
                 Case{"typeWriter", FallbackSoundKind::TypingTick}, Case{"", FallbackSoundKind::Click}}) {
    EXPECT_EQ(FallbackSound::KindFor(c.name), c.kind) << c.name;
  }
}

TEST(FallbackSound, EveryKindIsAudibleBoundedAndRepeatable) {
  for (FallbackSoundKind kind : {FallbackSoundKind::Click, FallbackSoundKind::Shot, FallbackSoundKind::Explosion, FallbackSoundKind::RotorHum,
                           FallbackSoundKind::TypingTick}) {
    std::vector<float> s = FallbackSound::Samples(kind);
    ASSERT_FALSE(s.empty());
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.1f) << static_cast<int>(kind);
    EXPECT_LE(peak, 1.0f) << static_cast<int>(kind);
    // Exact equality, so generating a kind twice must give identical samples; unseeded noise would
    // fail here.
    EXPECT_EQ(s, FallbackSound::Samples(kind));
  }
  AudioClipPtr silent = AudioClip::Create("door", 2);
  EXPECT_FALSE(FallbackSound::For(silent)->samples().empty());
  AudioClipPtr real = AudioClip::FromSamples("door", {0.5f, -0.5f}, 8000);
  EXPECT_EQ(FallbackSound::For(real), real);
}

// GoogleTest builds a new fixture for each test, so no voice or playing position carries over from
// one test to the next.
class MixerTest : public ::testing::Test {
 protected:
  // A steady tone of 0.5 at the mixer's own rate, so one clip sample is one frame.
  AudioVoice Voice(uint64_t id, float volume) {
    AudioVoice v;
    v.id = id;
    v.clip = AudioClip::FromSamples("tone", std::vector<float>(100, 0.5f), 1000);
    v.volume = volume;
    return v;
  }
  // Moves the mixer on by that many frames, so a pull whose result is dropped serves to skip time.
  std::vector<float> Pull(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    mixer.Mix(out.data(), frames);
    return out;
  }
  VoiceMixer mixer{1000};
};

TEST_F(MixerTest, VoicesAddAtTheirVolumeAndStopWhenGoneFromTheMix) {
  AudioMix mix;
  mix.voices = {Voice(1, 1), Voice(2, 0.5f)};
  mixer.SetMix(mix);
  auto out = Pull(10);
  // Voice 1 gives 0.5 x 1 and voice 2 gives 0.5 x 0.5, together 0.75 on both sides.
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  EXPECT_FLOAT_EQ(out[1], 0.75f);
  mix.voices = {Voice(2, 0.5f)};
  mixer.SetMix(mix);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  EXPECT_FLOAT_EQ(Pull(1)[0], 0.25f);
  // A one-shot that has run out stays silent; a looping one goes round.
  Pull(200);
  EXPECT_FLOAT_EQ(Pull(1)[0], 0);
  AudioVoice looping = Voice(3, 1);
  looping.loop = true;
  mix.voices = {looping};
  mixer.SetMix(mix);
  // 250 frames go past the end of the 100-frame clip twice and stop inside its third round.
  Pull(250);
  EXPECT_FLOAT_EQ(Pull(1)[0], 0.5f);
}

TEST_F(MixerTest, APositionalVoiceIsPannedTowardsItsSide) {
  AudioMix mix;
  mix.hasListener = true;
  AudioVoice v = Voice(1, 1);
  v.spatialBlend = 1;
  v.position = {10, 0, 0};  // to the listener's right
  mix.voices = {v};
  mixer.SetMix(mix);
  auto out = Pull(1);
  // A fully spatial voice straight to one side leaves the other ear silent and keeps its whole
  // 0.5, even 10 units away.
  EXPECT_FLOAT_EQ(out[0], 0);
  EXPECT_FLOAT_EQ(out[1], 0.5f);
  mix.listenerRotation = Quat::Euler({0, 180, 0});  // turned round: now on the left
  mixer.SetMix(mix);
  out = Pull(1);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], 0);
}

TEST_F(MixerTest, AnIndoorSoundRingsOnAfterItStopsAndTheTailDiesAway) {
  auto energy = [](const std::vector<float>& out) {
    double e = 0;
    for (float v : out) e += static_cast<double>(v) * v;
    return e;
  };
  for (float reverb : {0.0f, 1.0f}) {
    // A new mixer for each reverb value, so the wet run can't inherit anything from the dry one.
    VoiceMixer room(1000);
    AudioMix mix;
    AudioVoice v = Voice(1, 1);  // 0.1 s of tone at this rate
    v.reverb = reverb;
    mix.voices = {v};
    room.SetMix(mix);
    std::vector<float> out(200, 0.0f);
    // 100 frames use up the 100-sample tone exactly, so whatever the next block holds can only be
    // the tail.
    room.Mix(out.data(), 100);
    std::fill(out.begin(), out.end(), 0.0f);
    room.Mix(out.data(), 100);  // the tone is over
    double justAfter = energy(out);
    // 20 blocks of 100 frames at 1000 a second make the two seconds; the temporary buffer lives
    // until its Mix call returns.
    for (int i = 0; i < 20; ++i) room.Mix(std::vector<float>(200).data(), 100);
    std::fill(out.begin(), out.end(), 0.0f);
    room.Mix(out.data(), 100);  // two seconds on
    if (reverb == 0) {
      EXPECT_EQ(justAfter, 0) << "a dry sound stops dead";
    } else {
      EXPECT_GT(justAfter, 0.01);
      EXPECT_LT(energy(out), justAfter / 100) << "the tail dies away";
    }
  }
}

// The mixer's output for the game's own clip files: heard at the device's rate for as
// long as the file lasts, then silent; music under a shot keeps clear of full scale.
TEST(MixerOutput, RealClipsPlayForTheirLengthAtTheDevicesRate) {
  const std::filesystem::path sounds = std::filesystem::path(COMMANDO_SOURCE_DIR) / "content/sounds";
  auto shot = AudioClip::FromFile("pistolShot", sounds / "pistolShot.ogg");
  auto music = AudioClip::FromFile("menuMusic", sounds / "menuMusic.ogg");
  music->SetGroup(SoundGroup::Music);
  VoiceMixer mixer(48000);
  AudioMix mix;
  mix.voices.push_back({.id = 1, .clip = shot});
  mixer.SetMix(mix);
  std::vector<float> out(48000 * 2, 0.0f);
  mixer.Mix(out.data(), 48000);
  size_t lastHeard = 0;
  // Finds the last frame whose left sample is above a tiny threshold. The buffer holds one second,
  // so the shot must be shorter than that for the comparison to mean anything.
  for (size_t f = 0; f < 48000; ++f) {
    if (std::fabs(out[2 * f]) > 1e-4f) lastHeard = f;
  }
  EXPECT_NEAR(static_cast<double>(lastHeard) / 48000, shot->length(), 0.02);

  mix.voices.push_back({.id = 2, .clip = music, .loop = true});
  // The new id makes this a new voice, as the one under id 1 has already played out.
  mix.voices[0].id = 3;  // the shot again, from its start
  mixer.SetLevels({1, 0.6f, 1});
  mixer.SetMix(mix);
  std::fill(out.begin(), out.end(), 0.0f);
  mixer.Mix(out.data(), 48000);
  float peak = 0;
  double sum = 0;
  for (float v : out) {
    peak = std::max(peak, std::fabs(v));
    sum += static_cast<double>(v) * v;
  }
  // The peak check alone would pass on silence; the RMS floor proves that something is really
  // playing.
  double rms = std::sqrt(sum / static_cast<double>(out.size()));
  EXPECT_LT(peak, 1.0f);
  EXPECT_GT(rms, 0.03);
}

}  // namespace
TEST_F(MixerTest, ThePlayersVolumesScaleMusicAndEffectsApart) {
  // The tune needs a clip of its own, since the group is set on the clip and voice 1 must keep
  // counting as an effect.
  auto music = std::make_shared<AudioClip>("tune", std::vector<float>(100, 0.5f), 1000);
  music->SetGroup(SoundGroup::Music);
  AudioVoice tune = Voice(2, 1);
  tune.clip = music;
  AudioMix mix;
  mix.voices = {Voice(1, 1), tune};
  mixer.SetLevels({0.5f, 0.2f, 1.0f});
  mixer.SetMix(mix);
  // Effects 0.5 x 1 x 0.5, music 0.5 x 0.2 x 0.5.
  EXPECT_FLOAT_EQ(Pull(1)[0], 0.25f + 0.05f);
  mixer.SetLevels({0, 1, 1});
  mixer.SetMix(mix);
  EXPECT_FLOAT_EQ(Pull(1)[0], 0) << "master at 0 silences everything";
}

}  // namespace engine
