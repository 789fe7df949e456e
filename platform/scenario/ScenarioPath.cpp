/*
 * Finds what a script path means in the running game. A path starts at the first live component of
 * a type and goes on through fields, references, list items and component types; Walk follows it
 * and leaves the last segment unfollowed, so ResolveField can use the field itself and
 * ResolveObject can follow it one step more. A path that is wrong as written throws ScenarioError,
 * while one that merely leads to nothing at present returns a target with `missing` filled.
 * ScenarioTarget then reads or writes through the field information, and plain slash paths go
 * through FindAny instead.
 */
#include "platform/scenario/ScenarioPath.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ReferenceResolver.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioError.h"

namespace engine {
namespace {

// One part of a path between dots; items[2] has the name items and index 2.
struct Segment {
  std::string name;
  // Unset when no brackets were written, which is different from [0].
  std::optional<size_t> index;
};

// Game.items[2].name gives Game, items with index 2, and name.
std::vector<Segment> Split(std::string_view path) {
  std::vector<Segment> out;
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    std::string_view part = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    Segment s;
    size_t open = part.find('[');
    s.name = std::string(part.substr(0, open));
    if (open != std::string_view::npos) {
      std::string_view inner = part.substr(open + 1);
      auto index = inner.empty() || inner.back() != ']' ? std::nullopt
                                                        : ScenarioArgs::ToInteger(inner.substr(0, inner.size() - 1));
      // ToInteger accepts a minus sign, so negative numbers need their own test before the cast to
      // size_t.
      if (!index || *index < 0) throw ScenarioError("bad item number in \"" + std::string(part) + "\" (write name[0])");
      s.index = static_cast<size_t>(*index);
    }
    // Catches an empty path, a leading, trailing or doubled dot, and a part that is only [0].
    if (s.name.empty()) throw ScenarioError("\"" + std::string(path) + "\" has an empty name (write Type.field)");
    out.push_back(std::move(s));
    if (dot == std::string_view::npos) return out;
    start = dot + 1;
  }
}

std::string FieldNames(const TypeInfo& type) {
  std::string names;
  for (auto& [owner, field] : type.AllFields()) names += (names.empty() ? "" : ", ") + field->name;
  return names.empty() ? "it has none" : "it has " + names;
}

// Clears what was reached but keeps the path, so the caller can still name it in a message.
ScenarioTarget Missing(ScenarioTarget t, std::string why) {
  t.object = nullptr;
  t.field = nullptr;
  t.missing = std::move(why);
  return t;
}

// Walks on inside a value field (a list of records, a record): items by number and
// record fields by name, as the field's value is written in files.
ScenarioTarget WalkValue(ScenarioTarget t, Object* owner, const FieldInfo* field, void* self,
                         const std::vector<Segment>& segments, size_t at) {
  // A snapshot of the whole field that ends with this call, which is why the result records a json
  // pointer and not an address. For Game.items[2].hp, with `items` a list of records, the pointer
  // becomes /2/hp.
  const nlohmann::json value = field->write(self);
  const nlohmann::json* here = &value;
  std::string reached = segments[0].name;
  for (size_t k = 1; k < at; ++k) reached += "." + segments[k].name;
  nlohmann::json::json_pointer pointer;
  // Throws when the value is no list, but returns false past its end, leaving `here` on the list
  // so that its size can be reported.
  auto item = [&](size_t index) -> bool {
    if (!here->is_array()) throw ScenarioError("\"" + t.path + "\": " + reached + " is not a list");
    if (index >= here->size()) return false;
    pointer /= index;
    here = &(*here)[index];
    reached += "[" + std::to_string(index) + "]";
    return true;
  };
  for (size_t k = at; k < segments.size(); ++k) {
    const Segment& seg = segments[k];
    // The segment at `at` is the field that was just written out, so only its item number applies;
    // later segments name fields inside it.
    if (k > at) {
      if (!here->is_object())
        throw ScenarioError("\"" + t.path + "\": " + reached + " is not a reference, so nothing follows it");
      if (!here->contains(seg.name))
        throw ScenarioError("\"" + t.path + "\": " + reached + " has no field \"" + seg.name + "\"");
      pointer /= seg.name;
      here = &(*here)[seg.name];
      reached += "." + seg.name;
    } else {
      reached += "." + seg.name;
    }
    if (seg.index && !item(*seg.index))
      return Missing(t, reached + " has " + std::to_string(here->size()) + " items");
  }
  t.object = owner;
  t.field = field;
  t.self = self;
  // `index` stays unset on this route; Read and Write go by the pointer.
  t.inner = std::move(pointer);
  return t;
}

// Walks the path up to its last segment, which stays unfollowed: a field of the
// component reached, or an object or component when the path ends in a type name.
ScenarioTarget Walk(Engine& engine, std::string_view path) {
  ScenarioTarget t;
  t.path = std::string(path);
  std::vector<Segment> segments = Split(path);
  if (segments[0].index) throw ScenarioError("\"" + t.path + "\": a type has no items; write Type.field[N]");
  const TypeInfo& type = ScenarioPath::FindType(segments[0].name);
  // The walk starts from one live component only; others of the type are not tried if this one
  // leads nowhere.
  Object* current = ScenarioPath::FirstLive(engine, type);
  if (!current) return Missing(t, "there is no live " + type.name);
  std::string reached = segments[0].name;
  for (size_t i = 1; i < segments.size(); ++i) {
    const Segment& seg = segments[i];
    const bool last = i + 1 == segments.size();
    // A scene object has no fields to follow here, so the next segment must name a component type
    // on it.
    if (auto* object = dynamic_cast<SceneObject*>(current)) {
      if (seg.index) throw ScenarioError("\"" + t.path + "\": " + reached + " is an object, it has no items");
      const TypeInfo* wanted = TypeRegistry::Instance().Find(seg.name);
      // An unknown type name is a mistake in the script and throws; a known type the object lacks
      // is only missing.
      if (!wanted)
        throw ScenarioError("\"" + t.path + "\": " + reached + " is an object, so \"" + seg.name +
                            "\" must name one of its component types, and no type has that name");
      current = ScenarioPath::ComponentOn(*object, *wanted);
      if (!current) return Missing(t, reached + " (" + object->Path() + ") has no " + wanted->name);
      reached += "." + seg.name;
      // When this was the last segment the loop ends with no field set, which tells callers that
      // the path names a component.
      continue;
    }
    // What is not a SceneObject must be a Component at this point, as the cast does not check it.
    auto& component = *static_cast<Component*>(current);
    const TypeInfo& ctype = component.GetType();
    const TypeInfo* owner = nullptr;
    const FieldInfo* field = ctype.FindField(seg.name, &owner);
    if (!field)
      throw ScenarioError("\"" + t.path + "\": " + ctype.name + " has no field \"" + seg.name + "\" (" +
                          FieldNames(ctype) + ")");
    // The field may come from a base type, so the address is taken through the type that declares
    // it; write, read and deref expect that one.
    void* self = owner->cast(component);
    std::string here = reached + "." + seg.name;
    // A field with no way to follow references holds plain data, so the remaining segments are
    // looked up in its json form.
    if (!field->deref && !field->derefAt && !last) return WalkValue(t, current, field, self, segments, i);
    // An item number on a field without derefAt is checked against the json form, which also
    // refuses a number on a field that is no list.
    if (seg.index && !field->derefAt) {
      nlohmann::json value = field->write(self);
      if (!value.is_array()) throw ScenarioError("\"" + t.path + "\": " + here + " is not a list");
      if (*seg.index >= value.size())
        return Missing(t, here + " has " + std::to_string(value.size()) + " items");
    }
    if (seg.index && field->derefAt && *seg.index >= field->size(self))
      return Missing(t, here + " has " + std::to_string(field->size(self)) + " items");
    // Stops before following a reference, so `expect field` can compare the reference itself.
    if (last) {
      t.object = current;
      t.field = field;
      t.self = self;
      t.index = seg.index;
      return t;
    }
    if (seg.index) {
      current = field->derefAt(self, *seg.index);
      here += "[" + std::to_string(*seg.index) + "]";
    } else if (field->deref) {
      current = field->deref(self);
    } else if (field->derefAt) {
      throw ScenarioError("\"" + t.path + "\": " + here + " is a list; write " + here + "[N]");
    } else {
      throw ScenarioError("\"" + t.path + "\": " + here + " is not a reference, so nothing follows it");
    }
    // An empty reference may be filled later in the run, so it is missing and not an error.
    if (!current) return Missing(t, here + " is empty");
    reached = here;
  }
  t.object = current;
  return t;
}

}  // namespace

