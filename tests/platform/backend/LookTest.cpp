#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/platform/backend/GameFrames.h"

namespace {

namespace fs = std::filesystem;
using namespace commando_test;

double Luma(Rgb p) { return 0.3 * p.r + 0.59 * p.g + 0.11 * p.b; }

// Pixels of a box (x0, y0 to x1, y1) darker in `a` than in `b` by more than `by`.
int DarkerIn(const Png& a, const Png& b, int x0, int y0, int x1, int y1, double by) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += Luma(a.At(x, y)) < Luma(b.At(x, y)) - by;
  }
  return n;
}

// Pixels of a box that differ from their neighbour three columns left by more than
// `by`: 0 on a smooth sky, many where rain streaks or snowflakes cross it.
int Speckles(const Png& png, int x0, int y0, int x1, int y1, double by = 18) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0 + 3; x < x1; ++x) n += std::abs(Luma(png.At(x, y)) - Luma(png.At(x - 3, y))) > by;
  }
  return n;
}

// A soldier on textured ground under the sun, the camera looking down at his feet.
constexpr const char* kYard = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 2.5, -3], "rotation": [30, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 60, "clearColor": [0.5, 0.6, 0.7, 1]}]},
  {"name": "Sun", "rotation": [45, -35, 0], "components": [{"type": "Light"}]},
  {"name": "Ground", "scale": [4, 1, 4], "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": "Ground"}]},
  {"template": "templates/soldier.json", "name": "Soldier", "position": [0, 0, 1.3], "rotation": [0, 180, 0]}]})";

// Frames of the game (1-based) in the replays below: the mission loads on the first
// click, and the objective panel's OK closes it.
constexpr int kPicked = 3, kPanelClosed = 40;

class Look : public Screenshot {
 protected:
  Png ShootYard(bool shadows) {
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "settings.toml") << "[display]\nshadows = " << (shadows ? "true" : "false") << "\n";
    fs::path content = dir_ / (shadows ? "on" : "off");
    Png png = Shoot(ContentWith(content, "Yard", kYard), "Yard", 3);
    return png;
  }
  // The mission in `mode` (as the mode screen numbers them: 1 Day, 2 Night, 5 Airstrike,
  // 6 snow), its first level, the opening scene already seen; `replay` goes on after the
  // pick. The shot is of frame `frames`.
  Png ShootMission(int mode, int frames, const std::string& replay = "") {
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "seen.scn") << "pref set CutshotScene 1\n";
    std::string seen = "env ASAN_OPTIONS=detect_leaks=0 " + Quoted(COMMANDO_SIM_EXE) + " --content " +
                       Quoted(kContent) + " --data-dir " + Quoted(dir_ / "data") + " run " + Quoted(dir_ / "seen.scn") +
                       " > /dev/null";
    EXPECT_EQ(std::system(seen.c_str()), 0) << seen;
    // A screen-wide button picks the mode as the mode screen does, and so opens the mission.
    std::string pick = R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
       "children": [{"name": "Go", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
         {"type": "Image", "color": [0, 0, 0, 1]},
         {"type": "Button", "onClick": [{"target": "Picker", "operation": "SelectMode.OnClickModeButton",
                                         "argument": )" + std::to_string(mode) + R"(}]}]}]},
      {"name": "Picker", "components": [{"type": "SelectMode"}]}]})";
    fs::path content = ContentWith(dir_ / "mode", "Pick", pick);
    return Shoot(content, "Pick", frames, "1280x720", std::to_string(kPicked) + " click 640 360\n" + replay);
  }
};

// The soldier's shadow darkens the ground round his feet with shadows on, and nothing
// else of the ground (no acne); with the setting off the same ground is lit.
TEST_F(Look, ASoldierCastsAShadowThatTheSettingTurnsOff) {
  Png on = ShootYard(true);
  Png off = ShootYard(false);
  ASSERT_TRUE(on.loaded() && off.loaded());
  EXPECT_GT(Spread(off, 200, 600, 30), 4) << "the ground's texture";
  int shadow = DarkerIn(on, off, 340, 260, 940, 700, 20);
  EXPECT_GT(shadow, 1500) << "the soldier's shadow round his feet";
  // Far from him, shadows on or off, the ground is the same.
  EXPECT_LT(DarkerIn(on, off, 20, 500, 220, 700, 20), 20) << "acne on lit ground";
  EXPECT_LT(DarkerIn(on, off, 1060, 500, 1260, 700, 20), 20) << "acne on lit ground";
  EXPECT_LT(DarkerIn(off, on, 0, 0, 1280, 720, 20), 200) << "shadows off darkens nothing shadows on lit";
}

