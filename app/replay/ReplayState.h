#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

// What a replay must reproduce of a played level, read from the running game: the
// outcome, the level's clock, the counts, the player and the cash of both flows.
struct ReplayState {
  std::string outcome = "playing";  // "won", "lost" or "playing"
  int64_t timeTicks = 0;            // the scaled clock
  int kills = 0, helicopters = 0, victims = 0, hits = 0;
  float x = 0, y = 0, z = 0, health = 0;
  int cash = 0, flowCash = 0;

  static ReplayState Capture(const engine::Engine& engine);
  // FNV-1a over every field, floats by their bits: equal digests, equal states.
  uint64_t Digest() const;
  // "won at 12.34 s, 3 kills, 0 helicopters, 0 victims, 5 hits, player at (1, 0, 2) with
  // 80 hit points, cash 500, flow cash 500"
  std::string Summary() const;
};
