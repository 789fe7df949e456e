#include "app/common/ClipCatalogue.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/scenefile/JsonFile.h"
#include "platform/scenefile/SceneFileError.h"

void ClipCatalogue::Load(const std::filesystem::path& file) {
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) return;
  const std::string shown = file.filename().string();
  nlohmann::json doc = engine::JsonFile::Read(file, shown);
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array()) {
    throw engine::SceneFileError(shown, "", "expected {\"clips\": [...]}");
  }
  const auto& clips = doc["clips"];
  for (size_t i = 0; i < clips.size(); ++i) {
    const auto& entry = clips[i];
    std::string where = "clips[" + std::to_string(i) + "]";
    if (!entry.is_object()) throw engine::SceneFileError(shown, where, "expected {\"name\": ..., \"length\": ...}");
    engine::CheckKeys(entry, {"name", "length"}, shown, where);
    if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
      throw engine::SceneFileError(shown, where, "name: expected a text");
    }
    if (!entry.contains("length") || !entry["length"].is_number() || entry["length"].get<double>() <= 0) {
      throw engine::SceneFileError(shown, where, "length: expected a number of seconds above 0");
    }
    engine::AudioClips::Register(
        engine::AudioClip::Create(entry["name"].get<std::string>(), entry["length"].get<double>()));
  }
}