nlohmann::json ScenarioTarget::Read() const {
  // Requires a target with a field; for one that names an object, `field` is null.
  nlohmann::json value = field->write(self);
  // An item number at the end of the path sets `index`, a place deeper in a value sets `inner`;
  // with neither, the whole value is returned.
  if (index) return value.at(*index);
  return inner.empty() ? value : value.at(inner);
}

void ScenarioTarget::Write(const nlohmann::json& value, ReferenceResolver& refs) const {
  if (!index && inner.empty()) return field->read(self, value, refs);
  // Fields are read and written whole, so one item is changed in a copy and the complete value
  // goes back. The other items pass through json as well, and for a [1, 2, 3] with index 1 and
  // value 9 the field receives [1, 9, 3].
  nlohmann::json whole = field->write(self);
  if (index) whole.at(*index) = value;
  else whole.at(inner) = value;
  field->read(self, whole, refs);
}

// A component answers with the object it sits on; null when the target is neither kind.
SceneObject* ScenarioTarget::sceneObject() const {
  if (auto* o = dynamic_cast<SceneObject*>(object)) return o;
  if (auto* c = dynamic_cast<Component*>(object)) return &c->gameObject();
  return nullptr;
}

// UI/Panel/Label looks for a root named UI and then Panel/Label below it; without a slash the root
// itself is the answer.
SceneObject* ScenarioPath::FindAny(Engine& engine, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  auto search = [&](Scene& scene) -> SceneObject* {
    for (SceneObject* root : scene.roots()) {
      if (root->name != first) continue;
      // Roots may share a name, so a root that lacks the rest of the path does not end the search.
      if (SceneObject* found = rest.empty() ? root : root->Find(rest)) return found;
    }
    return nullptr;
  };
  for (int i = 0; i < engine.scenes().sceneCount(); ++i) {
    if (SceneObject* o = search(engine.scenes().GetSceneAt(i))) return o;
  }
  // The kept scene comes last, so an object in a loaded scene wins over one with the same path
  // there.
  return search(engine.scenes().KeptScene());
}

