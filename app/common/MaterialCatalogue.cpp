#include "app/common/MaterialCatalogue.h"

#include <memory>

#include "app/common/CatalogueFile.h"
#include "platform/core/FieldCodec.h"
#include "platform/render/Material.h"
#include "platform/scenefile/SceneFileError.h"

void MaterialCatalogue::Load(const std::filesystem::path& file) {
  CatalogueFile::ForEach(file, "materials", {"name", "color"}, [](const nlohmann::json& entry, const std::string& shown,
                                                                   const std::string& where) {
    auto material = std::make_shared<engine::Material>();
    material->name = entry["name"].get<std::string>();
    if (entry.contains("color")) {
      try {
        engine::ReadColor(entry["color"], material->color);
      } catch (const engine::FieldError& e) {
        throw engine::SceneFileError(shown, where, std::string("color: ") + e.what());
      }
    }
    engine::Material::Library().Add(std::move(material));
  });
}
