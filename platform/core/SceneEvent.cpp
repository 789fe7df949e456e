/*
 * Resolves operation names to something on a target object, runs them, and reads, checks, writes
 * and copies lists of such calls. FindOperation is the shared step: Validate uses it when a list
 * is read, and InvokeOperation repeats it on every run, because the target's components may have
 * changed since. A name ends up as SetActive, a component operation or a field to set, tried in
 * that order. Problems found while reading throw FieldError, while Invoke logs a missing operation
 * or a FieldError and goes on with the next call.
 */
#include "platform/core/SceneEvent.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeRegistry.h"

namespace engine {
namespace {

// Scene events carry their arguments as values; a reference argument names an object
// path from the scene's roots.
class EngineResolver : public ReferenceResolver {
 public:
  SceneObject* Resolve(std::string_view path) override {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindObject(path) : nullptr;
  }
};

// Result of a lookup: at most one of op, field and setActive is set, and none of them means the
// name was not found. The owner comes from the type's lookup, and its cast turns the component
// into what the operation or field works on.
struct Found {
  Component* component = nullptr;
  const OperationInfo* op = nullptr;
  const TypeInfo* owner = nullptr;
  const FieldInfo* field = nullptr;  // no operation by that name: a field it sets
  bool setActive = false;
};

Found FindOperation(SceneObject& target, const std::string& operation, const nlohmann::json& argument) {
  Found found;
  const std::string_view whole = operation;
  // Splits at the first dot: "Door.Open" gives "Door" and "Open", while a plain "Open" leaves the
  // type name empty.
  const size_t dot = whole.find('.');
  const std::string_view typeName = dot == std::string_view::npos ? std::string_view() : whole.substr(0, dot);
  const std::string_view opName = dot == std::string_view::npos ? whole : whole.substr(dot + 1);
  if (typeName.empty() || typeName == "SceneObject") {
    // Decided before the components are asked, so a plain SetActive is the object's own;
    // "Door.SetActive" does not come here.
    if (opName == "SetActive") {
      found.setActive = true;
      return found;
    }
  }
  // "Type.Operation" looks only at components of that type (or below it).
  const TypeInfo* wanted = nullptr;
  if (!typeName.empty()) {
    wanted = TypeRegistry::Instance().Find(typeName);
    // An unknown type name finds nothing, rather than falling back to a search of all components.
    if (!wanted) return found;
  }
  auto skipped = [wanted](const TypeInfo& type) { return wanted && !type.IsA(*wanted); };
  for (auto& c : target.components()) {
    const TypeInfo& type = c->GetType();
    if (skipped(type)) continue;
    if (const OperationInfo* op = type.FindOperation(opName, &found.owner, &argument)) {
      found.component = c.get();
      found.op = op;
      return found;
    }
  }
  // As editors' events do, a wired call may also set a field by name ("statu").
  for (auto& c : target.components()) {
    const TypeInfo& type = c->GetType();
    if (skipped(type)) continue;
    // This pass starts only after the matching components were all asked for an operation, so an
    // operation on a later component wins over a field on an earlier one.
    if (const FieldInfo* field = type.FindField(opName, &found.owner)) {
      found.component = c.get();
      found.field = field;
      return found;
    }
  }
  return found;
}

// What a plain argument kind needs, or nullptr when the value fits (other kinds are
// checked when the call runs).
const char* ArgumentMismatch(const std::string& kind, const nlohmann::json& arg) {
  if (kind == "bool" && !arg.is_boolean()) return "true or false";
  // Signed and unsigned integers both pass, so 3 fits int and float, while 3.5 fits only float.
  if (kind == "int" && !arg.is_number_integer()) return "an integer";
  if (kind == "float" && !arg.is_number()) return "a number";
  if (kind == "text" && !arg.is_string()) return "a text";
  return nullptr;
}

}  // namespace

bool InvokeOperation(SceneObject& target, const std::string& operation, const nlohmann::json& argument,
                     ReferenceResolver& refs) {
  Found f = FindOperation(target, operation, argument);
  if (f.setActive) {
    bool value = true;
    FieldCodec<bool>::Read(argument, value, refs);
    target.SetActive(value);
    return true;
  }
  if (f.field) {
    f.field->read(f.owner->cast(*f.component), argument, refs);
    return true;
  }
  if (!f.op) return false;
  f.op->invoke(f.owner->cast(*f.component), argument, refs);
  return true;
}

void SceneEvent::Invoke() const {
  EngineResolver refs;
  // A call may change the list it belongs to (a handler rewiring its button).
  std::vector<SceneEventCall> snapshot = calls;
  for (const SceneEventCall& call : snapshot) {
    SceneObject* target = call.target.Get();
    // A destroyed target reads empty, and its call is passed over without a message.
    if (!target) continue;
    try {
      if (!InvokeOperation(*target, call.operation, call.argument, refs))
        Log::Warning("No operation " + call.operation + " on " + target->Path());
    } catch (const FieldError& e) {
      Log::Error("Scene event " + call.operation + " on " + target->Path() + ": " + e.what());
    }
  }
}

void SceneEvent::Validate(const SceneEventCall& call) {
  SceneObject* target = call.target.Get();
  // With no target there is nothing to look the name up on, so the call passes unchecked.
  if (!target) return;
  Found f = FindOperation(*target, call.operation, call.argument);
  if (f.setActive) {
    if (!call.argument.get().is_boolean()) throw FieldError("SetActive takes true or false, found " + DescribeJson(call.argument));
    return;
  }
  if (f.field) {
    // Null is refused here because ArgumentMismatch tests only the four plain kinds and would let
    // it through for others.
    if (call.argument.is_null()) throw FieldError("setting \"" + call.operation + "\" needs a value (" + f.field->kind + ")");
    if (const char* wanted = ArgumentMismatch(f.field->kind, call.argument))
      throw FieldError("field \"" + call.operation + "\" takes " + wanted + ", found " + DescribeJson(call.argument));
    return;
  }
  if (!f.op) throw FieldError("no operation \"" + call.operation + "\" on \"" + target->Path() + "\"");
  // An empty argKind marks an operation without an argument. Null stands for "none given", so an
  // explicit null in the file counts as no argument.
  if (f.op->argKind.empty() && !call.argument.is_null())
    throw FieldError("operation \"" + call.operation + "\" takes no argument");
  if (!f.op->argKind.empty() && call.argument.is_null())
    throw FieldError("operation \"" + call.operation + "\" needs an argument (" + f.op->argKind + ")");
  if (const char* wanted = ArgumentMismatch(f.op->argKind, call.argument))
    throw FieldError("operation \"" + call.operation + "\" takes " + wanted + ", found " + DescribeJson(call.argument));
}

// The list is built aside and moved into out at the end, so a throw in any item leaves the old
// calls untouched.
void FieldCodec<SceneEvent>::Read(const FieldValue& j, SceneEvent& out, ReferenceResolver& refs) {
  if (!j.is_array()) throw FieldError("expected a list of {target, operation, argument}, found " + j.Describe());
  SceneEvent result;
  result.calls.reserve(j.size());
  j.ForEach([&](std::string_view, const FieldValue& item) {
    // The current item is not in result yet, so the count is its zero-based index: an error in the
    // third item starts with "call 2: ".
    auto where = [&] { return "call " + std::to_string(result.calls.size()) + ": "; };
    std::optional<FieldValue> target, operation, argument;
    std::optional<std::string_view> unknown;  // the first in key order
    item.ForEach([&](std::string_view key, const FieldValue& value) {
      if (key == "target") {
        target = value;
      } else if (key == "operation") {
        operation = value;
      } else if (key == "argument") {
        argument = value;
      } else if (!unknown) {
        unknown = key;
      }
    });
    // The shape is checked before unknown keys: ForEach walks a list with empty keys and does
    // nothing for a scalar, so an item that is no record gets the message showing the expected
    // form.
    if (!item.is_object() || !target || !operation || !operation->is_string())
      throw FieldError(where() + "expected {\"target\": PATH, \"operation\": NAME, \"argument\": VALUE}");
    if (unknown) throw FieldError(where() + "unknown key \"" + std::string(*unknown) + "\"");
    SceneEventCall call;
    try {
      call.target = ResolveObjectRef(*target, refs);
    } catch (const FieldError& e) {
      throw FieldError(where() + e.what());
    }
    call.operation = operation->text();
    if (argument) call.argument = argument->ToJson();
    try {
      SceneEvent::Validate(call);
    } catch (const FieldError& e) {
      throw FieldError(where() + e.what());
    }
    result.calls.push_back(std::move(call));
  });
  out = std::move(result);
}

nlohmann::json FieldCodec<SceneEvent>::Write(const SceneEvent& e) {
  nlohmann::json a = nlohmann::json::array();
  for (const SceneEventCall& c : e.calls) {
    // A target destroyed since is written as null.
    nlohmann::json item = {{"target", c.target ? nlohmann::json(c.target->Path()) : nlohmann::json()},
                           {"operation", c.operation}};
    // Left out when null; Read then keeps the default null, so nothing is lost.
    if (!c.argument.is_null()) item["argument"] = c.argument.get();
    a.push_back(item);
  }
  return a;
}

void FieldCodec<SceneEvent>::Copy(const SceneEvent& from, SceneEvent& to, const CloneMap& map) {
  to.calls = from.calls;
  // The copied handles still name the source's targets, so each goes through the clone map.
  for (SceneEventCall& c : to.calls) c.target = static_cast<SceneObject*>(map.Remap(c.target.Get()));
}

}  // namespace engine
