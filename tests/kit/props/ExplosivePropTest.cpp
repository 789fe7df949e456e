/*
 * Sets off explosive props and judges them by hit points, flags and a journal of events. The
 * fixture's hooks append a line for the blast effect, the start of detonation and each counted
 * death, so comparing the journal checks both the order of events and that none came twice. Each
 * test damages a barrel, then steps the engine past its 0.2 s delay before looking at the results.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "TestHooks.h"
#include "SoldierRig.h"
#include "kit/props/BreakableProp.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/props/RegisterKitPropsTypes.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace kittest {
namespace {

using engine::Vec3;

class ExplosivePropTest : public ::testing::Test, public KitWorld {
 protected:
  void SetUp() override {
    kit::RegisterKitPropsTypes();
    Box("Floor", {0, -0.5f, 0}, {80, 1, 80});
    EditHooks(engine, [this](kit::KitHooks& h) {
      h.explosionEffect = [this](Vec3 p) { journal.push_back("effect " + Where(p)); };
      h.onDetonationStart = [this](kit::ExplosiveProp& b) {
        // Reads the mesh as the hook runs, so "hidden" means it was already switched off by then.
        journal.push_back(std::string("start ") + b.gameObject().name + (b.mesh->enabled() ? " shown" : " hidden"));
      };
      h.damageListener =
          CountedDeaths::Calling([this](kit::DamageReceiver& r) { journal.push_back("killed " + r.gameObject().name); });
    });
  }
  static std::string Where(Vec3 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.z)); }

  // The box is 1 m high and centred 0.5 m above the given point, so it rests on the floor's top at
  // y = 0. The renderer is needed because the start hook reads the prop's mesh.
  kit::ExplosiveProp& Barrel(const std::string& name, Vec3 at) {
    engine::BoxCollider& box = Box(name, at + Vec3{0, 0.5f, 0}, {0.6f, 1, 0.6f});
    box.gameObject().AddComponent<engine::MeshRenderer>();
    auto* barrel = box.gameObject().AddComponent<kit::ExplosiveProp>();
    barrel->hitPoints = 10;
    barrel->damageDelay = 0.2f;
    barrel->blastRadius = 5;
    barrel->blastDamage = 120;
    return *barrel;
  }

  std::vector<std::string> journal;
};

TEST_F(ExplosivePropTest, ABarrelDetonatesOnceHoweverManyHitsArrive) {
  kit::ExplosiveProp& barrel = Barrel("Barrel", {});
  barrel.TakeDamage(4);
  EXPECT_FALSE(barrel.detonated);
  barrel.TakeDamage(6);
  EXPECT_TRUE(barrel.detonated);
  // Hits during the delay, at the blast and long after change nothing.
  for (int i = 0; i < 4; ++i) {
    barrel.TakeDamage(50);
    barrel.Detonate();
    Seconds(0.1);
  }
  Seconds(2);
  barrel.TakeDamage(50);
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"effect 0,0", "start Barrel hidden"}));
  EXPECT_FALSE(barrel.GetComponent<engine::Collider>()->enabled());
}

TEST_F(ExplosivePropTest, TheBlastDamagesWhatIsInRangeEachOnce) {
  kit::ExplosiveProp& barrel = Barrel("Barrel", {});
  SoldierRig nearSoldier = SoldierRig::Build(engine, "Near", {3, 0, 0});
  SoldierRig farSoldier = SoldierRig::Build(engine, "Far", {8, 0, 0});
  nearSoldier.receiver->hitPoints = 200;  // survives one blast, whatever number of his parts it reaches
  SoldierRig victim = SoldierRig::Build(engine, "Victim", {0, 0, -3});
  PlayerRig player = PlayerRig::Build(engine, {-4, 0, 0});
  player.input->SetEnabled(false);
  // About 4.2 m from the first barrel, inside its 5 m radius. The distant one is 12 m from the
  // first and about 9.5 m from this one, so neither blast reaches it.
  kit::ExplosiveProp& neighbour = Barrel("Neighbour", {-3, 0, 3});
  kit::ExplosiveProp& distant = Barrel("Distant", {-12, 0, 0});
  engine::BoxCollider& crateBox = Box("Crate", {2, 0.5f, 2}, {1, 1, 1});
  auto* crate = crateBox.gameObject().AddComponent<kit::BreakableProp>();
  Frames(2);

  barrel.TakeDamage(100);
  // The first blast is over at 0.2 s, while the neighbour's is not due until about 0.4 s. The hit
  // points below thus come from one blast: 200 - 120 = 80 for the near soldier.
  Seconds(0.3);
  EXPECT_FLOAT_EQ(nearSoldier.receiver->hitPoints, 80);
  EXPECT_FALSE(nearSoldier.receiver->dead);
  EXPECT_TRUE(victim.receiver->dead);
  EXPECT_FLOAT_EQ(farSoldier.receiver->hitPoints, 100);
  EXPECT_FLOAT_EQ(player.controller->hitPoints, 0);
  EXPECT_TRUE(crate->broken);
  // The blast sets off the barrel beside it, after its own delay, but not the one far off.
  EXPECT_TRUE(neighbour.detonated);
  Seconds(0.5);
  EXPECT_FALSE(distant.detonated);
  EXPECT_EQ(journal, (std::vector<std::string>{"effect 0,0", "start Barrel hidden", "killed Victim", "effect -3,3",
                                               "start Neighbour hidden"}));
  // The near soldier, alive, is a soldier who knows he was attacked.
  EXPECT_TRUE(nearSoldier.ai->attackedByPlayer);
}

TEST_F(ExplosivePropTest, TheGamesAdditionsRunInTheirPlacesAndMayWait) {
  kit::ExplosiveProp& body = Barrel("Gunship", {});
  body.isHelicopter = true;
  body.removeDelay = 0;
  SoldierRig soldier = SoldierRig::Build(engine, "Soldier", {2, 0, 0});
  // Editing starts from the installed table, so the fixture's hooks stay in force. The sequence
  // still reads its captures through the stored closure after its wait, so that closure must
  // outlive it.
  EditHooks(engine, [this, &soldier](kit::KitHooks& h) {
    h.onDetonated = [this, &soldier](kit::ExplosiveProp& b) -> engine::Sequence {
      journal.push_back(std::string("after blast, soldier ") + (soldier.receiver->dead ? "dead" : "alive"));
      b.SetMeshVisible(true);
      co_await engine::WaitForSeconds{0.15};
      journal.push_back(std::string("colliders ") + (b.GetComponent<engine::Collider>()->enabled() ? "on" : "off"));
    };
  });
  body.TakeDamage(10);
  // The blast comes at 0.2 s and the hook waits 0.15 s more, so the sequence is suspended here.
  // The body must be read now, as it is gone by 0.5 s.
  Seconds(0.3);
  EXPECT_TRUE(body.mesh->enabled());
  Seconds(0.2);
  EXPECT_EQ(journal, (std::vector<std::string>{"effect 0,0", "start Gunship hidden", "killed Soldier",
                                               "after blast, soldier dead", "colliders on"}));
  EXPECT_EQ(engine.FindObject("Gunship"), nullptr);  // removed once the additions are done
}

}  // namespace
}  // namespace kittest
