/*
 * Builds a Material from each catalogue entry and adds it to the material library. Only the name
 * is required; an optional key that is left out keeps the value a new Material starts with. The
 * material is added after its last check, so a faulty one never reaches the library, though the
 * entries before it stay there.
 */
#include "app/common/MaterialCatalogue.h"

#include <memory>

#include "app/common/CatalogueFile.h"
#include "platform/core/FieldCodec.h"
#include "platform/render/Material.h"
#include "platform/scenefile/SceneFileError.h"

void MaterialCatalogue::Load(const std::filesystem::path& file) {
  CatalogueFile::ForEach(file, "materials", kKeys, [](const nlohmann::json& entry, const std::string& shown,
                                                                   const std::string& where) {
    auto material = std::make_shared<engine::Material>();
    material->name = entry["name"].get<std::string>();
    if (entry.contains("color")) {
      try {
        engine::ReadColor(entry["color"], material->color);
      } catch (const engine::FieldError& e) {
        // The colour reader's message is given the key, the file name and the entry's position on
        // its way out.
        throw engine::SceneFileError(shown, where, std::string("color: ") + e.what());
      }
    }
    if (entry.contains("texture")) {
      if (!entry["texture"].is_string() || entry["texture"].get<std::string>().empty())
        throw engine::SceneFileError(shown, where, "texture: expected a picture file in content/");
      // The "texture" value is a file path, not the name of a catalogue texture: the material gets
      // a Texture object of its own, which carries the material's name.
      material->mainTexture = std::make_shared<engine::Texture>();
      material->mainTexture->name = material->name;
      material->mainTexture->file = entry["texture"].get<std::string>();
    }
    if (entry.contains("tile")) {
      // Zero is refused along with negative numbers, as a repeat needs some length; 0.5 is
      // accepted.
      if (!entry["tile"].is_number() || entry["tile"].get<float>() <= 0)
        throw engine::SceneFileError(shown, where, "tile: expected metres above 0");
      material->textureTile = entry["tile"].get<float>();
    }
    if (entry.contains("decal")) {
      if (!entry["decal"].is_boolean()) throw engine::SceneFileError(shown, where, "decal: expected true or false");
      material->decal = entry["decal"].get<bool>();
    }
    engine::Material::Library().Add(std::move(material));
  });
}
