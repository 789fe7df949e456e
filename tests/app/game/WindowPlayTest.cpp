#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/backend/GameFrames.h"

namespace {

using namespace commando_test;

const fs::path kContent = fs::path(COMMANDO_SOURCE_DIR) / "content";

// The game in a 1280 by 720 window under a virtual display, fed a recorded input.
class WindowPlay : public DisplayTest {
 protected:
  WindowPlay() : DisplayTest("commando-play-") {}
  void SetUp() override {
    DisplayTest::SetUp();
    if (!IsSkipped()) fs::create_directories(dir_ / "data");
  }

  // Saved preferences to start from, written by the headless twin.
  void Prefs(const std::string& lines) {
    std::ofstream(dir_ / "prefs.scn") << lines;
    std::string command = Quoted(COMMANDO_SIM_EXE) + " --data-dir " + Quoted(dir_ / "data") + " run " +
                          Quoted(dir_ / "prefs.scn") + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Plays `replay` (frames and events, "shot NAME" writing NAME.png here) from `scene`,
  // and returns what the game logged.
  // `options` go on to the game as they are.
  std::string Play(const std::string& scene, std::string replay, const std::string& size = "1280x720",
                   const std::string& options = "") {
    for (size_t at = replay.find("shot "); at != std::string::npos; at = replay.find("shot ", at)) {
      at += 5;
      size_t end = replay.find('\n', at);
      std::string name = replay.substr(at, end - at);
      replay.replace(at, end - at, (dir_ / (name + ".png")).string());
    }
    std::ofstream(dir_ / "input.txt") << replay;
    std::string command = display_ + "env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                          Quoted(COMMANDO_EXE) + " --content " + Quoted(kContent) + " --data-dir " +
                          Quoted(dir_ / "data") + (scene.empty() ? "" : " --scene " + scene) +
                          " --windowed " + size + options + " --replay " + Quoted(dir_ / "input.txt") + " > " +
                          Quoted(dir_ / "log.txt") + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream log(dir_ / "log.txt");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << command << "\n" << text;
    return text;
  }
  Png Shot(const std::string& name) const { return Png(dir_ / (name + ".png")); }
};

const Rgb kOrange{230, 140, 31};
// Textured ground: probes on it allow the texture's own spread.
const Rgb kGround{173, 170, 102};
const Rgb kBuilding{163, 172, 172};
const Rgb kWhite{235, 235, 235};

TEST_F(WindowPlay, FromTheSplashToTheMissionByClicksOnly) {
  // The splash moves on by itself; then, on a fresh save: the privacy policy's Accept,
  // Play, the Day mode, Select on the pre-selected first level, Select in the garage.
  std::string log = Play("", R"(10 shot splash
200 click 880 445
240 click 640 270
290 click 240 300
340 click 1120 690
430 click 700 625
600 shot mission
610 click 1180 50
780 shot objective
790 click 640 640
820 shot playing
830 quit
)");
  Png splash = Shot("splash");
  ASSERT_TRUE(splash.loaded()) << log;
  EXPECT_TRUE(Near(splash, 640, 430, kOrange)) << "the stripe under the splash's title";
  Png mission = Shot("mission");
  ASSERT_TRUE(mission.loaded()) << log;
  // The first mission opens on its story: the level in view and the Skip button.
  EXPECT_TRUE(Near(mission, 1150, 60, kOrange)) << "the opening's Skip button";
  EXPECT_TRUE(Near(mission, 20, 600, kGround, 30)) << "the level's ground, not a stand-in's black";
  EXPECT_FALSE(Near(mission, 650, 360, kWhite, 40)) << "no crosshair over the story";
  // Skip reloads the mission on its objective; OK starts it.
  Png objective = Shot("objective"), playing = Shot("playing");
  ASSERT_TRUE(objective.loaded() && playing.loaded()) << log;
  EXPECT_TRUE(Near(objective, 640, 640, kOrange)) << "the objective panel's OK button";
  EXPECT_TRUE(Near(playing, 20, 600, kGround, 30)) << "the panel is gone";
  EXPECT_TRUE(Near(playing, 650, 360, kWhite, 40)) << "in play: the crosshair";
}

TEST_F(WindowPlay, TheMouseTurnsTheViewTheLeftButtonKillsAndEscapeOrFocusLossPauses) {
  // The sniper in hand, the opening seen: the mission starts on its objective.
  Prefs("pref set SelectedVehicle 5\npref set CutshotScene 1\n");
  std::string log = Play("GamePlay", R"(30 shot objective
40 key Return
48 shot ahead
50 move -193 8
52 shot turned
55 press Right
57 release Right
90 press Left
92 release Left
180 press Left
182 release Left
250 key Escape
260 shot paused
270 key Escape
280 shot resumed
285 focus lost
295 shot unfocused
300 quit
)");
  Png objective = Shot("objective"), ahead = Shot("ahead"), turned = Shot("turned");
  Png paused = Shot("paused"), resumed = Shot("resumed"), unfocused = Shot("unfocused");
  for (const Png* png : {&objective, &ahead, &turned, &paused, &resumed, &unfocused})
    ASSERT_TRUE(png->loaded()) << log;

  EXPECT_TRUE(Near(objective, 640, 640, kOrange)) << "the objective panel's OK button";
  EXPECT_FALSE(Near(objective, 650, 360, kWhite, 40)) << "no crosshair over the objective panel";

  EXPECT_TRUE(Near(ahead, 600, 380, kBuilding)) << "the base ahead";
  EXPECT_TRUE(Near(ahead, 650, 360, kWhite, 40)) << "in play, the crosshair shows";
  // 193 counts at 0.1 degrees a count: the view turned 19 degrees left, onto a guard
  // in front of the brick house at the left of Airstrike 1's yard.
  EXPECT_FALSE(Near(turned, 600, 380, kBuilding)) << "the base has gone from the middle";
  EXPECT_TRUE(Near(turned, 900, 340, kBuilding)) << "it stands to the right now";

  EXPECT_NE(log.find("Enemy Killed"), std::string::npos) << "the left button's shot killed the soldier\n" << log;

  EXPECT_TRUE(Near(paused, 515, 550, kOrange)) << "Escape opened the pause panel: its Resume button";
  EXPECT_LT(paused.At(20, 600).g, 80) << "the level darkened behind the panel";
  EXPECT_FALSE(Near(paused, 650, 360, kWhite, 40)) << "no crosshair over the pause panel";
  EXPECT_TRUE(Near(resumed, 20, 600, kGround, 30)) << "Escape again resumed the mission";
  EXPECT_TRUE(Near(unfocused, 515, 550, kOrange)) << "losing the focus paused it";
}

// The mission's interface scales with the window (by the geometric mean of its width and
// height against 1280 by 720) and keeps to its corners, from 4:3 to 21:9.
TEST_F(WindowPlay, TheHudKeepsToItsCornersFromFourByThreeToTwentyOneByNine) {
  Prefs("pref set CutshotScene 1\n");
  struct Case {
    const char* size;
    int width, height;
  };
  for (Case c : {Case{"960x720", 960, 720}, Case{"2560x1080", 2560, 1080}}) {
    std::string log = Play("GamePlay", "40 key Return\n60 shot hud\n70 quit\n", c.size);
    Png hud = Shot("hud");
    ASSERT_TRUE(hud.loaded()) << log;
    ASSERT_EQ(hud.width, c.width);
    double scale = std::sqrt(c.width / 1280.0 * c.height / 720.0);
    auto at = [&](double x, double y) { return std::pair{static_cast<int>(x), static_cast<int>(y)}; };
    // The pause button: 70 units, 50 across and 80 down from the top left.
    auto [px, py] = at(50 * scale, 80 * scale);
    EXPECT_TRUE(Near(hud, px, py, kOrange)) << c.size << ": the pause button";
    // The knife button: 110 units, 130 in and 80 up from the bottom right; its face's
    // orange rim is 4 units wide.
    auto [kx, ky] = at(c.width - 130 * scale, c.height - 80 * scale);
    EXPECT_TRUE(Near(hud, kx - static_cast<int>(52.8 * scale), ky, kOrange)) << c.size << ": the knife button's rim";
    EXPECT_FALSE(Near(hud, kx - static_cast<int>(40 * scale), ky, kOrange, 40)) << c.size << ": inside its rim";
    EXPECT_FALSE(Near(hud, kx + static_cast<int>(70 * scale), ky, kOrange, 40)) << c.size << ": right of it";
    EXPECT_TRUE(Near(hud, c.width / 2 + 10, c.height / 2, kWhite, 40)) << c.size << ": the crosshair in the middle";
  }
}

}  // namespace

namespace {

TEST(ReplayFile, ABadLineIsNamedWithItsFileAndLineBeforeAnyWindowOpens) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"10 key Return\n20 jump\n", ":2: no event is called \"jump\""},
      {"# a comment\n\nten key Return\n", ":3: expected a frame number"},
      {"5 key NoSuchKey\n", ":1: no key is named \"NoSuchKey\""},
      {"5 move 3\n", ":1: move: expected two numbers"},
      {"5 press Thumb\n", ":1: no mouse button is named \"Thumb\""},
  };
  fs::path dir = fs::temp_directory_path() / ("commando-replay-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const Case& c : cases) {
    std::ofstream(dir / "input.txt") << c.text;
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                          Quoted(COMMANDO_EXE) + " --content " + Quoted(kContent) + " --data-dir " +
                          Quoted(dir / "data") + " --replay " + Quoted(dir / "input.txt") + " > " +
                          Quoted(dir / "log.txt") + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(dir / "log.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.text << text;
    EXPECT_NE(text.find((dir / "input.txt").string() + c.message), std::string::npos) << text;
  }
  fs::remove_all(dir);
}

