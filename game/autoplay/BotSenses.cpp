/*
 * Keeps the bot's record of what it has sighted, by testing scene objects against a cone around
 * the view direction and a physics line from the eye. Update refreshes the eye, relists the
 * candidates when the interval has run out, looks at some of them and writes the sightings into
 * things_; CheckRemembered then marks as lost what is no longer where it was last seen. Both judge
 * through Sees, which relies on the eye_, forward_, cosHalfView_ and player_ that Update stored.
 * Nothing here erases an entry of things_: entries are only flagged.
 */
#include "game/autoplay/BotSenses.h"

#include <algorithm>
#include <cmath>

#include "game/combat/DepartureTrigger.h"
#include "game/combat/SecurityBreachHadler.h"
#include "game/secondflow/ActivityGoal.h"
#include "kit/core/PhysicsLayers.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/HitLocationReceiver.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerController.h"
#include "kit/props/ExplosiveProp.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace game {
namespace {

using engine::Vec3;

// What is in the scene to be seen is listed again this often; what is seen, each frame
// for what was in sight, every third frame for the rest.
constexpr double kListingSeconds = 1.5;
constexpr unsigned kLookEvery = 3;
// A remembered place looked at from this near, with nothing there, is let go.
constexpr float kCheckRange = 30;
// Zones are walked into: seen from this near whatever the line.
constexpr float kZoneFeel = 6;
// A beacon's shaft of light stands this high over its middle.
constexpr float kBeaconLight = 6;
constexpr float kDegToRad = 0.0174532925f;

// Every layer but the player's two, so that the player's own body does not end the line.
const int kSightMask = ~engine::LayerMask::Of({kit::layers::kPlayer, kit::layers::kPlayerSecond});

}  // namespace

void BotSenses::ListCandidates(engine::Engine& engine) {
  candidates_.clear();
  for (kit::DamageReceiver* r : engine.FindObjectsOfType<kit::DamageReceiver>()) {
    Candidate c{r->victom ? SeenThing::Kind::Victim : SeenThing::Kind::Enemy, &r->gameObject(), nullptr};
    for (kit::HitLocationReceiver* part : r->gameObject().GetComponentsInChildren<kit::HitLocationReceiver>()) {
      // With several head parts the last one found is kept; with none, head stays null and Update
      // aims 1.5 above the feet.
      if (part->isHead) c.head = &part->gameObject();
    }
    candidates_.push_back(c);
  }
  for (kit::ExplosiveProp* p : engine.FindObjectsOfType<kit::ExplosiveProp>()) {
    if (p->isHelicopter) candidates_.push_back({SeenThing::Kind::Helicopter, &p->gameObject(), nullptr});
  }
  for (SecurityBreachHadler* z : engine.FindObjectsOfType<SecurityBreachHadler>()) {
    candidates_.push_back({SeenThing::Kind::Zone, &z->gameObject(), nullptr});
  }
  for (DepartureTrigger* d : engine.FindObjectsOfType<DepartureTrigger>()) {
    candidates_.push_back({SeenThing::Kind::Exit, &d->gameObject(), nullptr});
  }
  for (ActivityGoal* g : engine.FindObjectsOfType<ActivityGoal>()) {
    if (!g->reached) candidates_.push_back({SeenThing::Kind::Goal, &g->gameObject(), nullptr});
  }
}

// Keeps one entry for each object. The push_back may move things_, so a pointer or reference to an
// entry taken before the call must not be used after it.
SeenThing& BotSenses::Remember(const Candidate& c) {
  for (SeenThing& t : things_) {
    if (t.object.Get() == c.object.Get()) return t;
  }
  SeenThing t;
  t.kind = c.kind;
  t.object = c.object;
  things_.push_back(t);
  return things_.back();
}

bool BotSenses::InView(Vec3 point) const {
  Vec3 to = point - eye_;
  float sq = to.SqrLength();
  if (sq > kSightRange * kSightRange) return false;
  if (sq < 1e-6f) return true;
  // Compares without normalising: with cosHalfView_ at 0.5, a point 10 away must lie at least 5
  // along forward_. This needs forward_ to be of unit length.
  return Vec3::Dot(forward_, to) >= cosHalfView_ * std::sqrt(sq);
}

bool BotSenses::Sees(engine::Engine& engine, Vec3 point, const engine::SceneObject* besides) const {
  if (!InView(point)) return false;
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(engine);
  if (!world) return true;
  // The thing looked at is ignored as well, or its own colliders could block the line to a point
  // inside it.
  const engine::SceneObject* ignored[] = {player_, besides};
  return !world->Linecast(eye_, point, kSightMask, engine::QueryTriggerInteraction::Ignore, ignored);
}

