// The same fuzzed bytes as a build list, a material catalogue and a clip catalogue: each
// reads or is refused with a SceneLoadError, never anything else.
#include <cstddef>
#include <cstdint>

#include "FuzzFolder.h"
#include "app/common/ClipCatalogue.h"
#include "app/common/MaterialCatalogue.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFileReader.h"
#include "platform/scenefile/JsonSceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetQuiet(true), true);
  (void)quiet;
  const auto file = fuzz::Folder().Write("list.json", data, size);
  try {
    (void)engine::JsonSceneLoader::ReadBuildList(file);
  } catch (const engine::SceneLoadError&) {
  }
  try {
    MaterialCatalogue::Load(file);
  } catch (const engine::SceneLoadError&) {
  }
  try {
    ClipCatalogue::Load(file);
  } catch (const engine::SceneLoadError&) {
  }
  return 0;
}
