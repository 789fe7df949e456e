/*
 * Checks that a table of hooks belongs to the engine it was installed on. One test kills a soldier
 * and arms an inventory in each of two worlds and expects the hooks to act in the first alone. The
 * other follows a listener through a weak pointer to see when replacing the table or destroying
 * the engine frees it. A table is moved into the engine, and read back afterwards through that
 * engine.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "SoldierRig.h"
#include "TestHooks.h"
#include "kit/contract/KitHooks.h"
#include "kit/weapons/WeaponInventory.h"
#include "tests/kit/weapons/WeaponRig.h"

namespace kittest {
namespace {

// Two engines in one process, as two tests or a test beside the game's own would run.
TEST(KitHooksTest, EachEngineSeesOnlyTheTableInstalledOnIt) {
  KitWorld first;
  KitWorld second;
  std::vector<std::string> counted;
  kit::KitHooks hooks;
  hooks.damageListener = CountedDeaths::Calling([&](kit::DamageReceiver& r) { counted.push_back(r.gameObject().name); });
  hooks.missionStartGun = [] { return std::optional<int>(1); };
  kit::KitHooks::Install(first.engine, std::move(hooks));

  SoldierRig there = SoldierRig::Build(first.engine, "There", {});
  SoldierRig here = SoldierRig::Build(second.engine, "Here", {});
  WeaponRig armedThere = WeaponRig::Build(first.engine, {"Knife", "Pistol", "Rifle"}, {5, 0, 0});
  WeaponRig armedHere = WeaponRig::Build(second.engine, {"Knife", "Pistol", "Rifle"}, {5, 0, 0});
  first.Frames(1);
  second.Frames(1);
  // The soldier without hooks dies first, so a table shared between engines would put "Here" at
  // the front of the list.
  here.receiver->TakeDamage(1000);
  there.receiver->TakeDamage(1000);
  EXPECT_TRUE(here.receiver->dead);
  EXPECT_EQ(counted, std::vector<std::string>{"There"});
  // The garage's gun index 1 comes out only where the mission's start rule is.
  EXPECT_EQ(armedThere.inventory->currentWeaponIndex, 3);
  EXPECT_EQ(armedHere.inventory->currentWeaponIndex, armedHere.inventory->startPosition);
  EXPECT_FALSE(kit::KitHooks::Of(second.engine).missionStartGun);
}

TEST(KitHooksTest, TheTableGoesAsAWholeAndWithItsEngine) {
  std::weak_ptr<kit::DamageListener> listener;
  {
    KitWorld world;
    kit::KitHooks hooks;
    hooks.damageListener = CountedDeaths::Calling([](kit::DamageReceiver&) {});
    hooks.missionScene = [] { return true; };
    // Watched before the move below empties hooks; a weak pointer does not keep the listener
    // alive.
    listener = hooks.damageListener;
    kit::KitHooks::Install(world.engine, std::move(hooks));
    kit::KitHooks replacement;
    replacement.missionScene = [] { return false; };
    kit::KitHooks::Install(world.engine, std::move(replacement));
    EXPECT_TRUE(listener.expired()) << "a second install replaces the whole table";
    EXPECT_FALSE(kit::KitHooks::Of(world.engine).missionScene());

    kit::KitHooks::Install(world.engine, kit::KitHooks{.damageListener = CountedDeaths::Calling([](auto&) {})});
    // The table was passed as a temporary, so the listener has to be read back from the engine.
    listener = kit::KitHooks::Of(world.engine).damageListener;
    EXPECT_FALSE(listener.expired());
  }
  EXPECT_TRUE(listener.expired()) << "the engine owned its table";

  KitWorld world;
  kit::KitHooks::Install(world.engine, kit::KitHooks{.missionScene = [] { return true; }});
  kit::KitHooks::Remove(world.engine);
  // Of can still be called after Remove, and the hook in what it returns is empty.
  EXPECT_FALSE(kit::KitHooks::Of(world.engine).missionScene);
}

}  // namespace
}  // namespace kittest
