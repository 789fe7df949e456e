/*
 * Keeps one weapon object active at a time and moves between them by one-based position. Key
 * presses, the start rule and the grenade key end in SelectWeapon, which runs the timed Switch
 * sequence, or in SelectNow, which swaps at once. Both keep currentWeapon and currentWeaponIndex
 * in step. The quick throw runs as a sequence of its own beside the switch, so it can start
 * switches and wait for them.
 */
#include "kit/weapons/WeaponInventory.h"

#include <optional>
#include <string>
#include <utility>

#include "kit/contract/KitHooks.h"
#include "kit/input/InputComponent.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/FragGrenadeThrower.h"
#include "kit/weapons/Weapon.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace kit {

namespace {
// Seconds a grenade key waits for the grenade to be raised and ready.
constexpr double kQuickThrowPatience = 2;
}  // namespace

ENGINE_DEFINE_COMPONENT(WeaponInventory, engine::Behaviour)

void WeaponInventory::Reflect(engine::TypeBuilder<WeaponInventory>& t) {
  t.Field("weapons", &WeaponInventory::weapons)
      .Field("currentWeapon", &WeaponInventory::currentWeapon)
      .Field("currentWeaponIndex", &WeaponInventory::currentWeaponIndex)
      .Field("startPosition", &WeaponInventory::startPosition)
      .Field("switchTime", &WeaponInventory::switchTime)
      .Field("switching", &WeaponInventory::switching)
      .Field("keysSelect", &WeaponInventory::keysSelect)
      .Field("player", &WeaponInventory::player);
  t.Op("SelectWeapon", &WeaponInventory::SelectWeapon).Op("SelectNow", &WeaponInventory::SelectNow);
}

WeaponInventory* WeaponInventory::Of(const PlayerController& player) {
  if (player.weapons) {
    if (auto* inv = player.weapons->GetComponent<WeaponInventory>()) return inv;
  }
  return player.gameObject().GetComponentInChildren<WeaponInventory>(true);
}

// Position 0 and positions past the end give null, so callers can pass an unchecked number.
Weapon* WeaponInventory::WeaponAt(int position) const {
  if (position < 1 || static_cast<size_t>(position) > weapons.size()) return nullptr;
  return weapons[static_cast<size_t>(position - 1)].Get();
}

bool WeaponInventory::IsSelectable(int position) const {
  Weapon* w = WeaponAt(position);
  return w && w->carried;
}

// Guns come before the knife: position 1 is tried last, and 0 means nothing is carried.
int WeaponInventory::FirstCarried() const {
  for (int p = 2; p <= static_cast<int>(weapons.size()); ++p) {
    if (IsSelectable(p)) return p;
  }
  return IsSelectable(1) ? 1 : 0;
}

// Walks round the ring and skips what is not carried. Adding n before the second remainder keeps a
// backward step positive: with 4 weapons, position 1 and step -1, the index goes 0, -1, 3, which
// is position 4. The last try is the current position itself.
int WeaponInventory::NextCarried(int step) const {
  int n = static_cast<int>(weapons.size());
  for (int i = 1; i <= n; ++i) {
    int p = ((currentWeaponIndex - 1 + step * i) % n + n) % n + 1;
    if (IsSelectable(p)) return p;
  }
  return 0;
}

void WeaponInventory::OnStart() {
  if (!player) player = gameObject().GetComponentInParent<PlayerController>();
  const auto& missionStartGun = KitHooks::Of(gameObject()).missionStartGun;
  std::optional<int> gun = missionStartGun ? missionStartGun() : std::nullopt;
  int position = startPosition;
  if (gun) {
    // A start gun makes the whole list carried, so the check below fails only for an empty entry
    // or an index outside the list. Gun index 0 is position 2, after the knife.
    for (auto& w : weapons) {
      if (w) w->carried = true;
    }
    position = *gun + 2;
  }
  if (!IsSelectable(position)) {
    // A saved choice the inventory does not hold (an older save, a damaged store) must
    // not leave the player unarmed.
    if (gun) engine::Log::Warning("WeaponInventory: no weapon for gun index " + std::to_string(*gun));
    position = FirstCarried();
  }
  SelectNow(position);
}

