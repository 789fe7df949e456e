#include <string>

#include <gtest/gtest.h>

#include "ArenaWorld.h"
#include "kit/ai/EnemyAI.h"
#include "kit/ai/SoldierClips.h"
#include "kit/contract/DamageInfo.h"
#include "kit/damage/DamageReceiver.h"
#include "kit/damage/HitLocationReceiver.h"
#include "kit/input/InputComponent.h"
#include "platform/core/Random.h"
#include "platform/model/ModelRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace kittest {
namespace {

using engine::Vec3;

constexpr int kCharacters = 1 << 13;
// The head body's place in the template, over the feet, and its collider's radius.
constexpr float kRestHead = 1.65f;
constexpr float kHeadRadius = 0.12f;

// The arena's player at the origin looking north; a soldier and the victim brought in
// front of him, their minds off, each playing a clip set here.
class SoldierModel : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::InitState(3);
    arena.Get<kit::InputComponent>("Player").SetEnabled(false);
    float x = -2;
    for (const char* name : {"Sentry", "Victim"}) {
      arena.Get<kit::EnemyAI>(std::string("Enemies/") + name).SetEnabled(false);
      Place(name, {x, 0, 9});
      x += 4;
    }
  }
  // Stands him there facing north, still for long enough that his clips settle.
  void Place(const char* name, Vec3 at) {
    engine::Transform& t = arena.Object(std::string("Enemies/") + name).transform();
    t.SetPosition(at);
    t.SetRotation(engine::Quat::Identity());
    arena.Frames(3);
  }
  // Plays `clip` on him for `seconds`, then has physics read where his colliders went.
  engine::ModelRenderer& Pose(const char* name, const char* clip, double seconds, bool once) {
    engine::SceneObject& soldier = arena.Object(std::string("Enemies/") + name);
    auto& model = *soldier.GetComponent<engine::ModelRenderer>();
    if (once) {
      model.PlayOnce(clip);
    } else {
      model.Play(clip);
    }
    arena.Seconds(seconds);
    engine::Physics::SyncTransforms();
    return model;
  }

  // Shooters from behind him (nothing covers the back of the head), standing and
  // crouched, and one from his right.
  static constexpr Vec3 kBehind = {0.4f, 1.6f, -8}, kBehindLow = {0.4f, 1.0f, -8}, kRight = {8, 1.7f, 0.4f};
  // Rays from those places round him at the head drawn there strike his head collider.
  static void ExpectHeadShotsAt(const engine::ModelRenderer& model, Vec3 head, std::initializer_list<Vec3> shooters) {
    for (Vec3 shooter : shooters) {
      Vec3 from = model.transform().position() + shooter;
      Vec3 to = head - from;
      auto hit = engine::Physics::Raycast(from, to.Normalized(), to.Length() + 1, kCharacters);
      ASSERT_TRUE(hit) << "from " << shooter.x << " " << shooter.y << " " << shooter.z;
      auto* part = hit->collider->GetComponent<kit::HitLocationReceiver>();
      ASSERT_NE(part, nullptr) << hit->collider->gameObject().name;
      EXPECT_TRUE(part->isHead) << "from " << shooter.y << " high: hit " << hit->collider->gameObject().name;
    }
  }

  ArenaWorld arena;
};

// The drawn head is where the head collider is, for clips that move it well off its
// rest place; shot from behind (nothing covers the back of the head), by a standing
// and a crouching shooter.
TEST_F(SoldierModel, ARayAtTheDrawnHeadHitsTheHeadColliderInEveryClip) {
  struct Case {
    const char* who;
    const char* clip;
    double seconds;
    bool once;
  } cases[] = {{"Sentry", "hit", 0.12, true}, {"Sentry", "run", 0.15, false}, {"Victim", "hit", 0.2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.who) + " " + c.clip);
    engine::ModelRenderer& model = Pose(c.who, c.clip, c.seconds, c.once);
    ASSERT_EQ(model.currentClip()->name, c.clip);
    Vec3 head = model.NodePosition("Head");
    Vec3 rest = model.transform().position() + Vec3{0, kRestHead, 0};
    EXPECT_GT(Vec3::Distance(head, rest), kHeadRadius) << "the clip moves the head off its rest place";
    ExpectHeadShotsAt(model, head, {kBehind, kBehindLow});
  }
}

