#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Shared assets of one kind (materials, textures, sprites) by name. Handles are shared,
// so changing an asset (a material's main texture) shows wherever it is used.
template <class T>
class AssetLibrary {
 public:
  // The asset of that name, made with its defaults on first mention.
  std::shared_ptr<T> Get(std::string_view name) {
    if (auto found = Find(name)) return found;
    auto made = std::make_shared<T>();
    made->name = std::string(name);
    assets_.emplace(made->name, made);
    return made;
  }
  std::shared_ptr<T> Find(std::string_view name) const {
    auto it = assets_.find(std::string(name));
    return it == assets_.end() ? nullptr : it->second;
  }
  // Defines (or redefines) an asset under its own name.
  void Add(std::shared_ptr<T> asset) { assets_[asset->name] = std::move(asset); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto& [name, asset] : assets_) names.push_back(name);
    return names;
  }
  void Clear() { assets_.clear(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<T>> assets_;
};

}  // namespace engine