void BotSenses::Update(engine::Engine& engine, const kit::PlayerController& player, double now) {
  ++frame_;
  player_ = &player.gameObject();
  const kit::CameraController* view = player.cameraController.Get();
  if (!view) return;
  eye_ = view->viewPosition();
  forward_ = view->viewDirection();
  if (const engine::Camera* camera = view->GetCamera()) {
    float halfV = camera->fieldOfView * 0.5f * kDegToRad;
    // fieldOfView is taken as the vertical angle and widened by the aspect: 60 degrees at 16:9
    // gives a half angle of about 45.7. The cone is round, so on a wide screen it also takes in
    // points somewhat above and below the picture.
    float halfH = std::atan(std::tan(halfV) * std::max(camera->aspect(), 1.0f));
    cosHalfView_ = std::cos(halfH);
  }
  if (now >= nextListing_) {
    ListCandidates(engine);
    nextListing_ = now + kListingSeconds;
  }
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const Candidate& c = candidates_[i];
    engine::SceneObject* object = c.object.Get();
    if (!object || !object->activeInHierarchy()) continue;
    SeenThing* known = nullptr;
    for (SeenThing& t : things_) {
      if (t.object.Get() == object) known = &t;
    }
    if (known && known->gone) continue;
    // Adding the index spreads the looks over the frames: frame 6 takes candidates 0, 3 and 6,
    // frame 7 takes 2, 5 and 8.
    bool lookNow = (known && known->visible) || (frame_ + static_cast<unsigned>(i)) % kLookEvery == 0;
    if (!lookNow) continue;
    Vec3 feet = object->transform().position();
    Vec3 aim = c.head ? c.head->transform().position() : feet;
    bool down = false;
    if (c.kind == SeenThing::Kind::Enemy || c.kind == SeenThing::Kind::Victim) {
      const auto* r = object->GetComponent<kit::DamageReceiver>();
      // A soldier whose receiver component is missing counts as down too.
      down = !r || r->dead || r->hitPoints <= 0;
      if (!c.head) aim = feet + Vec3{0, 1.5f, 0};
    } else if (c.kind == SeenThing::Kind::Helicopter) {
      const auto* p = object->GetComponent<kit::ExplosiveProp>();
      down = !p || p->detonated || !p->enabled();
    }
    // A beacon shows by the shaft of light above it, over walls.
    if (c.kind == SeenThing::Kind::Goal) aim = feet + Vec3{0, kBeaconLight, 0};
    bool seen = Sees(engine, aim, object);
    if (!seen && !down && (c.kind == SeenThing::Kind::Enemy || c.kind == SeenThing::Kind::Victim)) {
      // A head behind a crate: the chest may still show.
      Vec3 chest = (aim + feet) * 0.5f;
      if (Sees(engine, chest, object)) {
        seen = true;
        // With a head part the aim stays on the head although only the chest showed; without one
        // it moves to the chest, 0.75 above the feet.
        aim = c.head ? aim : chest;
      }
    }
    if (!seen && (c.kind == SeenThing::Kind::Zone || c.kind == SeenThing::Kind::Exit || c.kind == SeenThing::Kind::Goal)) {
      seen = Vec3::Distance(feet, eye_) <= kZoneFeel;
    }
    if (!seen) {
      // Only the flag falls: feet, aimPoint and lastSeen keep the last sighting for
      // CheckRemembered to go by.
      if (known) known->visible = false;
      continue;
    }
    SeenThing& t = known ? *known : Remember(c);
    // Speed is measured only between two sightings with no failed look between them, so a move
    // made out of sight does not count. Half the old value is kept to smooth it: 4 remembered and
    // 2 measured give 3. The test on now also keeps the division from being by zero.
    if (t.lastSeen >= 0 && now > t.lastSeen && t.visible) {
      Vec3 v = (feet - t.feet) / static_cast<float>(now - t.lastSeen);
      t.velocity = t.velocity * 0.5f + v * 0.5f;
    } else {
      t.velocity = {};
    }
    // Overwritten only after the velocity has been worked out from the old feet and lastSeen.
    t.feet = feet;
    t.aimPoint = aim;
    t.lastSeen = now;
    t.visible = true;
    t.lost = false;
    // Set only on a sighting, so a soldier that dies unseen is still remembered as standing.
    t.gone = down;
  }
  CheckRemembered(engine, now);
}

void BotSenses::CheckRemembered(engine::Engine& engine, double now) {
  for (SeenThing& t : things_) {
    // Runs after the looks in Update, so what was seen again this frame is already visible and
    // passed over. The one-second wait keeps a thing that has just slipped from view from being
    // given up at once.
    if (t.gone || t.lost || t.visible || now - t.lastSeen < 1) continue;
    if (t.kind == SeenThing::Kind::Zone || t.kind == SeenThing::Kind::Exit || t.kind == SeenThing::Kind::Goal) continue;
    Vec3 spot = t.feet + Vec3{0, 1.2f, 0};
    if (Vec3::Distance(spot, eye_) > kCheckRange) continue;
    if ((frame_ % kLookEvery) != 0) continue;
    if (Sees(engine, spot, t.object.Get())) t.lost = true;
  }
}

}  // namespace game