// Two crates, far apart, fall from high up onto the ground under the sun. Each shadow
// moves with its crate: the ground its first shadow fell on is lit once it has landed,
// nothing left behind, though the map is drawn again round each apart.
TEST_F(Look, AShadowMovesWithWhatCastsIt) {
  fs::path content = ContentWith(dir_, "Fall", R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "position": [0, 5, -8], "rotation": [25, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 60, "clearColor": [0.5, 0.6, 0.7, 1]}]},
    {"name": "Sun", "rotation": [50, -35, 0], "components": [{"type": "Light"}]},
    {"name": "Ground", "scale": [4, 1, 4], "components": [
      {"type": "MeshRenderer", "mesh": "Plane", "material": "Ground"}, {"type": "BoxCollider", "size": [10, 0.1, 10]}]},
    {"name": "Crate", "position": [0, 6, 2], "components": [
      {"type": "MeshRenderer", "material": "Metal"}, {"type": "BoxCollider"}, {"type": "Rigidbody"}]},
    {"name": "Far Crate", "position": [7, 6, 8], "components": [
      {"type": "MeshRenderer", "material": "Metal"}, {"type": "BoxCollider"}, {"type": "Rigidbody"}]}]})");
  Png landed = Shoot(content, "Fall", 90, "1280x720", "1 shot " + (dir_ / "falling.png").string() + "\n");
  Png falling(dir_ / "falling.png");
  ASSERT_TRUE(landed.loaded() && falling.loaded());
  // Left of each crate's landing place, where its first shadow lay.
  EXPECT_GT(DarkerIn(falling, landed, 440, 270, 580, 330, 25), 300) << "the first shadow, gone once it landed";
  EXPECT_LT(DarkerIn(landed, falling, 440, 270, 580, 330, 25), 30) << "and not left behind";
  EXPECT_GT(DarkerIn(falling, landed, 720, 226, 800, 250, 25), 150) << "the far crate's first shadow, gone";
  EXPECT_LT(DarkerIn(landed, falling, 720, 226, 800, 250, 25), 15) << "and not left behind";
}

// A crate (a primitive) and a barrel (a model) above the ground under the sun: marked
// not to cast shadows, neither darkens the ground, shadows on or off; marked to, both do.
TEST_F(Look, WhatCastsNoShadowStaysOutOfTheShadowMap) {
  auto shoot = [&](const char* name, bool casts, bool shadows) {
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "settings.toml") << "[display]\nshadows = " << (shadows ? "true" : "false") << "\n";
    std::string c = casts ? "true" : "false";
    return Shoot(ContentWith(dir_ / name, "Hover", R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "position": [0, 6, -6], "rotation": [40, 0, 0],
       "components": [{"type": "Camera", "fieldOfView": 60, "clearColor": [0.5, 0.6, 0.7, 1]}]},
      {"name": "Sun", "rotation": [60, -30, 0], "components": [{"type": "Light"}]},
      {"name": "Ground", "scale": [4, 1, 4], "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": "Ground"}]},
      {"name": "Crate", "position": [-1.5, 1.5, 1], "scale": [1.2, 1.2, 1.2],
       "components": [{"type": "MeshRenderer", "material": "Metal", "castShadows": )" + c + R"(}]},
      {"name": "Barrel", "position": [1.5, 1, 1], "scale": [1.5, 1.5, 1.5],
       "components": [{"type": "ModelRenderer", "model": "models/explosive_barrel.glb", "castShadows": )" + c + R"(}]}]})"),
                 "Hover", 3);
  };
  Png quiet = shoot("quiet", false, true);
  Png off = shoot("off", false, false);
  Png casting = shoot("casting", true, true);
  ASSERT_TRUE(quiet.loaded() && off.loaded() && casting.loaded());
  EXPECT_LT(DarkerIn(quiet, off, 0, 0, 1280, 720, 20), 100) << "a shadow from what casts none";
  EXPECT_GT(DarkerIn(casting, quiet, 0, 0, 640, 720, 20), 1000) << "the crate's shadow, once it casts";
  EXPECT_GT(DarkerIn(casting, quiet, 640, 0, 1280, 720, 20), 1000) << "the barrel's shadow, once it casts";
}

