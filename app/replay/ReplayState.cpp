/*
 * Takes a snapshot of the running game, then boils it down to a hash for comparing and a sentence
 * for reading. Capture looks up the objects of both flows and leaves the defaults where one is not
 * found, so it works in either flow. Digest and Summary work from the captured fields alone, so a
 * snapshot can be used after the game has moved on.
 */
#include "app/replay/ReplayState.h"

#include <cstring>
#include <sstream>

#include "game/core/GameConstantsLocal.h"
#include "game/core/PrefKeys.h"
#include "game/mission/GamePlay.h"
#include "game/secondflow/GameManager.h"
#include "kit/player/PlayerController.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

bool Shown(const engine::Ref<engine::SceneObject>& panel) { return panel && panel->activeInHierarchy(); }

class Fnv {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Xor first, then multiply, which makes the result depend on the order of the bytes.
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ULL;
  }
  template <class T>
  void Add(const T& value) {
    // Hashes the bytes as they lie in memory, so T must be free of padding.
    Add(&value, sizeof value);
  }
  uint64_t hash() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

ReplayState ReplayState::Capture(const engine::Engine& engine) {
  ReplayState s;
  if (auto* mission = engine.FindObjectOfType<game::GamePlay>()) {
    // A cleared panel outranks a failed one when both are up.
    if (Shown(mission->levelClearedPanel)) s.outcome = "won";
    else if (Shown(mission->levelFailedPanel)) s.outcome = "lost";
  }
  if (auto* level = engine.FindObjectOfType<game::GameManager>()) {
    // The level's controller shows both when its clock runs out after a win.
    if (Shown(level->winpanal)) s.outcome = "won";
    else if (Shown(level->GameOver)) s.outcome = "lost";
  }
  s.timeTicks = engine.clock().scaledTicks();
  s.kills = game::GameConstantsLocal::enemiesKilledCount;
  s.helicopters = game::GameConstantsLocal::helicopterDestroyedCount;
  s.victims = game::GameConstantsLocal::victomKilledCount;
  // Without a player, the position, health and hits stay 0.
  if (auto* player = engine.FindObjectOfType<kit::PlayerController>(true)) {
    engine::Vec3 p = player->gameObject().transform().position();
    s.x = p.x, s.y = p.y, s.z = p.z;
    s.health = player->hitPoints;
    s.hits = player->hitsLanded;
  }
  s.cash = engine::PlayerPrefs::GetInt(game::prefkeys::kCurrentCash, 0);
  s.flowCash = engine::PlayerPrefs::GetInt(game::prefkeys::kCash, 0);
  return s;
}

uint64_t ReplayState::Digest() const {
  Fnv h;
  h.Add(outcome.data(), outcome.size());
  h.Add(timeTicks);
  // The order of the fields is part of the hash: moving one changes the digest of an unchanged
  // state, and old recordings stop matching.
  for (int v : {kills, helicopters, victims, hits, cash, flowCash}) h.Add(v);
  for (float v : {x, y, z, health}) {
    uint32_t bits;
    // Taken by bits, 0.0 and -0.0 count as different.
    std::memcpy(&bits, &v, sizeof bits);
    h.Add(bits);
  }
  return h.hash();
}

std::string ReplayState::Summary() const {
  std::ostringstream out;
  // Streams print six significant digits by default, so two states can read alike here and still
  // differ in digest.
  out << outcome << " at " << engine::Clock::ToSeconds(timeTicks) << " s, " << kills << " kills, " << helicopters
      << " helicopters, " << victims << " victims, " << hits << " hits, player at (" << x << ", " << y << ", " << z
      << ") with " << health << " hit points, cash " << cash << ", flow cash " << flowCash;
  return out.str();
}