// Bright warm pixels in the lower right of the view, where the gun is held.
int FlashPixels(const Png& png) {
  int n = 0;
  for (int y = 360; y < 720; ++y) {
    for (int x = 640; x < 1280; ++x) {
      Rgb p = png.At(x, y);
      n += p.r > 235 && p.g > 190 && p.b < 200;
    }
  }
  return n;
}

TEST_F(WindowPlay, AShotFlashesAtTheMuzzleInItsFrame) {
  Prefs("pref set CutshotScene 1\n");
  std::string log = Play("GamePlay", R"(30 key Return
60 shot before
70 press Left
70 shot flash
72 release Left
100 shot after
105 quit
)");
  Png before = Shot("before"), flash = Shot("flash"), after = Shot("after");
  ASSERT_TRUE(before.loaded() && flash.loaded() && after.loaded()) << log;
  EXPECT_LT(FlashPixels(before), 50) << "no flash before the shot";
  EXPECT_GT(FlashPixels(flash), 300) << "the muzzle flash in the shot's frame";
  EXPECT_LT(FlashPixels(after), 50) << "the flash is gone half a second later";
}

TEST_F(WindowPlay, TheSniperScopeFramesTheZoomedViewInItsLens) {
  Prefs("pref set SelectedVehicle 5\npref set CutshotScene 1\n");
  std::string log = Play("GamePlay", "40 key Return\n50 press Right\n80 shot zoom\n82 release Right\n85 quit\n");
  Png zoom = Shot("zoom");
  ASSERT_TRUE(zoom.loaded()) << log;
  EXPECT_TRUE(Near(zoom, 200, 360, {0, 0, 0}, 10)) << "the scope's body left of the lens";
  EXPECT_TRUE(Near(zoom, 1080, 200, {0, 0, 0}, 10)) << "and right of it";
  Rgb inside = zoom.At(560, 300);
  EXPECT_GT(inside.r + inside.g + inside.b, 200) << "the level through the lens";
}

// A session played in the window and recorded there replays headless to the same end:
// the activity level behind its wall, walked round by the keys alone, won at the beacon.
TEST_F(WindowPlay, ASessionRecordedInTheWindowReplaysHeadlessToTheSameEnd) {
  const fs::path file = dir_ / "session.rec";
  std::string log = Play("", "0 keydown A\n55 keyup A\n55 keydown W\n285 keyup W\n285 keydown D\n360 keyup D\n420 quit\n",
                         "1280x720", " --seed 4 --mission Activity:3 --record " + Quoted(file));
  ASSERT_NE(log.find("421 frames, won at"), std::string::npos) << log;
  std::string command = Quoted(COMMANDO_SIM_EXE) + " --content " + Quoted(kContent) + " replay " + Quoted(file) + " > " +
                        Quoted(dir_ / "replay.txt") + " 2>&1";
  int status = std::system(command.c_str());
  std::ifstream replayed(dir_ / "replay.txt");
  std::string text((std::istreambuf_iterator<char>(replayed)), std::istreambuf_iterator<char>());
  EXPECT_EQ(status, 0) << command << "\n" << text;
  EXPECT_NE(text.find("the same as recorded: won at"), std::string::npos) << text;
}

}  // namespace
