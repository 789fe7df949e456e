/*
 * Loads a paused game's revive panel from scene JSON and checks that everything wired in the file
 * works together. The animator runs on unscaled time and its clip events start a sound and write
 * to the probe's journal, while the button calls the same probe when clicked. Types and the audio
 * clip are registered first, then the loader is attached and the scene loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimationProbe.h"
#include "platform/animation/RegisterAnimationTypes.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/core/Time.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/RegisterUiTypes.h"
#include "tests/platform/scenefile/ContentFolder.h"

using namespace engine;
using animtest::AnimationProbe;
using ::testing::ElementsAre;

namespace {

// A pause panel as a scene file wires it: its own animation runs while the game is
// paused, plays a sound and reports its end through events; its button is wired too.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [800, 600] } ], "children": [
    { "name": "RevivePanel", "components": [
        { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Animator", "updateMode": "UnscaledTime", "controller": {
            "clips": [ { "name": "Countdown", "length": 0.5, "events": [
                { "time": 0.2, "operation": "AudioSource.Play" },
                { "time": 0.5, "operation": "AnimationProbe.Note", "argument": "complete" } ] } ],
            "states": [ { "name": "Countdown", "clip": "Countdown" } ] } },
        { "type": "AudioSource", "clip": "scroll", "playOnAwake": false },
        { "type": "AnimationProbe" } ],
      "children": [
        { "name": "ReviveButton", "components": [
            { "type": "UiRect", "sizeDelta": [200, 60] },
            { "type": "Image", "sprite": "button" },
            { "type": "Button", "onClick": [
                { "target": "Canvas/RevivePanel", "operation": "Note", "argument": "revive" } ] } ] },
        { "name": "Statement", "components": [
            { "type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 80] },
            { "type": "Text", "text": "Revive Using <color=#FFD700>100</color> Cash?" } ] } ] } ] } ] })";

TEST(RevivePanelScene, EventsSoundAndButtonWiredInTheFileWorkWhilePaused) {
  // The scene file refers to components by type name, so the types have to be known before it is
  // read.
  RegisterUiTypes();
  RegisterAudioTypes();
  RegisterAnimationTypes();
  AnimationProbe::StaticType();
  // The panel's audio source names this clip, and a name absent from the library is refused when
  // the field is read.
  AudioClips::Register(AudioClip::Create("scroll", 1.0));
  ContentFolder content;
  content.Write("scenes/revive.json", kScene);
  // Declared before the engine, which is given a pointer to it, and so destroyed after it.
  JsonSceneLoader loader(content.Path());
  Engine engine;
  AnimationSystem animation(engine);
  AudioSystem audio(engine);
  engine.scenes().SetLoader(&loader);
  AnimationProbe::Journal().clear();
  engine.scenes().LoadFileNow("scenes/revive.json", "Revive");

  Time::SetTimeScale(0);
  auto* sound = engine.FindObject("Canvas/RevivePanel")->GetComponent<AudioSource>();
  engine.Step(0.1);
  // The sound's event sits at 0.2, so the first step of 0.1 falls short and the second reaches it,
  // although the time scale is 0.
  EXPECT_FALSE(sound->isPlaying());
  engine.Step(0.1);
  EXPECT_TRUE(sound->isPlaying());
  engine.RunFrames(3, 0.1);
  EXPECT_THAT(AnimationProbe::Journal(), ElementsAre("complete@0.50"));

  // The point is the centre of an 800 by 600 screen, the same size as the canvas's reference
  // resolution, so the layout is not scaled.
  Button* button = UiRaycaster::ButtonAt(engine, {400, 300}, {800, 600});
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->gameObject().name, "ReviveButton");
  button->Click();
  // The click calls the operation at once. No frame has run since the clip ended, hence the same
  // 0.50.
  EXPECT_EQ(AnimationProbe::Journal().back(), "revive@0.50");
  // PlainText leaves out the colour tags that the file's text carries.
  EXPECT_EQ(engine.FindObject("Canvas/RevivePanel/Statement")->GetComponent<Text>()->PlainText(),
            "Revive Using 100 Cash?");
  // The clip library is shared by the process, so it is emptied for the tests that follow.
  AudioClips::Clear();
}

}  // namespace
