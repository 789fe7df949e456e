/*
 * Kills soldiers in several ways and checks what their damage receiver does: who is told, whether
 * the death is counted, and how the body falls as a ragdoll. The fixture installs a damage
 * listener that adds the victim's name to counted, while Witness sits on the soldier itself and
 * writes down hits and deaths in order. Hits enter at a body part, which passes them on to the
 * receiver, or at the receiver directly. The physics tests then step the world until the body
 * lands, sleeps and is parked.
 */
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "SoldierRig.h"
#include "kit/contract/DamageInfo.h"
#include "kit/contract/KitHooks.h"
#include "kit/damage/DamageListener.h"
#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "tests/kit/support/TestHooks.h"

namespace kittest {
namespace {

using engine::Vec3;

// Writes what a character's listeners hear.
class Witness : public engine::Component, public kit::DamageListener {
  ENGINE_COMPONENT(Witness)
 public:
  std::vector<std::string> heard;
  void OnDamaged(kit::DamageReceiver&, const kit::DamageInfo& hit) override {
    // An explosion set off by the player reads "hit by player blast"; a hit with neither flag is
    // plain "hit".
    heard.push_back(std::string("hit") + (hit.isPlayerAttack ? " by player" : "") + (hit.isExplosion ? " blast" : ""));
  }
  void OnDeath(kit::DamageReceiver&, bool counted) override { heard.push_back(counted ? "counted death" : "death"); }
};

ENGINE_DEFINE_COMPONENT(Witness, engine::Component)
void Witness::Reflect(engine::TypeBuilder<Witness>&) {}

class DamageReceiverTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    // Half of its 1 m thickness lies above the centre at -0.5, so the floor's top is at y = 0,
    // which the height checks below rely on.
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    kit::KitHooks hooks;
    hooks.damageListener = CountedDeaths::Calling([this](kit::DamageReceiver& r) { counted.push_back(r.gameObject().name); });
    kit::KitHooks::Install(engine, std::move(hooks));
  }

  std::vector<std::string> counted;
};

// The killing blow, in every way the game deals damage.
struct Killer {
  const char* name;
  std::function<void(SoldierRig&, float)> hit;
};

const Killer kKillers[] = {
    {"player head shot",
     [](SoldierRig& s, float hp) { s.head().TakeDamage(kit::DamageInfo{hp, {0, 0, 1}, {0, 1.6f, -10}, nullptr, true, false}); }},
    {"blast", [](SoldierRig& s, float hp) { s.receiver->TakeDamage(kit::DamageInfo{hp, {0, 0, 1}, {0, 0, -3}, nullptr, true, true}); }},
    {"enemy rifle", [](SoldierRig& s, float hp) { s.receiver->TakeDamage(kit::DamageInfo{hp, {}, {5, 0, 0}, nullptr, false, false}); }},
    {"scene event", [](SoldierRig& s, float hp) { s.receiver->TakeDamage(hp); }},
};

struct RagdollCase {
  int bodies;
  bool ragdollAlreadyActive;
  bool counted;
};

TEST_F(DamageReceiverTest, OnlyARagdollDeathOfManyBodiesIsCountedWhateverDamageKills) {
  // Two bodies are the fewest that count: 0 and 1 do not, 2 and 6 do. Six do not count either when
  // the ragdoll was already active before the death.
  const RagdollCase cases[] = {{0, false, false}, {1, false, false}, {2, false, true},
                               {6, false, true},  {6, true, false}};
  int n = 0;
  for (const RagdollCase& c : cases) {
    for (const Killer& k : kKillers) {
      // A head shot needs a head.
      if (c.bodies == 0 && std::string(k.name) == "player head shot") continue;
      std::string name = "S" + std::to_string(n++);
      SCOPED_TRACE(name + ": " + std::to_string(c.bodies) + " bodies, " + k.name);
      // n has already moved on, so S0 stands at x = 3 and S1 at x = 6, clear of one another.
      SoldierRig s = SoldierRig::Build(engine, name, {n * 3.0f, 0, 0}, c.bodies);
      s.receiver->ragdollActive = c.ragdollAlreadyActive;
      counted.clear();
      // Enough to kill through a head (x2) or a limb, in two hits.
      k.hit(s, 60);
      // Straight to the receiver, 60 leaves 40 of 100 and this second hit kills. Through the head
      // 60 becomes 120 and the first hit has killed already, so this one also checks that a dead
      // soldier is not counted twice.
      k.hit(s, 60);
      EXPECT_TRUE(s.receiver->dead);
      EXPECT_EQ(counted, c.counted ? std::vector<std::string>{name} : std::vector<std::string>{});
      if (c.counted) {
        EXPECT_TRUE(s.receiver->ragdollActive);
        for (auto* b : s.bodies) EXPECT_FALSE(b->isKinematic);
        EXPECT_FALSE(s.root->GetComponent<engine::Animator>()->enabled());
      }
    }
  }
}

