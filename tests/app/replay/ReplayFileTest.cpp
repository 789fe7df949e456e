/*
 * Checks that a replay file survives a write and a read with its values unchanged, and that
 * malformed text is refused with a message that points to the fault. Both tests work in a
 * temporary folder that the fixture makes before each test and deletes afterwards. The round trip
 * goes through the replay class in both directions and compares the fields. The refusal test
 * bypasses the writer: it puts raw text on disk through the fixture, reads it and looks for the
 * expected words in the exception.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/replay/ReplayFile.h"
#include "kit/input/InputFrame.h"

namespace {

namespace fs = std::filesystem;

class ReplayFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's inside the buffer it is given, so the pattern must be a
    // writable string and dir_ can be taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "commando-replay-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& text) {
    fs::path file = dir_ / "r.rec";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller reads it.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  fs::path dir_;
};

const char* kHeader =
    "commando-replay 1\nprogram commando 0.9\nseed 7\nframetime 0.02\nmode Day\nlevel 3\nscene GamePlay\nframes 100\n";

// Every control and awkward float comes back to the bit, and the digests and end too.
TEST_F(ReplayFileTest, WhatIsWrittenReadsBackExactly) {
  ReplayFile file;
  file.program = "commando 0.9";
  // The largest unsigned 64-bit value: a reader that went through a signed integer or a double
  // would not return it.
  file.seed = 18446744073709551615ULL;
  file.frameSeconds = 1.0 / 60;
  file.mode = "Activity";
  file.level = 10;
  file.scene = "StoryMode";
  file.driver = "tests/x.scn";
  file.frames = 100;
  kit::InputFrame a;
  a.moveX = 0.1f, a.moveY = -1, a.lookX = -1e-7f, a.lookY = 123.456f;
  // No button is set in both a and b, so a button stored under another one's letter makes a
  // comparison below fail.
  a.firePress = a.fireHold = a.runHold = a.leanRightHold = a.grenadePress = a.previousWeaponPress = true;
  a.zoomStep = -1, a.selectWeaponPress = 9;
  kit::InputFrame b;
  b.zoomPress = b.zoomHold = b.reloadPress = b.jumpPress = b.crouchPress = b.pronePress = true;
  b.leanLeftHold = b.usePress = b.nextWeaponPress = true;
  b.zoomStep = 1;
  // Frame 43 holds default controls and must still come back as an entry of its own, so neither
  // side may drop a frame for being at rest.
  file.inputs = {{0, a}, {42, b}, {43, {}}};
  file.digests = {{41, 0x0123456789abcdefULL}, {99, 0xffffffffffffffffULL}};
  file.endDigest = 0xffffffffffffffffULL;
  file.endSummary = "won at 2 s";
  file.Write(dir_ / "r.rec");
  ReplayFile back = ReplayFile::Read(dir_ / "r.rec");
  EXPECT_EQ(back.seed, file.seed);
  EXPECT_EQ(back.frameSeconds, file.frameSeconds);
  EXPECT_EQ(back.mode, "Activity");
  EXPECT_EQ(back.level, 10);
  EXPECT_EQ(back.scene, "StoryMode");
  EXPECT_EQ(back.driver, "tests/x.scn");
  ASSERT_EQ(back.inputs.size(), 3u);
  EXPECT_TRUE(back.inputs[0].controls == a);
  EXPECT_TRUE(back.inputs[1].controls == b);
  EXPECT_EQ(back.inputs[1].frame, 42);
  EXPECT_TRUE(back.inputs[2].controls == kit::InputFrame{});
  ASSERT_EQ(back.digests.size(), 2u);
  EXPECT_EQ(back.digests[0].digest, 0x0123456789abcdefULL);
  EXPECT_EQ(back.endDigest, file.endDigest);
  EXPECT_EQ(back.endSummary, "won at 2 s");
  EXPECT_FALSE(fs::exists(dir_ / "r.rec.partial"));
}

// A broken file is refused with its line and what is wrong there; nothing is played.
TEST_F(ReplayFileTest, ABrokenFileNamesItsLineAndField) {
  // Closes the cases whose fault lies earlier; its frame, 99, fits the header's 100 frames.
  const std::string end = "end 99 00 playing\n";
  struct Case {
    std::string text, message;
  } cases[] = {
      {"", "r.rec: empty, not a replay"},
      {"hello\n", "r.rec:1: not a replay"},
      {"commando-replay 2\n", "r.rec:1: replay version 2 is not known here"},
      {std::string(kHeader) + "i 0 0 0 0 0 - 0 0\n", "r.rec: cut short: no \"end\" line"},
      {std::string(kHeader) + "seed 3\n" + end, "r.rec:9: \"seed\" is given twice"},
      {"commando-replay 1\nprogram p\nseed 1\nmode Day\nlevel 1\nscene GamePlay\nframes 5\n" + std::string("end 4 00 x\n"),
       "r.rec:8: the header has no \"frametime\" line"},
      {"commando-replay 1\nseed -1\n", "r.rec:2: the seed is a whole number of 0 or more"},
      {"commando-replay 1\nframetime nan\n", "r.rec:2: the frame time is seconds above 0"},
      {"commando-replay 1\nframetime 0\n", "r.rec:2: the frame time"},
      {"commando-replay 1\nlevel 0\n", "r.rec:2: the level is a whole number from 1 to 1000"},
      {"commando-replay 1\nframes 99999999999\n", "r.rec:2: the frame count"},
      {"commando-replay 1\nwind 3\n", "r.rec:2: unknown line \"wind\""},
      {std::string(kHeader) + "i 100 0 0 0 0 - 0 0\n" + end, "r.rec:9: the frame is a whole number from 0 to 99"},
      {std::string(kHeader) + "i 5 0 0 0 0 - 0 0\ni 5 0 0 0 0 F 0 0\n" + end, "r.rec:10: the input frames must go up"},
      {std::string(kHeader) + "i 0 0 0 0\n" + end, "r.rec:9: an input frame has 7 values"},
      {std::string(kHeader) + "i 0 inf 0 0 0 - 0 0\n" + end, "r.rec:9: MOVEX is not a number of at most 1e6"},
      {std::string(kHeader) + "i 0 0 0 1e300 0 - 0 0\n" + end, "r.rec:9: LOOKX is not a number"},
      {std::string(kHeader) + "i 0 0 0 0 0 Fq 0 0\n" + end, "r.rec:9: BUTTONS has an unknown letter 'q'"},
      {std::string(kHeader) + "i 0 0 0 0 0 - 2 0\n" + end, "r.rec:9: ZOOMSTEP is -1, 0 or 1"},
      {std::string(kHeader) + "i 0 0 0 0 0 - 0 10\n" + end, "r.rec:9: WEAPON is 0 to 9"},
      {std::string(kHeader) + "d 3 xyz\n" + end, "r.rec:9: the digest is a hexadecimal number"},
      {std::string(kHeader) + "d 3 00\nd 2 00\n" + end, "r.rec:10: the digest frames must go up"},
      {std::string(kHeader) + "i 0 0 0 0 0 - 0 0\nseed 2\n" + end, "r.rec:10: \"seed\" belongs to the header"},
      {std::string(kHeader) + "end 50 00 won\n", "r.rec:9: the end line is at the last frame, 99"},
      {std::string(kHeader) + end + "d 3 00\n", "r.rec:10: nothing may follow the end line"},
      {std::string(kHeader) + std::string(5000, 'x') + "\n", "r.rec:9: the line is longer than 4096 characters"},
  };
  for (const Case& c : cases) {
    // Cut to 200 characters because one case holds a line of 5000.
    SCOPED_TRACE(c.text.substr(0, 200));
    fs::path file = Write(c.text);
    try {
      ReplayFile::Read(file);
      // Reached only if Read returns normally, which means the broken text was taken as a replay.
      ADD_FAILURE() << "accepted";
    } catch (const ReplayFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ReplayFile::Read(dir_ / "absent.rec"), ReplayFileError);
}

}  // namespace
