/*
 * Brings a recorded mode and level to life in two steps with one frame between them. Load first
 * stores the choice where the game keeps it and then loads the scene, so the choice is in place
 * when the scene comes up. Confirm then presses through the briefing. Both pick their branch
 * through SceneOf, so modes are sorted in one place.
 */
#include "app/replay/ReplayStart.h"

#include "app/replay/ReplayFile.h"
#include "game/core/GameConstantsLocal.h"
#include "game/core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/core/SceneFileReader.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace {

using G = game::GameConstantsLocal;
constexpr const char* kMissionScene = "GamePlay";
constexpr const char* kObjectiveOk = "UiCanvas/ObjectivePanel/OkButton";

}  // namespace

std::string ReplayStart::SceneOf(const std::string& mode) {
  // A name in the enum wins over the two names below, which are tried only afterwards.
  for (const auto& [name, value] : engine::EnumNames<G::Mode>::Get()) {
    if (mode == name) return kMissionScene;
  }
  if (mode == "Activity") return "StoryMode";
  if (mode == "FreeMode") return "FreeMode";
  return "";
}

void ReplayStart::Load(engine::Engine& engine, const ReplayFile& file) {
  const std::string scene = SceneOf(file.mode);
  if (scene.empty()) throw ReplayStartError("no mode \"" + file.mode + "\"");
  if (scene == kMissionScene) {
    for (const auto& [name, value] : engine::EnumNames<G::Mode>::Get()) {
      if (file.mode == name) G::SelectedMode = static_cast<G::Mode>(value);
    }
    G::LevelNo = file.level;
  } else {
    // Counted from 0 here: recorded level 3 is stored as 2.
    engine::PlayerPrefs::SetInt(game::prefkeys::kActivity, file.level - 1);
  }
  const int index = engine.scenes().BuildIndexOf(scene);
  if (index < 0) throw ReplayStartError("no scene \"" + scene + "\" in the build list");
  try {
    engine.scenes().LoadSceneNow(index);
  } catch (const engine::SceneLoadError& e) {
    throw ReplayStartError(std::string("the scene does not load: ") + e.what());
  }
}

void ReplayStart::Confirm(engine::Engine& engine, const ReplayFile& file) {
  if (SceneOf(file.mode) != kMissionScene) return;
  // A level that opens on its story shows no briefing yet: the player meets it later.
  engine::SceneObject* ok = engine.FindObject(kObjectiveOk);
  // A missing object, or one without a Button, leaves the pointer null and nothing is clicked.
  if (engine::Button* button = ok ? ok->GetComponent<engine::Button>() : nullptr) button->Click();
}
