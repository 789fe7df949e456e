/*
 * Checks that a reverb zone sets the room's echo while the player is inside and clears it when he
 * leaves or the zone is switched off. The player is teleported in and out, and the result is read
 * from the voice the source hands to the mix, so the path from zone through listener to voice is
 * covered.
 */
#include <vector>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "kit/world/RegisterKitWorldTypes.h"
#include "kit/world/ReverbZone.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMix.h"
#include "platform/audio/AudioSource.h"

namespace kittest {
namespace {

// A hangar over x from 10 to 20; a dry sound source outside it.
class ReverbZoneTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    kit::RegisterKitWorldTypes();
    Box("Floor", {0, -0.5f, 0}, {80, 1, 80});
    engine::BoxCollider& hangar = Box("Hangar", {15, 2, 0}, {10, 4, 10});
    hangar.isTrigger = true;
    zone = hangar.gameObject().AddComponent<kit::ReverbZone>();
    zone->reverb = 0.4f;
    source = engine.CreateObject("Radio").AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Create("radio", 30);
    source->loop = true;
    rig = PlayerRig::Build(engine, {0, 0, 0});
    rig.input->SetEnabled(false);
    Frames(2);
    source->Play();
  }
  // The room reverb is static on the listener and would otherwise carry over into later tests.
  void TearDown() override { engine::AudioListener::SetRoomReverb(0); }

  // Gives -1 when the source has no voice, so a silent source cannot pass for a dry one at 0.
  float Send() const {
    std::vector<engine::AudioVoice> voices;
    source->AppendVoices(voices, 1, nullptr);
    return voices.empty() ? -1 : voices.front().reverb;
  }

  kit::ReverbZone* zone = nullptr;
  engine::AudioSource* source = nullptr;
  PlayerRig rig;
};

TEST_F(ReverbZoneTest, InsideTheRoomEverySoundEchoesAndOutsideItIsDry) {
  EXPECT_FLOAT_EQ(Send(), 0);
  rig.body->Teleport({15, 0, 0});
  Frames(3);
  EXPECT_TRUE(zone->playerInside);
  EXPECT_FLOAT_EQ(Send(), 0.4f);
  source->reverb = 0.8f;  // a source's own send is kept when it is more
  EXPECT_FLOAT_EQ(Send(), 0.8f);
  source->reverb = 0;
  rig.body->Teleport({0, 0, 0});
  Frames(3);
  EXPECT_FLOAT_EQ(Send(), 0);
  rig.body->Teleport({15, 0, 0});
  Frames(3);
  zone->SetEnabled(false);  // a room switched off lets him go
  // No frame is run first: switching off must clear the echo at once.
  EXPECT_FLOAT_EQ(Send(), 0);
}

}  // namespace
}  // namespace kittest
