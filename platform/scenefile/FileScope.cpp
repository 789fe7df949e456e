#include "platform/scenefile/FileScope.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace engine {

FileScope::FileScope(std::string file, bool isTemplate, std::string rootName, AssetSource assets)
    : file_(std::move(file)), isTemplate_(isTemplate), rootName_(std::move(rootName)), assets_(std::move(assets)) {}

std::string_view FileScope::Keep(std::string_view path) {
  // Small at first, as most scopes are a template's few objects; doubling for a scene's thousands.
  constexpr size_t kFirstBlock = 512, kLargestBlock = 64 * 1024;
  if (blocks_.empty() || path.size() > blockSize_ - blockUsed_) {
    blockSize_ = std::max(blocks_.empty() ? kFirstBlock : std::min(2 * blockSize_, kLargestBlock), path.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
    blockUsed_ = 0;
  }
  char* at = blocks_.back().get() + blockUsed_;
  std::copy(path.begin(), path.end(), at);
  blockUsed_ += path.size();
  return {at, path.size()};
}

void FileScope::Add(SceneObject& object, const std::string& fullPath) {
  std::string_view path = fullPath;
  if (isTemplate_) {
    if (!root_) {
      root_ = &object;
      rootPathLength_ = fullPath.size();
      return;
    }
    path.remove_prefix(rootPathLength_ + 1);
  }
  // The first of several objects with one path wins, as a lookup by names would. The
  // path is kept before it is known to be new, so one lookup does; a repeated one is
  // the last thing kept, and is taken back.
  if (!objects_.try_emplace(Keep(path), &object).second) blockUsed_ -= path.size();
}

SceneObject* FileScope::Find(std::string_view path) const {
  if (isTemplate_ && (path.empty() || path == ".")) return root_;
  auto it = objects_.find(path);
  return it == objects_.end() ? nullptr : it->second;
}

std::string FileScope::Shown(const SceneObject& object) const {
  if (!isTemplate_ || !root_) return object.Path();
  if (&object == root_) return rootName_;
  return rootName_ + object.Path().substr(root_->Path().size());
}

SceneObject* FileScope::Resolve(std::string_view path) {
  if (!path.empty() && path.front() == '@') return assets_(path.substr(1));
  return Find(path);
}

}  // namespace engine