ScenarioTarget ScenarioPath::ResolveObjectOrPath(Engine& engine, std::string_view spec) {
  size_t dot = spec.find('.');
  // The part before the first dot must be a registered type; otherwise the dot belongs to an
  // object name, as in Panel1.5/Label. A bare type name without a dot is looked up as an object.
  if (dot != std::string_view::npos && TypeRegistry::Instance().Find(spec.substr(0, dot)))
    return ResolveObject(engine, spec);
  ScenarioTarget t;
  t.path = std::string(spec);
  t.object = FindAny(engine, spec);
  if (!t.object) t.missing = "no object at \"" + t.path + "\"";
  return t;
}

const TypeInfo& ScenarioPath::FindType(std::string_view name) {
  const TypeInfo* type = TypeRegistry::Instance().Find(name);
  if (!type) throw ScenarioError("no component type is named \"" + std::string(name) + "\"");
  return *type;
}

Component* ScenarioPath::ComponentOn(const SceneObject& object, const TypeInfo& type) {
  for (auto& c : object.components()) {
    // Derived types count as well. A component is taken only while its id still resolves to it,
    // which passes over ones that are no longer live.
    if (c->GetType().IsA(type) && Object::Resolve(c->Id()) == c.get()) return c.get();
  }
  return nullptr;
}

Component* ScenarioPath::FirstLive(Engine& engine, const TypeInfo& type) {
  for (SceneObject* o : engine.AllObjects()) {
    // An object on its way out is skipped, so a script does not act on it while a lasting one may
    // follow.
    if (o->IsDestroying()) continue;
    if (Component* c = ComponentOn(*o, type)) return c;
  }
  return nullptr;
}

ScenarioTarget ScenarioPath::ResolveField(Engine& engine, std::string_view path) {
  ScenarioTarget t = Walk(engine, path);
  // A missing target is returned as it is, for the caller to fail, throw or print; only a path
  // that leads to a component without a field is refused.
  if (t.found() && !t.field) throw ScenarioError("\"" + t.path + "\" names a component, not a field (write Type.field)");
  return t;
}

ScenarioTarget ScenarioPath::ResolveObject(Engine& engine, std::string_view path) {
  ScenarioTarget t = Walk(engine, path);
  // Either nothing was found or the path already ended on a component, so there is no reference
  // left to follow.
  if (!t.found() || !t.field) return t;
  const FieldInfo* field = t.field;
  Object* next = nullptr;
  // The last reference is followed here: a numbered item of a list, or a single reference without
  // a number. A list of references without a number also falls to the error below.
  if (t.index && field->derefAt) {
    next = field->derefAt(t.self, *t.index);
  } else if (!t.index && field->deref) {
    next = field->deref(t.self);
  } else {
    throw ScenarioError("\"" + t.path + "\" is a value, not a reference to an object");
  }
  if (!next) return Missing(t, t.path + " is empty");
  t.object = next;
  // Field data is cleared so the result looks the same as for a path that ends on a component
  // type.
  t.field = nullptr;
  t.self = nullptr;
  t.index.reset();
  return t;
}

}  // namespace engine
