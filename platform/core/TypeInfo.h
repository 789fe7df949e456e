#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldValue.h"

namespace engine {

class CloneMap;
class Component;
class Object;
class ReferenceResolver;

// One registered field. `self` is a pointer to the declaring type (or nullptr for a
// static field); TypeInfo::Self makes it from a component.
struct FieldInfo {
  std::string name;
  std::string kind;  // "int", "float", "text", "ref", "list", "event", ...
  // Takes a JSON value as well (it converts to a FieldValue in place).
  std::function<void(void* self, const FieldValue& value, ReferenceResolver& refs)> read;
  std::function<nlohmann::json(const void* self)> write;
  std::function<void(const void* from, void* to, const CloneMap& map)> copy;
  // For reference fields: the object referred to (a scene object or component), or null.
  std::function<Object*(const void* self)> deref;
  // For list fields: element count and the element as an object, where elements are references.
  std::function<size_t(const void* self)> size;
  std::function<Object*(const void* self, size_t index)> derefAt;
  bool isStatic = false;
  // Static fields only: takes the value as it is now and gives back what puts it back.
  std::function<std::function<void()>()> keep;
};

struct OperationInfo {
  std::string name;
  std::string argKind;  // empty for none
  std::function<void(void* self, const nlohmann::json& arg, ReferenceResolver& refs)> invoke;
};

// A component type as the registry knows it: name, base, factory, fields, operations.
struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::function<void*(Component&)> cast;               // to this exact type
  std::vector<FieldInfo> fields;
  std::vector<FieldInfo> statics;
  std::vector<OperationInfo> operations;
  // Puts the statics back to their start values when a scene is loaded in place of
  // everything: state each scene states for itself (its look), so none is left over
  // from the scene before. Empty for statics that outlive scenes (the run state).
  std::function<void()> resetStaticsWithScene;
  bool hasStart = false, hasUpdate = false, hasLateUpdate = false, hasPhysicsStep = false;

  bool IsA(const TypeInfo& other) const;
  // Searches this type, then its bases. `owner` receives the declaring type.
  const FieldInfo* FindField(std::string_view field, const TypeInfo** owner = nullptr) const;
  const FieldInfo* FindStatic(std::string_view field) const;
  // An operation may come in two forms under one name, with and without an argument;
  // given the argument, the form that fits it is taken.
  const OperationInfo* FindOperation(std::string_view op, const TypeInfo** owner = nullptr,
                                     const nlohmann::json* argument = nullptr) const;
  // Every field of the type and its bases, bases first.
  std::vector<std::pair<const TypeInfo*, const FieldInfo*>> AllFields() const;
};

}  // namespace engine
