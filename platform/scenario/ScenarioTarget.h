#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class SceneObject;
struct FieldInfo;
class ReferenceResolver;

// What a reference such as "GamePlay.fpsPlayer.hitPoints" reached: an object or
// component, possibly one field of it, or nothing, with the reason.
struct ScenarioTarget {
  std::string path;                  // as the script wrote it
  Object* object = nullptr;          // the component or scene object reached last
  const FieldInfo* field = nullptr;  // the final field, when the path ends in one
  void* self = nullptr;              // what the field's functions take
  std::optional<size_t> index;       // an element of a list of values
  nlohmann::json::json_pointer inner;  // further in: an item's field (details[1].price)
  std::string missing;               // why nothing is there; `object` is null then

  bool found() const { return object != nullptr; }
  // The field's value as files write it. Needs a field.
  nlohmann::json Read() const;
  // Gives the field (or the item or record field reached inside it) a value written as
  // files write it. Throws FieldError for a value of the wrong kind.
  void Write(const nlohmann::json& value, ReferenceResolver& refs) const;
  // The object itself, or the object a component sits on.
  SceneObject* sceneObject() const;
};

}  // namespace engine
