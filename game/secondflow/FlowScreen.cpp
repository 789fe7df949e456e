/*
 * Gives the flow's screens shared helpers for changing scenes, showing cash and paying a delayed
 * grant. Scene changes and the loading panel depend on the SceneLoader instance and are skipped
 * while there is none. Cash is read from the preferences at each ShowCash, so a label is only as
 * fresh as the last call.
 */
#include "game/secondflow/FlowScreen.h"

#include <exception>
#include <string>
#include <utility>

#include "game/core/PlayerPrefsManager.h"
#include "game/secondflow/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace game::flow {

void CloseLoadingPanel() {
  if (SceneLoader* loader = SceneLoader::instance.Get()) {
    if (loader->Loading) loader->Loading->SetActive(false);
  }
  // Stands outside the loader check, so the cursor is released even when no loader exists.
  engine::Input::Current().SetCursorMode(engine::CursorMode::Auto);
}

void Unload(std::string_view scene) {
  if (SceneLoader* loader = SceneLoader::instance.Get()) loader->UnloadScene(std::string(scene));
}

void Load(std::string_view scene) {
  if (SceneLoader* loader = SceneLoader::instance.Get()) loader->LoadScene(std::string(scene));
}

void ShowCash(const engine::Ref<engine::Text>& label) {
  if (label) label->text = std::to_string(PlayerPrefsManager::CashPref());
}

void GrantCashLater(engine::Behaviour& owner, double seconds, int amount, engine::Ref<engine::Text> label,
                    std::function<void()> then) {
  try {
    // Captures by value, since the callback runs after this function has returned. With 500 cash
    // and an amount of 200 it stores 700 before the label is set, so `then` can rely on the new
    // total.
    owner.CallAfter(seconds, [amount, label = std::move(label), then = std::move(then)] {
      PlayerPrefsManager::AddCashPref(amount);
      ShowCash(label);
      if (then) then();
    });
  } catch (const std::exception& e) {
    // A grant that cannot start pays nothing and leaves the screen as it was.
    engine::Log::Warning(std::string("cash grant not started: ") + e.what());
  }
}

}  // namespace game::flow