// Two cameras in one place: the one beneath has a red crate filling its view, the one on
// top (the bullet camera's depth) looks up at the open sky. The sky shows, not the crate.
TEST_F(Look, TheCameraOnTopShowsItsOwnSkyNotTheViewBeneathIt) {
  Png png = Shoot(ContentWith(dir_, "Two", R"({
    "statics": {"RenderSettings": {"skybox": "SkyDay", "fog": false}},
    "objects": [
    {"name": "Eye", "tag": "MainCamera", "position": [0, 2, 0],
     "components": [{"type": "Camera", "fieldOfView": 60, "clearColor": [0, 0, 0, 1]}]},
    {"name": "Crate", "position": [0, 2, 1.5], "scale": [1.2, 1.2, 0.3],
     "components": [{"type": "MeshRenderer", "color": [1, 0, 0, 1]}]},
    {"name": "Above", "position": [0, 2, 0], "rotation": [-70, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 60, "depth": 10, "clearColor": [0, 0, 0, 1]}]}]})"),
                  "Two", 3);
  ASSERT_TRUE(png.loaded());
  for (auto [x, y] : {std::pair{640, 360}, {560, 300}, {720, 420}}) {
    Rgb p = png.At(x, y);
    EXPECT_GT(p.b, p.r + 20) << "sky at " << x << "," << y << ", found " << int(p.r) << "," << int(p.g) << ","
                             << int(p.b);
  }
}

// A sun 20 degrees above the horizon straight ahead shows as a bright disc in the sky,
// and the sky beside it keeps its own colour.
TEST_F(Look, TheSkyShowsTheSunWhereItsLightComesFrom) {
  Png png = Shoot(ContentWith(dir_, "Sunrise", R"({
    "statics": {"RenderSettings": {"skybox": "SkyDay", "fog": false}},
    "objects": [
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}]},
    {"name": "Sun", "rotation": [20, 180, 0], "components": [{"type": "Light"}]}]})"),
                  "Sunrise", 3);
  ASSERT_TRUE(png.loaded());
  // tan(20) / tan(30) of the half height above the middle.
  Rgb sun = png.At(640, 133), beside = png.At(840, 133);
  EXPECT_GT(sun.r, 240) << "the disc";
  EXPECT_GT(Luma(sun), Luma(beside) + 30) << "the sky beside it, found " << int(beside.r) << "," << int(beside.g)
                                          << "," << int(beside.b);
  EXPECT_GT(beside.b, beside.r) << "blue sky";
}

// A bullet mark laid exactly on a concrete wall, as close as the wall itself: its dark
// core shows whole (no flicker of the wall through it) and the wall round it is untouched.
TEST_F(Look, ABulletMarkLiesOnTheWallWithoutFightingIt) {
  fs::path content = ContentWith(dir_, "Wall", R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "position": [0.3, 0.2, 3.5], "rotation": [8, -12, 0],
     "components": [{"type": "Camera", "fieldOfView": 60, "clearColor": [0, 0, 0, 1]}]},
    {"name": "Sun", "rotation": [40, 20, 0], "components": [{"type": "Light"}]},
    {"name": "Wall", "position": [0, 0, 5], "scale": [4, 4, 0.2],
     "components": [{"type": "MeshRenderer", "material": "Concrete"}]},
    {"template": "templates/bullet_mark.json", "name": "Mark", "position": [0, 0, 4.9], "rotation": [-90, 0, 0]}]})");
  Png png = Shoot(content, "Wall", 3);
  ASSERT_TRUE(png.loaded());
  // Where the wall's face point (0, 0, 4.9) lands, found as the darkest pixel near the middle.
  int cx = 0, cy = 0;
  double darkest = 255;
  for (int y = 200; y < 520; ++y) {
    for (int x = 400; x < 880; ++x) {
      if (Luma(png.At(x, y)) < darkest) darkest = Luma(png.At(x, y)), cx = x, cy = y;
    }
  }
  ASSERT_LT(darkest, 50) << "a dark mark on the wall";
  int lit = 0;
  for (int y = cy - 6; y <= cy + 6; ++y) {
    for (int x = cx - 6; x <= cx + 6; ++x) lit += Luma(png.At(x, y)) > 90;
  }
  EXPECT_EQ(lit, 0) << "wall showing through the mark's core at " << cx << ", " << cy;
  EXPECT_GT(Luma(png.At(cx + 160, cy)), 100) << "the wall beside it";
}

