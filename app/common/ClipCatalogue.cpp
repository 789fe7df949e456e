#include "app/common/ClipCatalogue.h"

#include "app/common/CatalogueFile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/scenefile/SceneFileError.h"

void ClipCatalogue::Load(const std::filesystem::path& file) {
  CatalogueFile::ForEach(file, "clips", {"name", "length", "group", "caption"},
                         [](const nlohmann::json& entry, const std::string& shown, const std::string& where) {
    if (!entry.contains("length") || !entry["length"].is_number() || entry["length"].get<double>() <= 0) {
      throw engine::SceneFileError(shown, where, "length: expected a number of seconds above 0");
    }
    auto clip = std::make_shared<engine::AudioClip>(entry["name"].get<std::string>(), entry["length"].get<double>());
    if (entry.contains("group")) {
      const nlohmann::json& group = entry["group"];
      if (group != "music" && group != "effects") {
        throw engine::SceneFileError(shown, where, "group: expected \"music\" or \"effects\"");
      }
      clip->SetGroup(group == "music" ? engine::SoundGroup::Music : engine::SoundGroup::Effects);
    }
    if (entry.contains("caption")) {
      if (!entry["caption"].is_string()) throw engine::SceneFileError(shown, where, "caption: expected a text");
      clip->SetCaption(entry["caption"].get<std::string>());
    }
    engine::AudioClips::Register(std::move(clip));
  });
}
