/*
 * Builds a Texture from each catalogue entry and adds it to the texture library. The entry must
 * name a file, while width and height are optional and separate from each other. Only the path is
 * stored here; the picture is not opened, so a wrong path does not show up in this step.
 */
#include "app/common/TextureCatalogue.h"

#include <memory>

#include "app/common/CatalogueFile.h"
#include "platform/render/Texture.h"
#include "platform/scenefile/SceneFileError.h"

void TextureCatalogue::Load(const std::filesystem::path& file) {
  CatalogueFile::ForEach(file, "textures", kKeys,
                         [](const nlohmann::json& entry, const std::string& shown, const std::string& where) {
                           auto texture = std::make_shared<engine::Texture>();
                           texture->name = entry["name"].get<std::string>();
                           if (!entry.contains("file") || !entry["file"].is_string() ||
                               entry["file"].get<std::string>().empty())
                             throw engine::SceneFileError(shown, where, "file: expected a picture file in content/");
                           texture->file = entry["file"].get<std::string>();
                           // Both sizes share one check, and the key's first letter picks the
                           // field to set. "width": 64 sets the width to 64; "height": 0 and
                           // "height": 64.0 both throw, the second because it is not an integer.
                           for (const char* key : {"width", "height"}) {
                             if (!entry.contains(key)) continue;
                             if (!entry[key].is_number_integer() || entry[key].get<int>() <= 0)
                               throw engine::SceneFileError(shown, where, std::string(key) + ": expected pixels above 0");
                             (key[0] == 'w' ? texture->width : texture->height) = entry[key].get<int>();
                           }
                           engine::Texture::Library().Add(std::move(texture));
                         });
}
