/*
 * Exact-name linear searches over a loaded model, where the first of several equal names wins.
 */
#include "platform/model/ModelAsset.h"

namespace engine {

int ModelAsset::FindNode(std::string_view name) const {
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const ModelClip* ModelAsset::FindClip(std::string_view name) const {
  // An empty request never matches an unnamed clip.
  if (name.empty()) return nullptr;
  for (const ModelClip& c : clips) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

}  // namespace engine
