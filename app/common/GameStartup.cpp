/*
 * Runs the start-up steps in the order their results are needed and returns the folders and the
 * build list. The settings and the catalogues are not part of the result: they go into shared
 * engine and game state. Nothing is caught here, so the first step that throws ends the
 * preparation with the earlier steps already in effect.
 */
#include "app/common/GameStartup.h"

#include <memory>

#include "app/common/ClipCatalogue.h"
#include "app/common/MaterialCatalogue.h"
#include "app/common/SpriteCatalogue.h"
#include "app/common/TextureCatalogue.h"
#include "app/common/RegisterGameModules.h"
#include "app/common/GamePaths.h"
#include "app/common/GunCatalogueFile.h"
#include "game/options/PlayerSettings.h"
#include "platform/scenefile/JsonSceneLoader.h"
#include "platform/input/InputBindings.h"
#include "platform/settings/Settings.h"
#include "platform/settings/UserSettings.h"

namespace fs = std::filesystem;

GameStartup GameStartup::Prepare(const std::optional<std::string>& contentOption,
                                 const std::optional<std::string>& dataOption, const char* argv0) {
  GameStartup s;
  // Both folders come first, as every file read below is found through one of them.
  s.contentDir = GamePaths::ContentDir(contentOption, argv0);
  s.dataDir = GamePaths::DataDir(dataOption);

  engine::Settings::SetContentDir(s.contentDir);
  engine::UserSettings::Start(s.contentDir / "settings.toml", s.dataDir / "settings.toml",
                              [](const engine::Settings& mine) { engine::InputBindings::FromSettings(mine); });

  // This dereferences the current settings, so it has to follow the start of the user settings
  // above.
  game::PlayerSettings::Apply(*engine::Settings::Current());

  s.buildList = engine::JsonSceneLoader::ReadBuildList(s.contentDir / "build.json");
  RegisterGameModules();
  ClipCatalogue::Load(s.contentDir / "clips.json");
  // Textures first: materials and guns name them.
  TextureCatalogue::Load(s.contentDir / "textures.json");
  MaterialCatalogue::Load(s.contentDir / "materials.json");
  SpriteCatalogue::Load(s.contentDir / "sprites.json");
  GunCatalogueFile::Load(s.contentDir / "guns.json");
  return s;
}
