#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class SceneObject;
struct FieldInfo;

// What a reference such as "GamePlay.fpsPlayer.hitPoints" reached: an object or
// component, possibly one field of it, or nothing, with the reason.
struct ScenarioTarget {
  std::string path;                  // as the script wrote it
  Object* object = nullptr;          // the component or scene object reached last
  const FieldInfo* field = nullptr;  // the final field, when the path ends in one
  void* self = nullptr;              // what the field's functions take
  std::optional<size_t> index;       // an element of a list of values
  std::string missing;               // why nothing is there; `object` is null then

  bool found() const { return object != nullptr; }
  // The field's value as files write it. Needs a field.
  nlohmann::json Read() const;
  // The object itself, or the object a component sits on.
  SceneObject* sceneObject() const;
};

}  // namespace engine