struct ModeCase {
  const char* name;
  int mode;
  bool rain, snow;
};

// The first level of each mode as the player first sees it: its ground textured (not a
// flat colour), rain across the night sky, snow across the snow level's, and neither
// by day.
TEST_F(Look, EachModeShowsItsTexturedLevelAndItsWeather) {
  for (ModeCase c : {ModeCase{"Day", 1, false, false}, ModeCase{"Night", 2, true, false},
                     ModeCase{"Airstrike", 5, false, false}, ModeCase{"snow", 6, false, true}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Png png = ShootMission(c.mode, 70, std::to_string(kPanelClosed) + " click 640 660\n");
    ASSERT_TRUE(png.loaded());
    if (!c.snow) {
      EXPECT_GT(Spread(png, 300, 560, 40), 4) << "the ground's texture";
    }
    // The sky between the HUD's top row and the watchtowers' roofs.
    int speckles = Speckles(png, 120, 130, 1080, 240);
    if (c.rain || c.snow) {
      EXPECT_GT(speckles, 150) << (c.rain ? "rain" : "snow");
    } else {
      EXPECT_LT(speckles, 40) << "a clear sky";
    }
  }
}

// The frame after the player fires shows the muzzle's flash by the gun, bright and
// warm, where the frame before showed the level.
TEST_F(Look, TheFrameAfterAShotShowsTheMuzzleFlash) {
  const int fire = 60;
  std::string replay = std::to_string(kPanelClosed) + " click 640 660\n" + std::to_string(fire - 1) + " shot " +
                       (dir_ / "before.png").string() + "\n" +
                       std::to_string(fire) + " click 640 360\n";
  // --frames counts from 1, the replay from 0: this is the frame after the shot's.
  Png after = ShootMission(1, fire + 2, replay);
  Png before(dir_ / "before.png");
  ASSERT_TRUE(after.loaded() && before.loaded());
  int flash = 0;
  for (int y = 440; y < 640; ++y) {
    for (int x = 700; x < 960; ++x) {
      Rgb p = after.At(x, y);
      flash += p.r > 220 && p.g > 180 && Luma(p) > Luma(before.At(x, y)) + 30;
    }
  }
  EXPECT_GT(flash, 300) << "bright warm pixels at the muzzle";
}

// The gun panel over the level, opened with its key: the chosen gun's card green, the
// others grey, Back in the action colour, the level dimmed but still textured behind.
TEST_F(Look, TheGunPanelShowsItsCardsOverTheDimmedLevel) {
  Png png = ShootMission(1, 80, std::to_string(kPanelClosed) + " click 640 660\n60 key B\n");
  ASSERT_TRUE(png.loaded());
  EXPECT_TRUE(Near(png, 130, 200, {58, 166, 77}, 30)) << "the chosen gun's card";
  EXPECT_TRUE(Near(png, 350, 200, {61, 63, 71}, 20)) << "another gun's card";
  EXPECT_TRUE(Near(png, 560, 638, {230, 140, 31}, 30)) << "Back";
  EXPECT_GT(Spread(png, 300, 580, 30), 1.5) << "the level behind, textured";
  EXPECT_LT(Luma(png.At(300, 580)), 90) << "and dimmed";
}

// The garage turntable under its light: the gun's shadow lies across the turntable's
// top as a dark band between lit rims.
TEST_F(Look, TheGarageTurntableShowsTheGunsShadow) {
  Png png = Shoot(kContent, "4", 20);
  ASSERT_TRUE(png.loaded());
  double darkest = 255;
  for (int y = 390; y < 445; ++y) darkest = std::min(darkest, Luma(png.At(560, y)));
  EXPECT_LT(darkest, Luma(png.At(560, 455)) - 25) << "the shadow's band at column 560";
}

}  // namespace
