#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/robin_map.h>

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
  // A load makes thousands of paths: they are kept in large blocks, and the map holds
  // views of them in one open table rather than a node and a string apiece.
  std::string_view Keep(std::string_view path);
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t blockSize_ = 0, blockUsed_ = 0;
  tsl::robin_map<std::string_view, SceneObject*, std::hash<std::string_view>, std::equal_to<>,
                 std::allocator<std::pair<std::string_view, SceneObject*>>, true>
      objects_;
};

}  // namespace engine