// The shins are colliders of their own that follow the bent knee: a ray from the side
// at the drawn shin strikes that shin, kneeling (one shin flat behind him) or running.
TEST_F(SoldierModel, ARayAtTheDrawnShinHitsThatShinWhenTheKneesBend) {
  for (const char* clip : {"kneel", "run"}) {
    SCOPED_TRACE(clip);
    engine::ModelRenderer& model = Pose("Sentry", clip, 0.5, false);
    ASSERT_EQ(model.currentClip()->name, clip);
    for (const char* shin : {"LeftShin", "RightShin"}) {
      Vec3 at = model.NodePosition(shin);
      Vec3 from = at + Vec3{shin[0] == 'L' ? -3.0f : 3.0f, 0, 0};
      auto hit = engine::Physics::Raycast(from, (at - from).Normalized(), 4, kCharacters);
      ASSERT_TRUE(hit) << shin;
      EXPECT_EQ(hit->collider->gameObject().name, shin);
    }
  }
  Vec3 knee = Pose("Sentry", "kneel", 0.5, false).NodePosition("RightShin");
  EXPECT_LT(knee.y, 0.2f) << "his right shin lies along the ground";
}

// Fallen, his knees bend the way knees do: each foot stays behind the line of its thigh
// (a hinge turned the wrong way folds them forward).
TEST_F(SoldierModel, AFallenSoldiersKneesBendOnlyBackwards) {
  struct Case {
    const char* who;
    const char* clip;  // knees bent or nearly straight as he falls
  };
  for (Case c : {Case{"Sentry", "run"}, Case{"Victim", "aim"}}) {
    SCOPED_TRACE(std::string(c.who) + " " + c.clip);
    Pose(c.who, c.clip, 0.3, false);
    auto& receiver = arena.Get<kit::DamageReceiver>(std::string("Enemies/") + c.who);
    kit::DamageInfo shot;
    shot.amount = 500;
    shot.attackDirection = Vec3{0, 0, 1};
    receiver.TakeDamage(shot);
    arena.Seconds(3);
    ASSERT_TRUE(receiver.dead);
    for (const char* side : {"Left", "Right"}) {
      std::string limb = std::string("Enemies/") + c.who + "/" + side;
      const engine::Transform& thigh = arena.Object(limb + "Leg").transform();
      const engine::Transform& shin = arena.Object(limb + "Shin").transform();
      Vec3 foot = thigh.InverseTransformDirection(shin.up() * -1.0f);
      EXPECT_LT(foot.z, 0.2f) << side;
    }
  }
}

// Behind the player, out of his view: while nothing comes his way his colliders stay
// as they were, and a shot that could reach him, from wherever, finds them on the limbs
// drawn. Killed where nothing saw him, he falls from the pose he was drawn in.
TEST_F(SoldierModel, ACollidersPoseWaitsForWhatCouldReachIt) {
  Place("Sentry", {0, 0, -12});
  Place("Victim", {4, 0, -12});
  engine::Transform& head = arena.Object("Enemies/Sentry/Head").transform();
  Vec3 before = head.localPosition();
  engine::ModelRenderer& sentry = Pose("Sentry", "hit", 0.12, true);
  EXPECT_EQ(head.localPosition(), before) << "nothing came near";
  ExpectHeadShotsAt(sentry, sentry.NodePosition("Head"), {kRight, kBehind});

  engine::ModelRenderer& victim = Pose("Victim", "hit", 0.12, true);
  Vec3 drawn = victim.NodePosition("Head");
  victim.GetComponent<kit::DamageReceiver>()->TakeDamage(1e6f);
  ExpectHeadShotsAt(victim, drawn, {kRight, kBehind});
}

// A flinch plays over the looping clip and hands back to it: the soldier goes on
// standing idle rather than holding the flinch's last pose.
TEST_F(SoldierModel, TheLoopingClipPicksUpAgainAfterAFlinch) {
  engine::SceneObject& soldier = arena.Object("Enemies/Sentry");
  auto& clips = *soldier.GetComponent<kit::SoldierClips>();
  auto& model = *soldier.GetComponent<engine::ModelRenderer>();
  ASSERT_EQ(model.currentClip()->name, "idle");
  clips.OnDamaged(*soldier.GetComponent<kit::DamageReceiver>(), kit::DamageInfo{});
  arena.Frames(1);
  EXPECT_EQ(model.currentClip()->name, "hit");
  arena.Seconds(0.5);
  ASSERT_EQ(model.currentClip()->name, "idle");
  float t = model.clipTime();
  arena.Seconds(1);
  EXPECT_NE(model.clipTime(), t) << "and it runs on, looping";
  EXPECT_FALSE(model.ClipEnded());
}

}  // namespace
}  // namespace kittest
