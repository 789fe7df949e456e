/*
 * Turns mistakes in a scene file into errors of one shape: CheckKeys finds a stray key,
 * UnknownKeyError lists the permitted names, and SceneFileError joins the parts into the text.
 */
#include "platform/scenefile/SceneFileError.h"

#include <algorithm>

namespace engine {

SceneLoadError SceneFileError(std::string_view file, std::string_view where, std::string_view problem) {
  std::string text(file);
  if (!where.empty()) text.append(": ").append(where);
  text.append(": ").append(problem);
  return SceneLoadError(text);
}

SceneLoadError UnknownKeyError(std::string_view file, std::string_view where, std::string_view key,
                               std::initializer_list<std::string_view> allowed) {
  std::string list;
  for (std::string_view name : allowed) list.append(list.empty() ? "" : ", ").append(name);
  return SceneFileError(file, where, "unknown key \"" + std::string(key) + "\" (expected " + list + ")");
}

void CheckKeys(const nlohmann::json& node, std::initializer_list<std::string_view> allowed, std::string_view file,
               std::string_view where) {
  // nlohmann::json keeps object keys sorted, so the key reported is the first by name, not by
  // place in the file; an empty object passes.
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
      throw UnknownKeyError(file, where, it.key(), allowed);
  }
}

}  // namespace engine
