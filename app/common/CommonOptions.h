#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}

// The options both programs take: where the saves and the content are, and the seed.
struct CommonOptions {
  std::optional<std::string> dataDir;
  std::optional<std::string> contentDir;
  uint64_t seed = 0;

  void AddTo(CLI::App& app);
};
