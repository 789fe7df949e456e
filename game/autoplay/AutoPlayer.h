#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "game/autoplay/BotControls.h"
#include "game/autoplay/BotSenses.h"
#include "platform/core/Object.h"
#include "platform/math/Vec3.h"

namespace engine {
class Engine;
class Input;
}  // namespace engine

namespace kit {
class CameraController;
class PlayerController;
class Weapon;
}  // namespace kit

namespace game {

class GameManager;
class GamePlay;

// Plays a mission as a sensible player would, through the player's controls only: it
// confirms the objective, scans from where the level puts it, fights what it sees
// (zoomed at heads, led by their pace, the sniper a shot at a time), reloads when
// empty or between fights, takes cover and crouches when hurt, walks the level's
// navigation grid to where it last saw soldiers or to places it has not looked from,
// and goes to a breach zone or a level's exit when the objective asks. In the second
// flow's activity levels it looks for the beacon and walks into it. It knows what a
// player knows: its eyes (BotSenses), the HUD and the objective's counts.
class AutoPlayer {
 public:
  struct Options {
    // Press Next on the level-cleared panel once it has been read, and Revive on the
    // revive panel (the window).
    bool pressNext = false;
    uint64_t seed = 1;
  };

  AutoPlayer(engine::Engine& engine, engine::Input& input, Options options);
  AutoPlayer(engine::Engine& engine, engine::Input& input) : AutoPlayer(engine, input, Options{}) {}

  // One frame of play: after the input's new frame, before the engine steps.
  void Frame();
  const BotSenses& senses() const { return senses_; }
  // It pressed a key this frame that may press a screen's button.
  bool pressedButtonKey() const { return controls_.pressedButtonKey(); }

 private:
  struct Cover {
    bool active = false;
    bool arrived = false;
    engine::Vec3 spot;
    double until = 0;
  };

  void Idle();
  // The gun for the fight ahead, from those the gun panel offers: a sniper's rifle for
  // soldiers far off, the quickest-killing other gun for near ones. Opens the panel
  // (its key) when another is wanted; -1 when the one in hand will do.
  int WantedGun(GamePlay& mission, float nearest) const;
  // On the open gun panel: the wanted gun's key, or back out.
  void PickGun(GamePlay& mission);
  void Play(GamePlay& mission, kit::PlayerController& player);
  SeenThing* ChooseTarget(const GamePlay& mission);
  void Fight(SeenThing& target, kit::PlayerController& player, kit::Weapon* weapon, float dt);
  // Hurt by nothing in view: turns to where the damage indicator points; false without one.
  bool FaceShooter(GamePlay& mission, kit::PlayerController& player, float dt);
  bool ThrowGrenadeAt(const SeenThing& target, kit::PlayerController& player, float dt);
  bool TakeCover(GamePlay& mission, kit::PlayerController& player, float dt);
  // A spot near `at` hidden from the threat, taken as cover; false if none.
  bool FindCover(engine::Vec3 at, engine::Vec3 threat);
  // A gunship seen a moment ago and still flying.
  const SeenThing* GunshipInView() const;
  void Explore(GamePlay& mission, kit::PlayerController& player, float dt);
  // Walks to places on the grid it has not looked from, looking about at each.
  void Wander(kit::PlayerController& player, float dt);
  // An activity level of the second flow: finds its beacon by sight and walks into it.
  void PlayActivity(GameManager& level);
  void Scan(const kit::CameraController& view, float dt);
  // Walks the grid towards the goal; false once it has arrived or no way leads there.
  bool WalkTo(engine::Vec3 goal, float arrive, bool run, kit::PlayerController& player, float dt);
  void StopWalking();
  // Turns the view towards the point at most `rate` degrees a second; the angle left.
  float AimAt(const kit::CameraController& view, engine::Vec3 point, float rate, float dt);
  bool CrosshairOn(const SeenThing& target, const kit::Weapon& weapon) const;
  enum class Stance { Stand, Crouch, Prone };
  // Presses crouch or prone until the body is in the stance.
  void SetStance(kit::PlayerController& player, Stance stance);
  engine::Vec3 ThreatFrom(const GamePlay& mission, engine::Vec3 at) const;

  engine::Engine& engine_;
  Options options_;
  BotControls controls_;
  BotSenses senses_;
  std::mt19937_64 random_;

  engine::ObjectId missionOf_;
  // What it knows and is doing in the mission it plays, from nothing at each start.
  struct State {
    double now = 0;
    double clearedSince = -1;
    double reviveSince = -1;
    bool revivePressed = false;
    // The fight.
    engine::SceneObject* target = nullptr;
    double targetSince = 0;
    double lastSighting = -100;
    double nextGrenade = 0;
    double nextGunLook = 0;
    int gunWanted = -1;
    // Health, as the HUD's bar shows it.
    float lastHitPoints = -1;
    double lastHurt = -100;
    Cover cover;
    // Walking.
    std::vector<engine::Vec3> path;
    size_t pathNext = 0;
    engine::Vec3 pathGoal;
    double repathAt = 0;
    engine::Vec3 stuckFrom;
    double stuckSince = 0;
    int stuckCount = 0;
    // Looking about.
    double scanLeft = 0;
    bool scannedAtStart = false;
    std::vector<engine::Vec3> places;
    std::vector<bool> visited;
    int goalPlace = -1;
  } s_;
};

}  // namespace game
