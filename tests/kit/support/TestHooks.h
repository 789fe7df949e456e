#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "kit/contract/KitHooks.h"
#include "kit/damage/DamageListener.h"
#include "kit/damage/DamageReceiver.h"
#include "platform/core/Engine.h"

namespace kittest {

// Changes the hook table of one engine, as the game would install it.
template <class Edit>
void EditHooks(engine::Engine& engine, Edit edit) {
  kit::KitHooks hooks = kit::KitHooks::Of(engine);
  edit(hooks);
  kit::KitHooks::Install(engine, std::move(hooks));
}

// The game's listener in a test's hook table: calls back for each counted death, as
// the mission counts its kills.
class CountedDeaths : public kit::DamageListener {
 public:
  using Callback = std::function<void(kit::DamageReceiver&)>;

  static std::shared_ptr<kit::DamageListener> Calling(Callback fn) {
    return std::make_shared<CountedDeaths>(std::move(fn));
  }

  explicit CountedDeaths(Callback fn) : fn_(std::move(fn)) {}
  void OnDeath(kit::DamageReceiver& receiver, bool counted) override {
    if (counted) fn_(receiver);
  }

 private:
  Callback fn_;
};

}  // namespace kittest
