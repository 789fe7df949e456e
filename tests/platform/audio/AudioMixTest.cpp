/*
 * Checks the mix the audio system makes from its playing sources, without any real sound device. A
 * voice's volume is the product of source volume, one-shot scale, distance fading and the global
 * listener volume. Tests read the mix directly or through an output that records one per frame.
 * The global volume and the clip library outlive a test, so they are put back at the end.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

using namespace engine;

namespace {

// Keeps a copy of each mix, so that frames can be compared after they have run.
class RecordingOutput : public AudioOutput {
 public:
  void Render(const AudioMix& mix) override { mixes.push_back(mix); }
  std::vector<AudioMix> mixes;
};

class NoObjects : public ReferenceResolver {
 public:
  SceneObject* Resolve(std::string_view) override { return nullptr; }
};

class AudioMixTest : public ::testing::Test {
 protected:
  void TearDown() override { AudioListener::SetVolume(1); }
  AudioSource& Speaker(Vec3 at) {
    SceneObject& o = engine.CreateObject("Speaker");
    o.transform().SetPosition(at);
    return *o.AddComponent<AudioSource>();
  }
  Engine engine;
  AudioSystem audio{engine};
  AudioClipPtr clip = AudioClip::Create("shot", 1.0);
};

TEST_F(AudioMixTest, GlobalVolumeIsClampedAndScalesEveryVoice) {
  // Values out of range go to the nearest end, and a NaN, which no comparison would catch as too
  // high or too low, reads as 0.
  for (auto [set, read] : {std::pair{-1.0f, 0.0f}, {2.0f, 1.0f}, {0.25f, 0.25f}, {NAN, 0.0f}}) {
    AudioListener::SetVolume(set);
    EXPECT_FLOAT_EQ(AudioListener::volume(), read);
  }
  // Scripts set it as a static field; the game still hears it within range.
  const FieldInfo* field = AudioListener::StaticType().FindStatic("volume");
  ASSERT_NE(field, nullptr);
  NoObjects refs;
  // A static field belongs to no object, hence the null. The 3 written here is read back as 1.
  field->read(nullptr, 3, refs);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);

  AudioSource& s = Speaker({});
  s.volume = 0.5f;
  s.PlayOneShot(clip);
  AudioListener::SetVolume(0.5f);
  ASSERT_EQ(audio.CurrentMix().voices.size(), 1u);
  // The global volume was changed after the shot began, so it applies to voices already playing:
  // 0.5 times 0.5 is 0.25.
  EXPECT_FLOAT_EQ(audio.CurrentMix().voices[0].volume, 0.25f);
  AudioListener::SetVolume(0);
  EXPECT_TRUE(audio.CurrentMix().voices.empty());  // silent voices are not handed on
}

TEST_F(AudioMixTest, OneShotVolumeScaleMultipliesTheSourceVolume) {
  // A shot scaled by 0.8 / volume sounds at 0.8 whatever the source's volume.
  for (float v : {0.2f, 0.5f, 1.0f}) {
    AudioSource& s = Speaker({});
    s.volume = v;
    // The scale may exceed 1. A source at 0.2 gets a scale of 4, and the product is 0.8 again.
    s.PlayOneShot(clip, 0.8f / v);
    AudioMix mix = audio.CurrentMix();
    ASSERT_FALSE(mix.voices.empty());
    EXPECT_FLOAT_EQ(mix.voices.back().volume, 0.8f);
    s.Stop();
  }
}

TEST_F(AudioMixTest, PositionalVoicesFadeWithDistanceFromTheListener) {
  engine.CreateObject("Camera").AddComponent<AudioListener>();
  AudioSource& near = Speaker({0, 0, 2});
  AudioSource& far = Speaker({0, 0, 30});
  AudioSource& flat = Speaker({0, 0, 30});
  AudioSource& muted = Speaker({});
  for (AudioSource* s : {&near, &far}) {
    s->spatialBlend = 1;
    s->minDistance = 3;
    s->maxDistance = 15;
  }
  muted.mute = true;
  for (AudioSource* s : {&near, &far, &flat, &muted}) s->PlayOneShot(clip);
  AudioMix mix = audio.CurrentMix();
  ASSERT_TRUE(mix.hasListener);
  // Four sources play but three voices come out, because the muted one is dropped. The others keep
  // the order in which they were started.
  ASSERT_EQ(mix.voices.size(), 3u);
  // At a distance of 2 the source is inside its minimum of 3, so it does not fade.
  EXPECT_FLOAT_EQ(mix.voices[0].volume, 1);
  EXPECT_FLOAT_EQ(mix.voices[1].volume, 0.2f);  // 3 / 15: no quieter past the maximum distance
  // This source stands as far away as the second one, but its spatial blend was left alone and
  // distance does not affect it.
  EXPECT_FLOAT_EQ(mix.voices[2].volume, 1);
  EXPECT_EQ(mix.voices[1].position, Vec3(0, 0, 30));
  // Between the two limits the volume is the minimum distance over the actual one, here 3 / 6.
  EXPECT_FLOAT_EQ(near.Attenuation(6), 0.5f);
}

TEST_F(AudioMixTest, OutputGetsEachFramesVoicesWithStableIdsUntilTheyEnd) {
  RecordingOutput out;
  audio.SetOutput(&out);
  AudioSource& s = Speaker({});
  // At 0.02 s a frame the clip is at 0.04 in the second mix and reaches its 0.06 s in the third,
  // which therefore has no voice.
  s.PlayOneShot(AudioClip::Create("blip", 0.06));
  engine.RunFrames(3, 0.02);
  ASSERT_EQ(out.mixes.size(), 3u);
  ASSERT_EQ(out.mixes[0].voices.size(), 1u);
  ASSERT_EQ(out.mixes[1].voices.size(), 1u);
  EXPECT_EQ(out.mixes[0].voices[0].id, out.mixes[1].voices[0].id);
  EXPECT_DOUBLE_EQ(out.mixes[1].voices[0].time, 0.04);
  EXPECT_TRUE(out.mixes[2].voices.empty());
}

TEST_F(AudioMixTest, SceneFilesNameClipsOfTheLibrary) {
  AudioClips::Register(clip);
  AudioSource& s = Speaker({});
  const FieldInfo* field = AudioSource::StaticType().FindField("clip");
  ASSERT_NE(field, nullptr);
  NoObjects refs;
  field->read(&s, "shot", refs);
  // The name resolves to the very clip that was registered, and writing the field gives the name
  // back.
  EXPECT_EQ(s.clip, clip);
  EXPECT_EQ(field->write(&s), "shot");
  // A JSON null clears the clip, whereas an unknown name is an error.
  field->read(&s, nullptr, refs);
  EXPECT_EQ(s.clip, nullptr);
  try {
    field->read(&s, "shoot", refs);
    FAIL() << "an unknown clip was accepted";
  } catch (const FieldError& e) {
    EXPECT_STREQ(e.what(), "no audio clip named \"shoot\"");
  }
  AudioClips::Clear();
}

}  // namespace
