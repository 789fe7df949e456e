// A fuzzed scene file, with every component type of the game registered: it loads or is
// refused with a SceneLoadError, never anything else.
#include <cstddef>
#include <cstdint>

#include "FuzzFolder.h"
#include "app/common/RegisterGameModules.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFileReader.h"
#include "platform/scenefile/JsonSceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    RegisterGameModules();
    engine::Log::SetQuiet(true);
    // The game's own templates, for the scenes that instance them.
    std::error_code ignored;
    std::filesystem::create_directory_symlink(std::filesystem::path(COMMANDO_SOURCE_DIR) / "content/templates",
                                              fuzz::Folder().Path() / "templates", ignored);
    return true;
  }();
  (void)ready;
  fuzz::Folder().Write("scenes/fuzz.json", data, size);
  engine::JsonSceneLoader loader(fuzz::Folder().Path());
  engine::Engine engine;
  engine.scenes().SetLoader(&loader);
  try {
    engine.scenes().LoadFileNow("scenes/fuzz.json", "Fuzz");
  } catch (const engine::SceneLoadError&) {
  }
  return 0;
}
