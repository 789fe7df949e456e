/*
 * Turns each entry of the clip catalogue into an AudioClip and registers it. An entry with a file
 * takes its clip from that file, found by SoundPath; one without must give a length. Group and
 * caption are then set on the clip, and registration comes last, so an entry that fails a check is
 * not registered itself, while those before it already are.
 */
#include "app/common/ClipCatalogue.h"

#include "app/common/CatalogueFile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/SoundFile.h"
#include "platform/scenefile/SceneFileError.h"

namespace {

// A sound file named by the catalogue, inside the catalogue's own folder.
std::filesystem::path SoundPath(const std::filesystem::path& catalogue, const nlohmann::json& entry,
                                const std::string& shown, const std::string& where) {
  // The caller must have seen that "file" is present, because [] on a const JSON object needs an
  // existing key.
  if (!entry["file"].is_string() || entry["file"].get<std::string>().empty()) {
    throw engine::SceneFileError(shown, where, "file: expected a path");
  }
  std::filesystem::path file(entry["file"].get<std::string>());
  // The path is compared part by part, so "sounds/../a.ogg" is refused while "a..b.ogg" passes. An
  // absolute path must be refused too, since joining it below would replace the catalogue's
  // folder; it has at least a root part, so the loop does run for it.
  for (const auto& part : file) {
    if (file.is_absolute() || part == "..") {
      throw engine::SceneFileError(shown, where, "file: expected a path inside the content folder");
    }
  }
  return catalogue.parent_path() / file;
}

}  // namespace

void ClipCatalogue::Load(const std::filesystem::path& file) {
  CatalogueFile::ForEach(file, "clips", kKeys,
                         [&](const nlohmann::json& entry, const std::string& shown, const std::string& where) {
    const std::string name = entry["name"].get<std::string>();
    std::shared_ptr<engine::AudioClip> clip;
    if (entry.contains("file")) {
      try {
        // With a file given, a "length" in the same entry is neither checked nor used.
        clip = engine::AudioClip::FromFile(name, SoundPath(file, entry, shown, where));
      } catch (const engine::SoundFileError& e) {
        // The sound error is rethrown with the catalogue's file name and the entry's position
        // added.
        throw engine::SceneFileError(shown, where, std::string("file: ") + e.what());
      }
    } else {
      if (!entry.contains("length") || !entry["length"].is_number() || entry["length"].get<double>() <= 0) {
        throw engine::SceneFileError(shown, where, "length: expected a number of seconds above 0");
      }
      clip = std::make_shared<engine::AudioClip>(name, entry["length"].get<double>());
    }
    if (entry.contains("group")) {
      const nlohmann::json& group = entry["group"];
      // A value that is not a string, such as 3, compares unequal to both names and so gets the
      // same error.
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
