#include "platform/core/SceneEvent.h"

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

struct Found {
  Component* component = nullptr;
  const OperationInfo* op = nullptr;
  const TypeInfo* owner = nullptr;
  const FieldInfo* field = nullptr;  // no operation by that name: a field it sets
  bool setActive = false;
};

Found FindOperation(SceneObject& target, const std::string& operation, const nlohmann::json& argument) {
  Found found;
  size_t dot = operation.find('.');
  std::string typeName = dot == std::string::npos ? std::string() : operation.substr(0, dot);
  std::string opName = dot == std::string::npos ? operation : operation.substr(dot + 1);
  if (typeName.empty() || typeName == "SceneObject") {
    if (opName == "SetActive") {
      found.setActive = true;
      return found;
    }
  }
  // "Type.Operation" looks only at components of that type (or below it).
  const TypeInfo* wanted = nullptr;
  if (!typeName.empty()) {
    wanted = TypeRegistry::Instance().Find(typeName);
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
  if (!target) return;
  Found f = FindOperation(*target, call.operation, call.argument);
  if (f.setActive) {
    if (!call.argument.get().is_boolean()) throw FieldError("SetActive takes true or false, found " + DescribeJson(call.argument));
    return;
  }
  if (f.field) {
    if (call.argument.is_null()) throw FieldError("setting \"" + call.operation + "\" needs a value (" + f.field->kind + ")");
    if (const char* wanted = ArgumentMismatch(f.field->kind, call.argument))
      throw FieldError("field \"" + call.operation + "\" takes " + wanted + ", found " + DescribeJson(call.argument));
    return;
  }
  if (!f.op) throw FieldError("no operation \"" + call.operation + "\" on \"" + target->Path() + "\"");
  if (f.op->argKind.empty() && !call.argument.is_null())
    throw FieldError("operation \"" + call.operation + "\" takes no argument");
  if (!f.op->argKind.empty() && call.argument.is_null())
    throw FieldError("operation \"" + call.operation + "\" needs an argument (" + f.op->argKind + ")");
  if (const char* wanted = ArgumentMismatch(f.op->argKind, call.argument))
    throw FieldError("operation \"" + call.operation + "\" takes " + wanted + ", found " + DescribeJson(call.argument));
}

void FieldCodec<SceneEvent>::Read(const nlohmann::json& j, SceneEvent& out, ReferenceResolver& refs) {
  if (!j.is_array()) throw FieldError("expected a list of {target, operation, argument}, found " + DescribeJson(j));
  SceneEvent result;
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& item = j[i];
    std::string where = "call " + std::to_string(i) + ": ";
    if (!item.is_object() || !item.contains("target") || !item.contains("operation") || !item["operation"].is_string())
      throw FieldError(where + "expected {\"target\": PATH, \"operation\": NAME, \"argument\": VALUE}");
    for (auto it = item.begin(); it != item.end(); ++it) {
      if (it.key() != "target" && it.key() != "operation" && it.key() != "argument")
        throw FieldError(where + "unknown key \"" + it.key() + "\"");
    }
    SceneEventCall call;
    try {
      call.target = ResolveObjectRef(item["target"], refs);
    } catch (const FieldError& e) {
      throw FieldError(where + e.what());
    }
    call.operation = item["operation"].get<std::string>();
    call.argument = item.contains("argument") ? item["argument"] : nlohmann::json();
    try {
      SceneEvent::Validate(call);
    } catch (const FieldError& e) {
      throw FieldError(where + e.what());
    }
    result.calls.push_back(std::move(call));
  }
  out = std::move(result);
}

nlohmann::json FieldCodec<SceneEvent>::Write(const SceneEvent& e) {
  nlohmann::json a = nlohmann::json::array();
  for (const SceneEventCall& c : e.calls) {
    nlohmann::json item = {{"target", c.target ? nlohmann::json(c.target->Path()) : nlohmann::json()},
                           {"operation", c.operation}};
    if (!c.argument.is_null()) item["argument"] = c.argument.get();
    a.push_back(item);
  }
  return a;
}

void FieldCodec<SceneEvent>::Copy(const SceneEvent& from, SceneEvent& to, const CloneMap& map) {
  to.calls = from.calls;
  for (SceneEventCall& c : to.calls) c.target = static_cast<SceneObject*>(map.Remap(c.target.Get()));
}

}  // namespace engine
