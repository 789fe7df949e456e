// A fuzzed timeline file: a timeline or a TimelineError (a SceneLoadError for text that
// is not JSON), never anything else.
#include <cstddef>
#include <cstdint>

#include "FuzzFolder.h"
#include "platform/core/SceneFileReader.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelineError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::Folder().Write("timelines/fuzz.json", data, size);
  try {
    (void)engine::TimelineAsset::Load(file);
  } catch (const engine::TimelineError&) {
  } catch (const engine::SceneLoadError&) {
  }
  return 0;
}
