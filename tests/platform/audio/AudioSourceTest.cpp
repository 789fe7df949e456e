/*
 * Steps an engine by hand in frames of 0.02 s and checks when an audio source reports itself
 * playing, paused or silent. The fixture gives each of its tests a new engine, audio system and
 * source with a 0.1 s clip, so an uninterrupted play at pitch 1 lasts five frames. The last test
 * leaves out the audio system and expects the same timing.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.02;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { source->clip = shot; }
  // Frames of kFrame until the source stops playing, up to a limit.
  int FramesUntilSilent(int limit = 1000) {
    // Asks before it steps, so a source that is already silent gives 0.
    for (int i = 0; i < limit; ++i) {
      if (!source->isPlaying()) return i;
      engine.Step(kFrame);
    }
    return limit;
  }

  // Must stay first: audio and source are built from it, and it is destroyed after them.
  Engine engine;
  AudioSystem audio{engine};
  AudioClipPtr shot = AudioClip::Create("shot", 0.1);
  AudioSource* source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthOverPitch) {
  struct Case {
    float pitch;
    int frames;
  };
  // The size of the pitch divides the length and its sign does not matter; part frames round up.
  // At pitch 2 the clip lasts 0.05 s, 2.5 frames, so 3.
  for (Case c : {Case{1, 5}, Case{2, 3}, Case{0.5f, 10}, Case{-1, 5}}) {
    SCOPED_TRACE(c.pitch);
    source->SetPitch(c.pitch);
    source->Play();
    EXPECT_EQ(FramesUntilSilent(), c.frames);
  }
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeWhateverTheTimeScale) {
  for (float scale : {0.0f, 0.1f}) {
    SCOPED_TRACE(scale);
    Time::SetTimeScale(scale);
    source->Play();
    EXPECT_EQ(FramesUntilSilent(), 5);
  }
  Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
  source->Play();
  engine.RunFrames(2, kFrame);
  source->Pause();
  engine.RunFrames(100, kFrame);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Two frames of 0.02 s; the 100 paused ones add nothing, which leaves 0.06 s, or 3 frames.
  EXPECT_DOUBLE_EQ(source->time(), 0.04);
  source->UnPause();
  EXPECT_EQ(FramesUntilSilent(), 3);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndFinishesItsPassWhenLoopingStops) {
  source->loop = true;
  source->Play();
  engine.RunFrames(12, kFrame);
  EXPECT_TRUE(source->isPlaying());
  // 12 frames are 0.24 s: two passes of 0.1 s, then 0.04 s into the third.
  EXPECT_NEAR(source->time(), 0.04, 1e-9);
  source->loop = false;
  EXPECT_EQ(FramesUntilSilent(), 3);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndStopWithTheSource) {
  AudioClipPtr longClip = AudioClip::Create("long", 1.0);
  source->PlayOneShot(shot);
  source->PlayOneShot(longClip, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 2u);
  engine.RunFrames(5, kFrame);
  EXPECT_EQ(source->oneShotCount(), 1u);
  EXPECT_TRUE(source->isPlaying());
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0u);
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndDisablingStopsIt) {
  source->loop = true;
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->PlayOneShot(shot);
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);  // playOnAwake
  EXPECT_TRUE(source->isPlaying());
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayClipAtPointObjectIsDestroyedOnceTheClipEnds) {
  AudioSource* temp = AudioSource::PlayClipAtPoint(shot, {3, 0, 4}, 0.5f);
  ASSERT_NE(temp, nullptr);
  // The Ref turns false once the object is destroyed; temp must not be used after that.
  Ref<SceneObject> object = &temp->gameObject();
  EXPECT_EQ(object->transform().position(), Vec3(3, 0, 4));
  EXPECT_FLOAT_EQ(temp->spatialBlend, 1);
  Time::SetTimeScale(0);  // a paused game still lets it finish
  engine.RunFrames(4, kFrame);
  EXPECT_TRUE(object);
  engine.Step(kFrame);
  EXPECT_FALSE(object);
  Time::SetTimeScale(1);
  EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}, 1), nullptr);
}

TEST(AudioWithoutSystem, PlayingStateStillFollowsTheClock) {
  Engine engine;
  AudioSource* s = engine.CreateObject("Speaker").AddComponent<AudioSource>();
  s->PlayOneShot(AudioClip::Create("blip", 0.05));
  // 0.04 s of the 0.05 s blip, so the third frame passes its end.
  engine.RunFrames(2, kFrame);
  EXPECT_TRUE(s->isPlaying());
  engine.Step(kFrame);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
