/*
 * Walks the entries of one named list in a JSON file and hands each to the caller's callback once
 * its shape has been checked. The callback also gets the bare file name and a position such as
 * "clips[2]", so its own errors can point at the same entry. Checking and handing over alternate,
 * so a fault in entry 3 comes after entries 0 to 2 have gone through.
 */
#include "app/common/CatalogueFile.h"

#include <vector>

#include "platform/scenefile/JsonFile.h"
#include "platform/scenefile/SceneFileError.h"

void CatalogueFile::ForEach(const std::filesystem::path& file, std::string_view list,
                            std::initializer_list<std::string_view> keys, const Entry& each) {
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) return;
  const std::string shown = file.filename().string();
  const std::string listKey(list);
  nlohmann::json doc = engine::JsonFile::Read(file, shown);
  // The order of the tests matters: contains and the [] lookup are only meaningful once the
  // document is known to be an object.
  if (!doc.is_object() || !doc.contains(listKey) || !doc[listKey].is_array()) {
    throw engine::SceneFileError(shown, "", "expected {\"" + listKey + "\": [...]}");
  }
  const auto& entries = doc[listKey];
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    std::string where = listKey + "[" + std::to_string(i) + "]";
    if (!entry.is_object()) throw engine::SceneFileError(shown, where, "expected an object with a \"name\"");
    engine::CheckKeys(entry, keys, shown, where);
    if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
      throw engine::SceneFileError(shown, where, "name: expected a text");
    }
    each(entry, shown, where);
  }
}
