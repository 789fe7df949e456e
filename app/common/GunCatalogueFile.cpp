/*
 * Reads the gun catalogue into local lists and hands it to the game in one step at the end, so a
 * faulty entry leaves the game's catalogue as it was. Each entry passes the shared catalogue
 * checks, is decoded into a Details record by the field codec, and is then checked for a repeated
 * name and for its step prices. The price of a diamond stands beside the list and is read
 * separately.
 */
#include "app/common/GunCatalogueFile.h"

#include <set>
#include <string>
#include <vector>

#include "app/common/CatalogueFile.h"
#include "game/core/GunCatalogue.h"
#include "platform/core/FieldError.h"
#include "platform/core/ReferenceResolver.h"
#include "platform/scenefile/JsonFile.h"
#include "platform/scenefile/SceneFileError.h"

namespace {

// The catalogue names no scene objects: the garage places each gun's display itself.
class NoObjects : public engine::ReferenceResolver {
 public:
  // Whatever name is asked for, the answer is no object.
  engine::SceneObject* Resolve(std::string_view) override { return nullptr; }
};

}  // namespace

void GunCatalogueFile::Load(const std::filesystem::path& file) {
  std::vector<game::Details> guns;
  std::set<std::string> names;
  NoObjects refs;
  CatalogueFile::ForEach(
      file, "guns",
      {"name", "unlocked", "price", "priceInDiamond", "scope", "range", "stability", "magzine", "damage",
       "scopePropertyBarValue", "rangePropertyBarValue", "stabilityPropertyBarValue", "magzinePropertyBarValue",
       "damagePropertyBarValue", "objectPropertyBarValue", "scopePrice", "rangePrice", "StabilityPrice",
       "magzinePrice", "damagePrice", "silencerPrice", "GunMaterial", "GunTexture", "texturePrice", "weapon"},
      [&](const nlohmann::json& entry, const std::string& shown, const std::string& where) {
        nlohmann::json record = entry;
        // "weapon" is an allowed key of the entry but is taken out of this copy, so the codec is
        // given only the rest.
        record.erase("weapon");
        game::Details gun;
        try {
          engine::FieldCodec<game::Details>::Read(record, gun, refs);
        } catch (const engine::FieldError& e) {
          throw engine::SceneFileError(shown, where, e.what());
        }
        // The name prefixes every key the gun keeps: two guns of one name would share a save.
        if (!names.insert(gun.name).second)
          throw engine::SceneFileError(shown, where, "name: \"" + gun.name + "\" is used by an earlier gun");
        // A list of 4 or 6 prices is refused, as is a missing one. The test reads the JSON record
        // because a left-out key is visible there.
        for (const char* steps : {"scopePrice", "rangePrice", "StabilityPrice", "magzinePrice", "damagePrice"}) {
          if (!record.contains(steps) || record[steps].size() != 5)
            throw engine::SceneFileError(shown, where, std::string(steps) + ": expected the 5 step prices");
        }
        guns.push_back(std::move(gun));
      });
  // A missing file and an empty list both end here, before a diamond price is asked for.
  if (guns.empty()) return;
  const std::string shown = file.filename().string();
  // ForEach passes on only the entries, so the file is read again to reach the top-level
  // "diamondPrice".
  nlohmann::json doc = engine::JsonFile::Read(file, shown);
  if (!doc.contains("diamondPrice") || !doc["diamondPrice"].is_number_integer())
    throw engine::SceneFileError(shown, "", "diamondPrice: expected the cash price of one diamond");
  game::GunCatalogue::Set(std::move(guns), doc["diamondPrice"].get<int>());
}
