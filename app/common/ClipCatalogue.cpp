#include "app/common/ClipCatalogue.h"

#include "app/common/CatalogueFile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/scenefile/SceneFileError.h"

void ClipCatalogue::Load(const std::filesystem::path& file) {
  CatalogueFile::ForEach(file, "clips", {"name", "length"}, [](const nlohmann::json& entry, const std::string& shown,
                                                                const std::string& where) {
    if (!entry.contains("length") || !entry["length"].is_number() || entry["length"].get<double>() <= 0) {
      throw engine::SceneFileError(shown, where, "length: expected a number of seconds above 0");
    }
    engine::AudioClips::Register(engine::AudioClip::Create(entry["name"].get<std::string>(), entry["length"].get<double>()));
  });
}
