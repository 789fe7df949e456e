#pragma once

#include <string_view>

#include "platform/scenario/ScenarioTarget.h"

namespace engine {

class Component;
class Engine;
struct TypeInfo;

// Follows "Type.field.field" through the type registry: the first live component of
// Type in load order (active or not), then each field; a reference field leads on to
// its object or component, `field[N]` to an item of a reference list, and a scene
// object to one of its components by type name ("GamePlay.panel.Text.text").
//
// Names the registry does not know throw ScenarioError (a script error); a chain that
// runs into nothing (no live component, an empty reference) returns `missing`.
class ScenarioPath {
 public:
  // The path must end in a field.
  static ScenarioTarget ResolveField(Engine& engine, std::string_view path);
  // The path must end at an object; a final reference field is followed.
  static ScenarioTarget ResolveObject(Engine& engine, std::string_view path);

  // An object by "/"-separated path from any scene's roots, hidden ones included.
  static SceneObject* FindAny(Engine& engine, std::string_view path);
  // "Type.field..." when the part before the first dot names a registered type, else an
  // object path (hidden objects included), for the commands that take either.
  static ScenarioTarget ResolveObjectOrPath(Engine& engine, std::string_view spec);

  // A registered type, or ScenarioError.
  static const TypeInfo& FindType(std::string_view name);
  static Component* FirstLive(Engine& engine, const TypeInfo& type);
  // The component of `type` on the object (first in order), or null.
  static Component* ComponentOn(const SceneObject& object, const TypeInfo& type);
};

}  // namespace engine