// Does not ask whether the weapon is carried; SelectWeapon and OnStart check that first. A
// position without a weapon leaves everything as it was.
void WeaponInventory::SelectNow(int position) {
  Weapon* target = WeaponAt(position);
  if (!target) return;
  // A switch stopped halfway never reaches its last line, so the flag has to be cleared here.
  StopSequence("select");
  switching = false;
  for (auto& w : weapons) {
    if (w && w.Get() != target) w->gameObject().SetActive(false);
  }
  target->gameObject().SetActive(true);
  currentWeapon = target;
  currentWeaponIndex = position;
}

void WeaponInventory::SelectWeapon(int position) {
  // During the first half of a switch the index still names the old weapon, so choosing it again
  // must be let through to turn the switch back.
  if (!IsSelectable(position) || (position == currentWeaponIndex && !switching)) return;
  if (!currentWeapon) {
    SelectNow(position);
    return;
  }
  StopSequence("select");
  StartSequence("select", Switch(position));
}

engine::Sequence WeaponInventory::Switch(int position) {
  switching = true;
  // Zoom ends before the weapon is lowered; the swap itself comes after half of switchTime, 0.2 of
  // the default 0.4 seconds.
  if (Weapon* before = currentWeapon.Get()) before->SetZoom(false);
  co_await engine::WaitForSeconds{switchTime * 0.5};
  for (auto& w : weapons) {
    if (w && w.Get() != WeaponAt(position)) w->gameObject().SetActive(false);
  }
  Weapon* next = WeaponAt(position);
  if (next) {
    next->gameObject().SetActive(true);
    currentWeapon = next;
    currentWeaponIndex = position;
  }
  co_await engine::WaitForSeconds{switchTime * 0.5};
  switching = false;
}

void WeaponInventory::OnUpdate() {
  if (!player || !player->input || player->dead) return;
  InputComponent& in = *player->input;
  // Each press is taken and cleared, so it acts once. The grenade key works even with keysSelect
  // off, and the selection presses are then left untouched.
  if (std::exchange(in.grenadePress, false)) ThrowGrenade();
  if (!keysSelect) return;
  int wanted = std::exchange(in.selectWeaponPress, 0);
  if (std::exchange(in.nextWeaponPress, false)) wanted = NextCarried(1);
  if (std::exchange(in.previousWeaponPress, false)) wanted = NextCarried(-1);
  if (wanted > 0) SelectWeapon(wanted);
}

bool WeaponInventory::ThrowGrenade() {
  // One throw at a time: a second would take the grenade itself as the weapon to go back to.
  if (IsSequenceRunning("throw")) return false;
  for (size_t i = 0; i < weapons.size(); ++i) {
    Weapon* w = weapons[i].Get();
    auto position = static_cast<int>(i) + 1;
    if (w && w->GetComponent<FragGrenadeThrower>() && IsSelectable(position)) {
      StartSequence("throw", QuickThrow(position, currentWeaponIndex));
      return true;
    }
  }
  return false;
}

engine::Sequence WeaponInventory::QuickThrow(int grenade, int back) {
  SelectWeapon(grenade);
  // Raised, then one throw when it can; a grenade that cannot be thrown gives up.
  for (double waited = 0; waited < kQuickThrowPatience; waited += engine::Time::deltaTime()) {
    // Read anew each frame, since the switch changes currentWeapon only at its midpoint.
    Weapon* w = currentWeapon.Get();
    if (!switching && w == WeaponAt(grenade) && w->CanFire()) {
      w->Fire();
      co_await engine::WaitForSeconds{w->fireRate};
      break;
    }
    co_await engine::NextFrame{};
  }
  // Reached after a throw and after running out of patience alike. Nothing changes back if the
  // grenade was already in hand or no weapon was.
  if (back > 0 && back != grenade) SelectWeapon(back);
}

}  // namespace kit
