// A fuzzed user settings file over the shipped one, then the input bindings read from
// it: accepted or refused with a SettingsError, never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input/InputBindings.h"
#include "platform/settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::Settings shipped =
      engine::Settings::Load(std::filesystem::path(COMMANDO_SOURCE_DIR) / "content/settings.toml", std::nullopt);
  try {
    engine::Settings user = shipped.WithOverrides(std::string_view(reinterpret_cast<const char*>(data), size), "user.toml");
    (void)engine::InputBindings::FromSettings(user);
  } catch (const engine::SettingsError&) {
  }
  return 0;
}
