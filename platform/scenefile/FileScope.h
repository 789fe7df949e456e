#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/ReferenceResolver.h"

namespace engine {

class SceneObject;

// The objects one file can name. A scene file sees paths from the scene's roots; a
// template sees paths from its own root ("." is the root), whatever the instance is
// called and wherever it is placed. Paths are looked up in a map filled as objects
// are made, so a reference costs one lookup however large the scene.
class FileScope : public ReferenceResolver {
 public:
  // Builds (once) the template asset a "@path" reference names; returns its root.
  using AssetSource = std::function<SceneObject*(std::string_view templatePath)>;

  // `rootName` is the template root's name as its file writes it (empty for a scene).
  FileScope(std::string file, bool isTemplate, std::string rootName, AssetSource assets);

  const std::string& file() const { return file_; }

  // Each object made while this file's content is built, parents first; `fullPath` is
  // its path from the scene's roots. The first object of a template scope is its root.
  void Add(SceneObject& object, const std::string& fullPath);
  // An object by a path relative to this file ("" or "." for a template's root).
  SceneObject* Find(std::string_view path) const;
  // How messages show an object of this file: its path as the file sees it.
  std::string Shown(const SceneObject& object) const;

  SceneObject* Resolve(std::string_view path) override;

 private:
  std::string file_;
  bool isTemplate_;
  std::string rootName_;
  AssetSource assets_;
  SceneObject* root_ = nullptr;
  size_t rootPathLength_ = 0;
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, SceneObject*, PathHash, std::equal_to<>> objects_;
};

}  // namespace engine
