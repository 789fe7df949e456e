#pragma once

#include <vector>

#include "game/autoplay/SeenThing.h"
#include "platform/math/Vec3.h"

namespace engine {
class Engine;
}

namespace kit {
class PlayerController;
}

namespace game {

// What the autoplay bot knows of the level: what it sees from the player's eye (inside
// the camera's view and with a clear line to it, as a player sees), and what it
// remembers of that. Soldiers out of view or behind walls stay where it last saw them.
class BotSenses {
 public:
  // Lines of sight past this are not looked along (the haze of the far plane).
  static constexpr float kSightRange = 400;

  void Update(engine::Engine& engine, const kit::PlayerController& player, double now);
  std::vector<SeenThing>& things() { return things_; }
  const std::vector<SeenThing>& things() const { return things_; }
  engine::Vec3 eye() const { return eye_; }
  engine::Vec3 forward() const { return forward_; }
  // Whether the point is inside the view with a clear line from the eye.
  bool Sees(engine::Engine& engine, engine::Vec3 point, const engine::SceneObject* besides) const;
  // Looked where a remembered thing was, with it not there: it is forgotten.
  void CheckRemembered(engine::Engine& engine, double now);

 private:
  struct Candidate {
    SeenThing::Kind kind;
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::SceneObject> head;
  };
  void ListCandidates(engine::Engine& engine);
  bool InView(engine::Vec3 point) const;
  SeenThing& Remember(const Candidate& c);

  std::vector<Candidate> candidates_;
  std::vector<SeenThing> things_;
  engine::Vec3 eye_;
  engine::Vec3 forward_;
  const engine::SceneObject* player_ = nullptr;
  float cosHalfView_ = 0.5f;
  double nextListing_ = -1;
  unsigned frame_ = 0;
};

}  // namespace game
