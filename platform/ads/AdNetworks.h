#pragma once

namespace engine {

class AdSdk;
class Engine;
class VideoNetwork;

// The ad networks an engine plays with, kept in its extension slots by whoever owns
// them; either may be missing.
struct AdNetworks {
  AdSdk* sdk = nullptr;
  VideoNetwork* videoNetwork = nullptr;

  // nullptr while the engine has none.
  static const AdNetworks* Of(const Engine& engine);
};

}  // namespace engine
