#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

// The mission's small moves on scene objects it may not have been given: a missing
// reference is skipped, as the scene's wiring is the designer's.
namespace game::scene {

inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

inline void SetActiveAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
  for (const auto& object : objects) SetActive(object, active);
}

inline void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

inline void Play(const engine::Ref<engine::AudioSource>& source) {
  if (source) source->Play();
}

// Child `index` of a container, or null where there is none.
inline engine::SceneObject* ChildAt(const engine::Ref<engine::SceneObject>& parent, int index) {
  if (!parent || index < 0 || static_cast<size_t>(index) >= parent->childCount()) return nullptr;
  return parent->GetChild(static_cast<size_t>(index));
}

inline engine::SceneObject* EntryAt(const std::vector<engine::Ref<engine::SceneObject>>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

// Active once the scene is live: its own flag and every parent's. Unlike
// activeInHierarchy it holds for objects not yet reached while the scene is activated.
inline bool ActiveInScene(const engine::SceneObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    if (!t->gameObject().activeSelf()) return false;
  }
  return true;
}

}  // namespace game::scene