TEST_F(DamageReceiverTest, ACharacterDiesOnceHoweverManyHitsFollow) {
  SoldierRig s = SoldierRig::Build(engine, "Soldier", {});
  auto* witness = s.root->AddComponent<Witness>();
  s.receiver->TakeDamage(kit::DamageInfo{40, {}, {}, nullptr, true, false});
  // The first hit of 40 leaves 60, so this 70 is the killing blow.
  s.receiver->TakeDamage(kit::DamageInfo{70, {}, {}, nullptr, false, true});
  float afterDeath = s.receiver->hitPoints;
  for (int i = 0; i < 5; ++i) s.torso().TakeDamage(kit::DamageInfo{50, {0, 0, 1}, {}, nullptr, true, false});
  // Asking for the ragdoll death directly must not count the soldier again either.
  s.receiver->RagdollDeath();
  EXPECT_EQ(counted, std::vector<std::string>{"Soldier"});
  EXPECT_EQ(witness->heard, (std::vector<std::string>{"hit by player", "hit blast", "counted death"}));
  EXPECT_FLOAT_EQ(s.receiver->hitPoints, afterDeath);
  // The AI beside it is stopped by the death.
  EXPECT_FALSE(s.ai->enabled());
}

TEST_F(DamageReceiverTest, TheRagdollFallsUnderPhysicsAndTheKillingHitPushesIt) {
  SoldierRig s = SoldierRig::Build(engine, "Soldier", {});
  Frames(5);
  float headY = s.head().transform().position().y;
  s.torso().TakeDamage(kit::DamageInfo{200, {0, 0, 1}, {0, 1, -10}, nullptr, true, false});
  Seconds(1.5);
  EXPECT_LT(s.head().transform().position().y, headY - 1);
  EXPECT_GT(s.torso().transform().position().z, 0.05f);
}

TEST_F(DamageReceiverTest, AFallenRagdollHoldsTogetherSleepsSoonAfterLandingAndAHitWakesIt) {
  SoldierRig s = SoldierRig::Build(engine, "Soldier", {});
  Frames(5);
  auto asleep = [&] {
    for (auto* b : s.bodies) {
      if (!b->IsSleeping()) return false;
    }
    return true;
  };
  s.torso().TakeDamage(kit::DamageInfo{200, {0, 0, 1}, {0, 1, -10}, nullptr, true, false});
  // -1 means not yet seen; both become times in seconds from the hit.
  double landed = -1, slept = -1;
  // Stops at the first frame with the whole body asleep, or gives up after 300 frames, 6 s at 0.02
  // s each.
  for (int frame = 1; frame <= 300 && slept < 0; ++frame) {
    Frames(1);
    if (landed < 0 && s.torso().transform().position().y < 0.35f) landed = frame * kFrame;
    if (asleep()) slept = frame * kFrame;
  }
  ASSERT_GE(landed, 0) << "the body never came down";
  ASSERT_GE(slept, 0) << "the body never slept";
  EXPECT_LE(slept - landed, 2.0 + kFrame);
  EXPECT_EQ(physics.Count().simulatedAwake, 0);
  // The joints kept each limb at the torso, and nothing sank into the floor.
  Vec3 torso = s.torso().transform().position();
  for (auto* b : s.bodies) {
    SCOPED_TRACE(b->gameObject().name);
    EXPECT_LT(Vec3::Distance(b->transform().position(), torso), 0.75f);
    EXPECT_GT(b->transform().position().y, 0.02f);
  }

  // A while later Bullet holds it as scenery, joints and all.
  Seconds(engine::PhysicsWorld::kSecondsToPark + 0.1);
  EXPECT_EQ(physics.Count().parked, static_cast<int>(s.bodies.size()));
  EXPECT_EQ(physics.Count().jointsActing, 0);

  // A shot at the fallen body wakes it, all of it, and pushes it.
  Vec3 head = s.head().transform().position();
  // The hit lands on the head alone; the other bodies have to wake with it.
  s.head().TakeDamage(kit::DamageInfo{30, {1, 0, 0}, {-10, 0, 0}, nullptr, true, false});
  Frames(2);
  for (auto* b : s.bodies) EXPECT_FALSE(b->IsSleeping()) << b->gameObject().name;
  Seconds(1);
  EXPECT_GT(s.head().transform().position().x, head.x + 0.02f);
}

TEST_F(DamageReceiverTest, NoDamageFromNothingOrANumberThatIsNot) {
  SoldierRig s = SoldierRig::Build(engine, "Soldier", {});
  // NaN compares false with every number, so a plain test for amounts of zero or less would let it
  // through and spoil the hit points.
  for (float bad : {0.0f, -20.0f, std::numeric_limits<float>::quiet_NaN()}) s.receiver->TakeDamage(bad);
  EXPECT_FLOAT_EQ(s.receiver->hitPoints, 100);
  // Exactly the full 100 is enough: reaching zero is death.
  s.receiver->TakeDamage(100);
  EXPECT_TRUE(s.receiver->dead);
}

}  // namespace
}  // namespace kittest
