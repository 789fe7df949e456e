/*
 * Builds the scene file of a whole mission in memory as JSON and writes it out for tests to load.
 * Small helpers produce objects, panels, labels and sounds; MakeContainer lays out the levels and
 * spawn points of one mode, and MissionSceneFile joins them with the canvas, cutscenes and audio.
 * The GamePlay component at the end refers to these objects by slash-separated paths, so a name in
 * the tree and its path in the wiring must be changed together. WriteMissionBuild saves the result
 * behind a row of empty screens and returns the build list.
 */
#include "MissionScene.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace missiontest {
namespace {

using nlohmann::json;
using Mode = game::GameConstantsLocal::Mode;

// Empty lists are left out of the file. A bare {} passed for components or children is a null
// json, which also counts as empty, so it means the same as json::array().
json Object(std::string name, json components = json::array(), json children = json::array(), bool active = true) {
  json o = {{"name", std::move(name)}, {"active", active}};
  if (!components.empty()) o["components"] = std::move(components);
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}

json Panel(std::string name, json children = json::array()) { return Object(std::move(name), {}, std::move(children), false); }
json Label(std::string name) { return Object(std::move(name), {{{"type", "Text"}}}); }
// The label and the typer share one object because the typer looks for its Text there.
json Typer(std::string name) {
  return Object(std::move(name), {{{"type", "Text"}}, {{"type", "TextTyper"}, {"typeClip", "typing"}}});
}
json Picture(std::string name, bool active = true) {
  return Object(std::move(name), {{{"type", "Image"}}}, json::array(), active);
}
json Sound(std::string name, const char* clip) {
  return Object(std::move(name), {{{"type", "AudioSource"}, {"playOnAwake", false}, {"clip", clip}}});
}
json At(json o, float x, float y, float z) {
  o["position"] = {x, y, z};
  return o;
}

// Placed 30 m up and 200 m ahead. The blast does 0 damage, so blowing one up does not hurt what is
// near it.
json Helicopter(std::string name, float x) {
  return At(Object(std::move(name), {{{"type", "BoxCollider"}, {"size", {4, 2, 8}}},
                                     {{"type", "ExplosiveProp"}, {"isHelicopter", true}, {"hitPoints", 50},
                                      {"damageDelay", 0.1}, {"blastRadius", 0.5}, {"blastDamage", 0}}}),
            x, 30, 200);
}

// The enemies of the level being played, far ahead of its spawn point.
json Enemies(const MissionLayout& layout, float spawnX) {
  json out = json::array();
  // Soldiers come first and victims after them under one running number: 3 soldiers and 2 victims
  // give Soldier0 to Soldier2, then Victim3 and Victim4.
  for (int i = 0; i < layout.soldiers + layout.victims; ++i) {
    bool victim = i >= layout.soldiers;
    json soldier = {{"template", victim ? "templates/victim.json" : "templates/soldier.json"},
                    {"name", (victim ? "Victim" : "Soldier") + std::to_string(i)}};
    // Rows of eight, 3 m apart: i = 0 stands at -10 and i = 7 at 11 from the spawn point's x, and
    // i = 8 starts the next row, at 123 for a distance of 120.
    float across = static_cast<float>(i % 8) * 3 - 10;
    float along = layout.enemyDistance + static_cast<float>(i / 8) * 3;
    soldier["position"] = {spawnX + across, 0, along};
    soldier["rotation"] = {0, 180, 0};
    out.push_back(std::move(soldier));
  }
  return out;
}

// A mode's level objects and spawn points: Level1..LevelN and Spawn1..SpawnN.
struct Container {
  json levels = json::array();
  json spawns = json::array();
};

// Each pass adds one spawn point and one level, so the same index in both lists means the same
// level. Levels start inactive, and only level `levelNo` of the played mode gets contents; a
// number outside 1 to `count` leaves them all empty.
Container MakeContainer(const MissionLayout& layout, int count, bool played, int levelNo, bool airstrike) {
  Container c;
  for (int n = 1; n <= count; ++n) {
    // Spawn points are 2 m apart, level 3 at x = 6, and the enemies are shifted by the same x so
    // that they stand ahead of their own spawn point.
    float x = static_cast<float>(n) * 2;
    c.spawns.push_back(At(Object("Spawn" + std::to_string(n)), x, 0, 0));
    json level = Object("Level" + std::to_string(n), {}, {}, false);
    if (played && n == levelNo) {
      if (airstrike) {
        // The order of the two children matters: Ground is child 0 and the inactive panel of late
        // gunships is child 1, present even with no gunships in it. In level 3 the gunships stand
        // at x = 6, 16, 26 and so on.
        json late = json::array();
        for (int h = 0; h < layout.lateHelicopters; ++h) late.push_back(Helicopter("Gunship" + std::to_string(h), x + h * 10.0f));
        level["children"] = {Object("Ground", {}, Enemies(layout, x)), Panel("LateHelicopters", late)};
      } else {
        level["children"] = Enemies(layout, x);
      }
    }
    c.levels.push_back(std::move(level));
  }
  return c;
}

// Numbers start at 1 like the names from MakeContainer: prefix Levels/Night/, stem Level and count
// 40 run from Levels/Night/Level1 to Levels/Night/Level40.
json Paths(const std::string& prefix, const std::string& stem, int count) {
  json out = json::array();
  for (int n = 1; n <= count; ++n) out.push_back(prefix + stem + std::to_string(n));
  return out;
}

// The four guns come first, so child i is Gun i; Back and Title follow as children 4 and 5.
json GunButtons() {
  json guns = json::array();
  for (int i = 0; i < 4; ++i) {
    guns.push_back(Object("Gun" + std::to_string(i), {{{"type", "Button"}}},
                          {Object("Face"), Object("Lock"), Object("Marker", {}, {}, false)}));
  }
  guns.push_back(Object("Back", {{{"type", "Button"}}}));
  guns.push_back(Label("Title"));
  return guns;
}

}  // namespace

