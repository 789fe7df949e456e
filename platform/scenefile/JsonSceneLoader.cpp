/*
 * Runs each scene load through a SceneBuilder of its own, so loads share nothing but the content
 * root. The build list takes a separate route: JsonFile reads the whole document, and each entry
 * is checked before it joins the result. The first bad entry throws, so a caller gets the complete
 * list or none of it.
 */
#include "platform/scenefile/JsonSceneLoader.h"

#include <set>

#include "platform/core/FieldCodec.h"
#include "platform/scenefile/JsonFile.h"
#include "platform/scenefile/SceneBuilder.h"
#include "platform/scenefile/SceneFileError.h"

namespace engine {

JsonSceneLoader::JsonSceneLoader(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

void JsonSceneLoader::Build(const std::string& path, Scene& scene, Engine& engine) {
  try {
    SceneBuilder(root_, scene, engine).Build(path);
  } catch (const SceneLoadError&) {
    // Handlers are tried in order, so an error that already names its file and object leaves here
    // unchanged; the handler below gives the others at least the scene's path.
    throw;
  } catch (const std::exception& e) {
    throw SceneFileError(path, "", e.what());
  }
}

std::vector<BuildEntry> JsonSceneLoader::ReadBuildList(const std::filesystem::path& file) {
  const std::string shown = file.string();
  const nlohmann::json doc = JsonFile::Read(file, shown);
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    throw SceneFileError(shown, "", "expected {\"scenes\": [{\"name\": NAME, \"path\": FILE}, ...]}");
  CheckKeys(doc, {"scenes"}, shown, "");
  std::vector<BuildEntry> entries;
  std::set<std::string> names;
  const nlohmann::json& scenes = doc["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    const nlohmann::json& item = scenes[i];
    const std::string where = "scenes[" + std::to_string(i) + "]";
    if (!item.is_object()) throw SceneFileError(shown, where, "expected {\"name\": NAME, \"path\": FILE}");
    CheckKeys(item, {"name", "path"}, shown, where);
    BuildEntry entry;
    for (auto [key, out] : {std::pair{"name", &entry.name}, std::pair{"path", &entry.path}}) {
      auto value = item.find(key);
      if (value == item.end() || !value->is_string() || value->get_ref<const std::string&>().empty())
        throw SceneFileError(shown, where, std::string(key) + ": expected a non-empty text, found " +
                                               (value == item.end() ? "nothing" : DescribeJson(*value)));
      *out = value->get<std::string>();
    }
    // Names must be unique, paths need not be: with "Menu" at entries 0 and 2, the second insert
    // reports false and the error points at scenes[2].
    if (!names.insert(entry.name).second)
      throw SceneFileError(shown, where, "the name \"" + entry.name + "\" is already in the list");
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace engine
