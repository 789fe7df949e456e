/*
 * Writes small WAV files into a temporary folder and checks what the sound reader and file-backed
 * clips make of them. Samples come back as one channel of floats, each 16-bit value divided by
 * 32768. A clip takes its length from the file when it is created but its samples when they are
 * first asked for, so the tests replace or remove the file between the two steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundFile.h"
#include "tests/platform/prefs/TempFolder.h"

namespace engine {
namespace {

// A 16-bit PCM WAV file written by hand, so the test needs no encoder.
void WriteWav(const std::filesystem::path& path, int rate, int channels, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out << "RIFF";
  // Counts the bytes after this field: 4 for WAVE, 24 for the fmt chunk and 8 for the data header
  // make 36, then the samples.
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out << "data";
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(SoundFile, StereoIsReadAsOneChannelAtTheFilesRate) {
  TempFolder folder;
  auto path = folder.Path() / "two.wav";
  // Left at half scale, right silent, four frames.
  WriteWav(path, 8000, 2, {16384, 0, 16384, 0, -16384, 0, -16384, 0});
  EXPECT_EQ(SoundFile::Probe(path).frames, 4);
  EXPECT_DOUBLE_EQ(SoundFile::Probe(path).seconds(), 4.0 / 8000);
  int rate = 0;
  std::vector<float> s = SoundFile::Read(path, rate);
  EXPECT_EQ(rate, 8000);
  ASSERT_EQ(s.size(), 4u);
  // 16384 / 32768 is 0.5, and its mean with the silent right channel is 0.25.
  EXPECT_FLOAT_EQ(s[0], 0.25f);
  EXPECT_FLOAT_EQ(s[3], -0.25f);
}

TEST(SoundFile, AClipFromAFileKnowsItsLengthAndDecodesWhenFirstHeard) {
  TempFolder folder;
  auto path = folder.Path() / "beep.wav";
  WriteWav(path, 1000, 1, std::vector<int16_t>(500, 8192));
  auto clip = AudioClip::FromFile("beep", path);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  // Replaced on disc before it is heard: the clip plays what it finds then.
  WriteWav(path, 1000, 1, std::vector<int16_t>(500, -8192));
  ASSERT_EQ(clip->samples().size(), 500u);
  EXPECT_FLOAT_EQ(clip->samples()[0], -0.25f);
  EXPECT_EQ(clip->sampleRate(), 1000);
  // Gone before it is heard: no samples (its stand-in plays), no crash.
  WriteWav(path, 1000, 1, {1});
  // The file must still exist here, since FromFile throws for a missing one.
  auto gone = AudioClip::FromFile("gone", path);
  std::filesystem::remove(path);
  EXPECT_TRUE(gone->samples().empty());
}

TEST(SoundFile, AMissingOrBrokenFileIsRefusedByName) {
  TempFolder folder;
  auto broken = folder.Path() / "broken.ogg";
  // The temporary stream closes at the end of this statement, so the text is on disc before it is
  // read.
  std::ofstream(broken) << "not a sound";
  for (const auto& path : {folder.Path() / "missing.wav", broken}) {
    int rate = 0;
    EXPECT_THROW(SoundFile::Read(path, rate), SoundFileError);
    try {
      AudioClip::FromFile("x", path);
      ADD_FAILURE() << path;
    } catch (const SoundFileError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(path.filename().string()));
    }
  }
}

}  // namespace
}  // namespace engine