json MissionSceneFile(const MissionLayout& layout, Mode mode, int levelNo) {
  // Both modes play the levels of the ChiefRescue container, so either one fills it.
  const bool chief = mode == Mode::ChiefRescue || mode == Mode::CommandoNight;
  // At most one container is filled, since a mode matches no more than one of the five conditions.
  // Story has 10 levels, so level 11 there gets no enemies.
  Container day = MakeContainer(layout, 20, mode == Mode::Day, levelNo, false);
  Container night = MakeContainer(layout, 40, mode == Mode::Night, levelNo, false);
  Container rescue = MakeContainer(layout, 20, chief, levelNo, false);
  Container airstrike = MakeContainer(layout, 20, mode == Mode::Airstrike, levelNo, true);
  Container story = MakeContainer(layout, 10, mode == Mode::StoryMode, levelNo, false);

  json objects = json::array();
  // The box is 1 m thick with its centre at -0.5, which puts its top at y = 0, the height of the
  // spawn points and soldiers.
  objects.push_back(At(Object("Ground", {{{"type", "BoxCollider"}, {"size", {600, 1, 600}}}}), 0, -0.5f, 0));
  json player = {{"template", "templates/player.json"}, {"name", "Player"}, {"active", false}, {"position", {0, 0, -50}}};
  objects.push_back(player);
  objects.push_back(Object("Levels", {}, {Object("Day", {}, day.levels), Object("Night", {}, night.levels),
                                          Object("ChiefRescue", {}, rescue.levels),
                                          Object("Airstrike", {}, airstrike.levels), Object("Story", {}, story.levels)}));
  objects.push_back(Object("Spawns", {}, {Object("Day", {}, day.spawns), Object("Night", {}, night.spawns),
                                          Object("ChiefRescue", {}, rescue.spawns),
                                          Object("Airstrike", {}, airstrike.spawns), Object("Story", {}, story.spawns)}));
  // The layout is filled by position: 0 soldiers, 1 victim, 0 gunships, 140 m, so reordering the
  // struct's fields would change it. The victim stands at x = -10, z = 140. Level12 starts active
  // because the wiring names it as an object to disable; the other two start inactive.
  objects.push_back(Object("Extras", {}, {Object("Level12"), Panel("Level19", Enemies({0, 1, 0, 140}, 0)), Panel("Level20")}));
  objects.push_back(Panel("Templates", json::array({Helicopter("Gunship", 0)})));
  json pond = {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 2, 4}}}, {{"type", "WaterZone"}}};
  objects.push_back(Object("Water", {}, {At(Object("Pond1", pond), 60, 0, 0), At(Object("Pond2", pond), 70, 0, 0),
                                         At(Object("Pond3", pond), 80, 0, 0)}));
  objects.push_back(At(Object("Ladder", {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "Ladder"}}}), -60, 1, 0));
  objects.push_back(Object("Environment", {}, {Object("Trees"), Object("Rocks"), Object("Hills")}));
  objects.push_back(Object("RigCamera"));
  objects.push_back(Panel("Rain"));
  // json::array is spelled out for a single child because braces around one json value may be read
  // as a copy of it, giving an object where a list is needed.
  objects.push_back(Object("IndicatorRoot", {}, json::array({Object("Helper")})));
  // Each cutscene is a panel, so it starts inactive. The texts inside are typers, which the wiring
  // below reaches by path.
  objects.push_back(Object("Cutscene", {},
                           {Panel("Level1", {Object("Running"), Object("Shooting"), Typer("StoryText"),
                                             At(Object("Barrel", {{{"type", "ExplosiveProp"}, {"hitPoints", 20},
                                                                   {"blastRadius", 0.5}, {"blastDamage", 0}}}),
                                                -80, 0, 0)}),
                            Panel("Level11", {Typer("Text1"), Typer("Text2")}), Panel("Level16", json::array({Typer("Text")})),
                            Panel("Level10End", {Typer("StoryTextEnd"), Panel("Fade"), Object("MovingCamera"),
                                                 Panel("StaticCamera"), Object("ShootingEnd")}),
                            Panel("Level15End", {Typer("Text1"), Typer("Text2")}), Panel("Level20End", json::array({Typer("Text")}))}));
  // These names equal the GamePlay field names letter for letter, baseUndetAttackSound included:
  // the loop near the end uses one string both as the field and as the last part of the path.
  objects.push_back(Object("Audio", {}, {
      Sound("buttonClickSoundGP", "uiClick"), Sound("newStoryVoiceSound", "storyVoice11"),
      Sound("newStoryVoiceSound16to20", "storyVoice16"), Sound("newStoryVoiceSoundEnd", "storyVoiceEnd15"),
      Sound("newStoryVoiceSoundEnd16to20", "storyVoiceEnd20"), Sound("objectiveSound", "objectiveBriefing"),
      Sound("trainHornSound", "trainHorn"), Sound("forestSound", "forestDay"),
      Sound("baseUndetAttackSound", "baseUnderAttack"), Sound("missionCompleteSound", "missionComplete"),
      Sound("MissionFailedSound", "missionFailed"), Sound("scrollSound", "reviveScroll"),
      Sound("radioChatterSound", "radioChatter")}));

  json images = json::array();
  for (int n = 1; n <= 7; ++n) images.push_back(Panel("Target" + std::to_string(n)));
  // Hud and Controls start active and the panels inactive. The knife button's targetGraphic is a
  // path from the scene root to its own object.
  objects.push_back(Object("Canvas", {{{"type", "Canvas"}}}, {
      Object("Hud", {}, {Label("TimeText"), Label("killsText"), Label("heliDestroyText"), Picture("playerHealthBar"),
                         Panel("countBox"), Object("Indicator", {}, json::array({Picture("Arrow")})), Object("Targets", {}, images)}),
      Object("Controls", {}, {Object("Knife", {{{"type", "Image"}}, {{"type", "Button"}, {"targetGraphic", "Canvas/Controls/Knife"}}}),
                              Object("ChangeGun")}),
      Panel("pausePanel", json::array({Label("missionStatementPaused")})),
      Panel("objectivePanel", {Label("missionNo"), Typer("Objective")}),
      Panel("levelClearedPanel", {Label("cashEarnStatement"), Object("nextButton")}),
      Panel("levelFailedPanel"),
      Panel("selectGunPanel", json::array({Object("Guns", {}, GunButtons())})),
      Panel("revivePanel", {Label("reviveStatement"), Panel("reviveTimeAnim"), Panel("reviveLifeAnim"),
                            Object("reviveBTN", {{{"type", "ReviveAnimationCalling"}}})}),
      Panel("objectiveNotFollowed"), Panel("ratePanel"),
      Panel("modeUnlock", {Label("modeUnlockStatement"), Object("Night"), Object("CommandoRescue"),
                           Object("CommandoNight"), Object("Airstrike")}),
      Panel("loadingPanel", json::array({Picture("loadingBar")}))}));

  // Text values with slashes are paths through the objects above. Those without are root objects,
  // such as Player and Rain, or names with no object in this scene, such as DaySky and knife.
  // Lists keep their order, so entry 0 of levelManagerNightMode is level 1.
  json wiring = {
      {"type", "GamePlay"},
      {"fpsPlayer", "Player"}, {"playerWeapons", "Player/Lean/Main Camera/Weapons"}, {"player", "Player"},
      {"forestDay", "forestDay"}, {"forestNight", "forestNight"}, {"nightModeCutScene", "nightModeCutScene"},
      {"UiCanvas", "Canvas"},
      {"pausePanel", "Canvas/pausePanel"}, {"changeGunButton", "Canvas/Controls/ChangeGun"},
      {"objectivePanel", "Canvas/objectivePanel"}, {"levelClearedPanel", "Canvas/levelClearedPanel"},
      {"levelFailedPanel", "Canvas/levelFailedPanel"}, {"selectGunPanel", "Canvas/selectGunPanel"},
      {"revivePanel", "Canvas/revivePanel"}, {"reviveTimeAnim", "Canvas/revivePanel/reviveTimeAnim"},
      {"reviveLifeAnim", "Canvas/revivePanel/reviveLifeAnim"}, {"objectiveNotFollowed", "Canvas/objectiveNotFollowed"},
      {"ratePanel", "Canvas/ratePanel"}, {"nextButton", "Canvas/levelClearedPanel/nextButton"},
      {"reviveBTN", "Canvas/revivePanel/reviveBTN"},
      {"disableObjectLevel12", "Extras/Level12"}, {"enableObjectLevel19", "Extras/Level19"},
      {"enableObjectLevel20", "Extras/Level20"}, {"rainObject", "Rain"},
      {"playerHealthBar", "Canvas/Hud/playerHealthBar"},
      {"TimeText", "Canvas/Hud/TimeText"}, {"missionNo", "Canvas/objectivePanel/missionNo"},
      {"missionStatementPaused", "Canvas/pausePanel/missionStatementPaused"},
      {"cashEarnStatement", "Canvas/levelClearedPanel/cashEarnStatement"},
      {"reviveStatement", "Canvas/revivePanel/reviveStatement"}, {"killsText", "Canvas/Hud/killsText"},
      {"modeUnlockStatement", "Canvas/modeUnlock/modeUnlockStatement"}, {"heliDestroyText", "Canvas/Hud/heliDestroyText"},
      {"gunsName", {"Pistol", "Rifle", "Shotgun", "Carbine", "Machine Gun", "Sniper", "Marksman", "Longshot", "Hunter", "Ranger"}},
      {"newEnemiesImages", Paths("Canvas/Hud/Targets/", "Target", 7)},
      {"missionStatementTyper", "Canvas/objectivePanel/Objective"},
      {"revivePrice", 500},
      {"knifeBTN", "Canvas/Controls/Knife"}, {"knifeSprite", "knife"}, {"gunSprite", "gun"},
      {"levelManager", "Levels/Day"}, {"LevelManagerStory", "Levels/Story"}, {"positionManager", "Spawns/Day"},
      {"levelManagerChiefRescueMode", "Levels/ChiefRescue"}, {"positionManagerChiefRescueMode", "Spawns/ChiefRescue"},
      {"positionManagerStoryMode", "Spawns/Story"},
      {"indicatorRotate", "Canvas/Hud/Indicator"}, {"indicatorImage", "Canvas/Hud/Indicator/Arrow"},
      {"indicatorHelperRoot", "IndicatorRoot"}, {"indicatorHelper", "IndicatorRoot/Helper"},
      {"modeUnlock", "Canvas/modeUnlock"}, {"modeUnlockNightModeBTN", "Canvas/modeUnlock/Night"},
      {"modeUnlockCommandoRescueModeBTN", "Canvas/modeUnlock/CommandoRescue"},
      {"modeUnlockCommandoNightModeBTN", "Canvas/modeUnlock/CommandoNight"},
      {"modeUnlockAirstrikeModeBTN", "Canvas/modeUnlock/Airstrike"},
      {"cutSceneObject", "Cutscene/Level1"}, {"runningSoldiers", "Cutscene/Level1/Running"},
      {"shootingSoldiers", "Cutscene/Level1/Shooting"}, {"storyText", "Cutscene/Level1/StoryText"},
      {"cutSceneObjectEnd", "Cutscene/Level10End"}, {"fadePanel", "Cutscene/Level10End/Fade"},
      {"movingCamera", "Cutscene/Level10End/MovingCamera"}, {"staticCamera", "Cutscene/Level10End/StaticCamera"},
      {"shootingSoldiersEnd", "Cutscene/Level10End/ShootingEnd"}, {"storyTextEnd", "Cutscene/Level10End/StoryTextEnd"},
      {"disableObjects", {"Canvas/Hud", "Canvas/Controls"}},
      {"newStoryCutSceneObjectStart", "Cutscene/Level11"}, {"newStoryCutSceneStoryText1", "Cutscene/Level11/Text1"},
      {"newStoryCutSceneStoryText2", "Cutscene/Level11/Text2"}, {"newStoryCutSceneObjectEnd", "Cutscene/Level15End"},
      {"newStoryCutSceneEndStoryText1", "Cutscene/Level15End/Text1"},
      {"newStoryCutSceneEndStoryText2", "Cutscene/Level15End/Text2"},
      {"newStoryCutSceneObjectStart16to20", "Cutscene/Level16"},
      {"newStoryCutSceneStoryText16to20", "Cutscene/Level16/Text"},
      {"newStoryCutSceneObjectEnd16to20", "Cutscene/Level20End"},
      {"newStoryCutSceneEndStoryText16to20", "Cutscene/Level20End/Text"},
      {"levelManagerNightMode", Paths("Levels/Night/", "Level", 40)},
      {"positionManagerNightMode", Paths("Spawns/Night/", "Spawn", 40)},
      {"levelManagerAirstrikeMode", "Levels/Airstrike"}, {"positionManagerAirstrikeMode", "Spawns/Airstrike"},
      {"helicopters", {"Templates/Gunship"}}, {"countBox", "Canvas/Hud/countBox"},
      {"Snow", "Snow"}, {"daySkybox", "DaySky"}, {"nightSkybox", "NightSky"},
      {"loadingPanel", "Canvas/loadingPanel"}, {"loadingBar", "Canvas/loadingPanel/loadingBar"},
      {"Environment", {"Environment/Trees", "Environment/Rocks", "Environment/Hills"}}, {"rigCamera", "RigCamera"}};
  for (const char* source : {"buttonClickSoundGP", "newStoryVoiceSound", "newStoryVoiceSound16to20", "newStoryVoiceSoundEnd",
                             "newStoryVoiceSoundEnd16to20", "objectiveSound", "trainHornSound", "forestSound",
                             "baseUndetAttackSound", "missionCompleteSound", "MissionFailedSound", "scrollSound",
                             "radioChatterSound"}) {
    // scrollSound becomes Audio/scrollSound. The std::string is needed because two C strings
    // cannot be joined with +.
    wiring[source] = std::string("Audio/") + source;
  }
  objects.push_back(Object("GamePlay", json::array({wiring})));
  return {{"objects", objects}};
}

// Screens take indices 0 to 4, so the mission lands at kMissionScene = 5. `dir` must exist, as an
// ofstream creates files but no folders.
std::vector<engine::BuildEntry> WriteMissionBuild(const std::filesystem::path& dir, const MissionLayout& layout,
                                                  Mode mode, int levelNo) {
  std::vector<engine::BuildEntry> build;
  for (int i = 0; i < kMissionScene; ++i) {
    std::filesystem::path screen = dir / ("screen" + std::to_string(i) + ".json");
    // The temporary stream closes at the end of the statement, so the file is written out before
    // its path goes into the list.
    std::ofstream(screen) << R"({ "objects": [ { "name": "Screen" } ] })";
    build.push_back({"Screen" + std::to_string(i), screen.string()});
  }
  std::filesystem::path mission = dir / "mission.json";
  std::ofstream(mission) << MissionSceneFile(layout, mode, levelNo).dump(1);
  build.push_back({"Mission", mission.string()});
  return build;
}

}  // namespace missiontest
