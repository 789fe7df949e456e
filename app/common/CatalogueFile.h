#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reads a content catalogue {"LIST": [{"name": ..., ...}, ...]}: each entry must be an
// object with only the given keys and a non-empty "name". A missing file reads as
// empty; anything broken throws SceneLoadError naming the file and the entry.
class CatalogueFile {
 public:
  using Entry = std::function<void(const nlohmann::json& entry, const std::string& file, const std::string& where)>;
  static void ForEach(const std::filesystem::path& file, std::string_view list,
                      std::initializer_list<std::string_view> keys, const Entry& each);
};
