#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    EXPECT_EQ(s, FallbackSound::Samples(kind));
  }
  AudioClipPtr silent = AudioClip::Create("door", 2);
  EXPECT_FALSE(FallbackSound::For(silent)->samples().empty());
  AudioClipPtr real = AudioClip::FromSamples("door", {0.5f, -0.5f}, 8000);
  EXPECT_EQ(FallbackSound::For(real), real);
}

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
  EXPECT_FLOAT_EQ(out[0], 0);
  EXPECT_FLOAT_EQ(out[1], 0.5f);
  mix.listenerRotation = Quat::Euler({0, 180, 0});  // turned round: now on the left
  mixer.SetMix(mix);
  out = Pull(1);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], 0);
}

}  // namespace
TEST_F(MixerTest, ThePlayersVolumesScaleMusicAndEffectsApart) {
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
