/*
 * Builds a Sprite with a Texture of its own from each catalogue entry and adds it to the sprite
 * library. Name and file are both required: the shared reader checks the name, the callback the
 * file.
 */
#include "app/common/SpriteCatalogue.h"

#include <memory>

#include "app/common/CatalogueFile.h"
#include "platform/render/Sprite.h"
#include "platform/scenefile/SceneFileError.h"

void SpriteCatalogue::Load(const std::filesystem::path& file) {
  CatalogueFile::ForEach(file, "sprites", kKeys,
                         [](const nlohmann::json& entry, const std::string& shown, const std::string& where) {
                           // The file is checked before anything is built, so a faulty entry adds
                           // nothing; sprites from earlier entries stay in the library.
                           if (!entry.contains("file") || !entry["file"].is_string() ||
                               entry["file"].get<std::string>().empty())
                             throw engine::SceneFileError(shown, where, "file: expected a picture file in content/");
                           auto sprite = std::make_shared<engine::Sprite>();
                           sprite->name = entry["name"].get<std::string>();
                           sprite->texture = std::make_shared<engine::Texture>();
                           // The texture takes the sprite's name, while its file says which
                           // picture it shows.
                           sprite->texture->name = sprite->name;
                           sprite->texture->file = entry["file"].get<std::string>();
                           engine::Sprite::Library().Add(std::move(sprite));
                         });
}
