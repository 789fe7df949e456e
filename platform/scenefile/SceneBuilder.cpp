/*
 * Turns a scene file into objects by walking its tree depth first, making each object, then its
 * components, then its children. A node that names a template is built from that template's root
 * object under a scope of its own, and the instance's values and overrides are laid on top. Plain
 * field values are set during the walk; the others wait in pending_ until the tree is complete,
 * and statics come after them. Nodes and text are views into the parsed documents, which is why
 * the builder keeps those documents for the whole load.
 */
#include "platform/scenefile/SceneBuilder.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenefile/SceneFileError.h"

namespace engine {
namespace {

using Element = simdjson::dom::element;
using Type = simdjson::dom::element_type;

// Deeper than any real hierarchy; stops a runaway file before the stack does.
constexpr int kMaxDepth = 256;
// Far beyond any real scene, yet a file of a few templates that instance each other
// twice over would reach them in moments, and memory soon after.
constexpr size_t kMaxObjects = 200'000;
// Compared with the length of instancing_: 32 templates may be open inside one another, and the
// next one is refused.
constexpr size_t kMaxTemplateDepth = 32;
// Limits only the room set aside, not the components: a list of 100 entries reserves 64 places and
// AddComponents still goes through all 100.
constexpr size_t kMaxReservedComponents = 64;
// Room for the values to set once every object exists, guessed from the file's length so
// that the list is not copied as it grows: more than the scene files hold (a value that
// names an object takes 50 bytes or more). A guess too large takes address space only.
constexpr size_t kBytesPerPendingValue = 48, kMostReservedPending = 256 * 1024;

std::optional<Element> Member(Element node, std::string_view key) { return JsonDocument::Member(node, key); }
std::string Describe(Element value) { return JsonDocument::Describe(value); }
// Reads without a type check, so callers test IsText first. The view points into the parsed
// document and is good only as long as that is.
std::string_view Text(Element value) { return value.get_string().value_unsafe(); }
bool IsText(Element value) { return value.type() == Type::STRING; }

// An empty parent means the top level: "" and "Car" give "Car", while "Car" and "Wheel" give
// "Car/Wheel".
std::string Join(const std::string& parent, std::string_view name) {
  return parent.empty() ? std::string(name) : parent + "/" + std::string(name);
}

std::optional<std::string_view> NameIn(Element node) {
  auto name = Member(node, "name");
  if (name && IsText(*name)) return Text(*name);
  return std::nullopt;
}

// An empty result means the name is usable. A slash is refused because an object named "a/b" could
// not be told from a child "b" of "a".
std::string NameProblem(Element name) {
  if (!IsText(name)) return "name: expected a text, found " + Describe(name);
  std::string_view text = Text(name);
  if (text.empty()) return "name: must not be empty";
  if (text.find('/') != std::string_view::npos) return "name: must not contain \"/\" (paths use it)";
  return {};
}

// Names the first unknown key in sorted order, as JsonFile readers do, whatever order the file has.
void CheckKeys(Element node, std::initializer_list<std::string_view> allowed, std::string_view file,
               std::string_view where) {
  std::optional<std::string_view> first;
  for (auto field : JsonDocument::Fields(node)) {
    if (std::find(allowed.begin(), allowed.end(), field.key) == allowed.end() && (!first || field.key < *first))
      first = field.key;
  }
  if (first) throw UnknownKeyError(file, where, *first, allowed);
}

// The first of two optional keys in sorted order.
std::optional<std::string_view> First(std::optional<std::string_view> a, std::optional<std::string_view> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// Three numbers read where they lie, as every object's pose is; false for anything
// else, which the codec reads for its message.
bool Vec3In(Element value, Vec3& out) {
  simdjson::dom::array items;
  // A failed get yields a nonzero error code, so anything but an array ends here. Insisting on
  // exactly three items also keeps i inside v in the loop below.
  if (value.get_array().get(items) || items.size() != 3) return false;
  float v[3];
  size_t i = 0;
  for (Element item : items) {
    double number = 0;
    // Whole numbers are converted too, so [0, 1, 2] is read here. A failure at any item leaves out
    // untouched, as it is assigned only after the loop.
    if (item.get_double().get(number)) return false;
    v[i++] = static_cast<float>(number);
  }
  out = {v[0], v[1], v[2]};
  return true;
}

// Works on the text alone, without asking the disk: "a/../b.json" becomes "b.json", with forward
// slashes on every platform.
std::string TemplateKey(std::string_view path) {
  return std::filesystem::path(path).lexically_normal().generic_string();
}

// Content names files from the content folder and never leaves it.
bool InsideContent(const std::string& key) {
  // Expects a normalised key, in which a relative path can hold ".." only at its front. So looking
  // at the first element is enough: "a/../../x.json" arrives as "../x.json" and is refused.
  const std::filesystem::path path(key);
  return !path.is_absolute() && !path.empty() && *path.begin() != "..";
}
std::string OutsideContent(std::string_view path) {
  return "\"" + std::string(path) + "\" is outside the content folder (name files from it, e.g. \"templates/a.json\")";
}

}  // namespace

// Works from the node alone, as there may be no object to ask yet. Without a name, the third child
// under a parent shown as "Car" reads "Car/children[2]". An empty list marks a template's root,
// which shows its own name or "object" and no parent.
std::string SceneBuilder::Spot::Shown() const {
  const std::optional<std::string_view> name = NameIn(node);
  if (list.empty()) return name ? std::string(*name) : "object";
  const std::string parentShown = parent ? scope.Shown(*parent) : "";
  return Join(parentShown, name ? std::string(*name) : std::string(list) + "[" + std::to_string(index) + "]");
}

SceneBuilder::NodeKeys::NodeKeys(Element node) {
  for (auto field : JsonDocument::Fields(node)) {
    const std::string_view key = field.key;
    std::optional<Element>* slot = nullptr;
    // The first letter picks the case, so a key is compared with two names at most. An empty key
    // has no front to read; it is mapped to a character no case takes and ends up as unknown.
    switch (key.empty() ? '\0' : key.front()) {
      case 'n': slot = key == "name" ? &name : nullptr; break;
      case 't': slot = key == "tag" ? &tag : key == "template" ? &templ : nullptr; break;
      case 'l': slot = key == "layer" ? &layer : nullptr; break;
      case 'a': slot = key == "active" ? &active : nullptr; break;
      case 'p': slot = key == "position" ? &position : nullptr; break;
      case 'r': slot = key == "rotation" ? &rotation : nullptr; break;
      case 's': slot = key == "scale" ? &scale : nullptr; break;
      case 'c': slot = key == "components" ? &components : key == "children" ? &children : nullptr; break;
      case 'o': slot = key == "overrides" ? &overrides : nullptr; break;
      default: break;
    }
    if (slot) {
      *slot = field.value;
    } else {
      // Reached also by a key that shares only its first letter with a known one, such as "tags".
      // Only the smallest unknown key is kept, so the message does not depend on the file's order.
      unknown = First(unknown, key);
    }
  }
}

SceneBuilder::SceneBuilder(std::filesystem::path contentRoot, Scene& scene, Engine& engine)
    : root_(std::move(contentRoot)), scene_(scene), engine_(engine) {}

// Each scope is allocated separately, so its address holds when scopes_ grows; open_ and the
// pending values point at scopes until the load ends. The callback lets a scope load template
// assets through this builder and holds this, so the builder must outlive its scopes' use.
FileScope& SceneBuilder::NewScope(std::string file, bool isTemplate, std::string rootName) {
  scopes_.push_back(std::make_unique<FileScope>(std::move(file), isTemplate, std::move(rootName),
                                                [this](std::string_view path) { return Asset(path); }));
  return *scopes_.back();
}

void SceneBuilder::Build(const std::string& path) {
  sceneDoc_ = std::make_unique<JsonDocument>(root_ / path, path, &parser_);
  const Element doc = sceneDoc_->root();
  const std::optional<Element> objects = Member(doc, "objects");
  if (!objects || !objects->is_array()) throw SceneFileError(path, "", "expected {\"objects\": [...]}");
  CheckKeys(doc, {"objects", "statics"}, path, "");
  FileScope& scope = NewScope(path, false, "");
  // A file of 48,000 bytes reserves room for 1,000 values, and no file reserves more than 262,144.
  // The list can still grow past that.
  pending_.reserve(std::min(sceneDoc_->bytes() / kBytesPerPendingValue, kMostReservedPending));
  // The scene's scope stays at the bottom of open_ during the walk, so it also receives the
  // objects that templates make.
  open_ = {&scope};
  BuildChildren(doc, "objects", nullptr, "", scope);
  open_.clear();
  SetFields();
  ApplyStatics(doc, path, scope);
}

void SceneBuilder::ApplyStatics(Element doc, const std::string& path, FileScope& scope) {
  // Process-wide values a scene brings with it (its ambient light, its sky), set once the
  // scene has built without error; a bad value puts back what was set before it.
  const std::optional<Element> statics = Member(doc, "statics");
  if (!statics) return;
  if (!statics->is_object()) throw SceneFileError(path, "statics", "expected {\"Type\": {\"field\": value}}");
  // An undo log: each static field's value as it was just before this load changed it.
  std::vector<std::pair<const FieldInfo*, nlohmann::json>> before;
  auto restore = [&] {
    // Backwards, because a field may be logged twice. If it went from 1 to 2 and then to 3, the
    // log holds 1 and 2, and undoing the latest first ends on 1.
    for (auto it = before.rbegin(); it != before.rend(); ++it) it->first->read(nullptr, it->second, scope);
  };
  for (auto entry : JsonDocument::Fields(*statics)) {
    const std::string typeName(entry.key);
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (!type) {
      restore();
      throw SceneFileError(path, "statics", "unknown type \"" + typeName + "\"");
    }
    if (!entry.value.is_object()) {
      restore();
      throw SceneFileError(path, "statics", typeName + ": expected {\"field\": value}, found " + Describe(entry.value));
    }
    for (auto value : JsonDocument::Fields(entry.value)) {
      const std::string key(value.key);
      const FieldInfo* field = type->FindStatic(key);
      if (!field) {
        restore();
        throw SceneFileError(path, "statics", typeName + "." + key + ": not a static field");
      }
      // Saved before the read, so a read that throws partway is undone with the rest. Static
      // fields belong to no object, hence the null in place of one.
      before.emplace_back(field, field->write(nullptr));
      try {
        field->read(nullptr, JsonDocument::Value(value.value), scope);
      } catch (const std::exception& e) {
        restore();
        throw SceneFileError(path, "statics", typeName + "." + key + ": " + e.what());
      }
    }
  }
}

void SceneBuilder::BuildChildren(Element node, std::string_view key, SceneObject* parent,
                                 const std::string& parentPath, FileScope& scope) {
  if (const std::optional<Element> list = Member(node, key)) BuildList(*list, key, parent, parentPath, scope);
}

void SceneBuilder::BuildList(Element list, std::string_view key, SceneObject* parent, const std::string& parentPath,
                             FileScope& scope) {
  if (!list.is_array())
    throw SceneFileError(scope.file(), parent ? scope.Shown(*parent) : "",
                         std::string(key) + ": expected a list, found " + Describe(list));
  const simdjson::dom::array items = JsonDocument::Items(list);
  size_t i = 0;
  for (auto it = items.begin(); it != items.end();) {
    const Element item = *it;
    // The iterator moves on before the node is built, so that the next item can be prefetched
    // while this one is worked on. The test keeps the end from being dereferenced.
    if (++it != items.end()) sceneDoc_->Prefetch(item, *it);
    // Items in a list get no rename: a new name given to an instance reaches the template's root
    // and not the objects below it.
    BuildNode(Spot{scope, parent, parentPath, item, key, i++}, {});
  }
}

// All nodes pass through here, whether from the scene's list, a "children" list or a template's
// root, so depth_ measures nesting across files. An instance uses two levels, one for its own node
// and one for the template's root. The 257th level is refused.
SceneObject& SceneBuilder::BuildNode(const Spot& spot, Rename rename) {
  if (!spot.node.is_object())
    throw SceneFileError(spot.scope.file(), spot.Shown(), "expected an object, found " + Describe(spot.node));
  if (depth_ >= kMaxDepth)
    throw SceneFileError(spot.scope.file(), spot.Shown(),
                         "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
  ++depth_;
  const NodeKeys keys(spot.node);
  SceneObject& made = keys.templ ? BuildInstance(spot, keys, rename) : BuildObject(spot, keys, rename);
  --depth_;
  return made;
}

SceneObject& SceneBuilder::BuildObject(const Spot& spot, const NodeKeys& keys, Rename rename) {
  const std::string& file = spot.scope.file();
  // NodeKeys knows "overrides", but it has a meaning only beside "template", so a plain object
  // reports it like an unknown key. With "overrides" and "zoom" both present, the message names
  // "overrides", which sorts first.
  if (auto unknown = First(keys.unknown, keys.overrides ? std::optional<std::string_view>("overrides") : std::nullopt))
    throw UnknownKeyError(file, spot.Shown(), *unknown,
                          {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});
  const std::optional<Element>& name = keys.name;
  if (!name) throw SceneFileError(file, spot.Shown(), "missing \"name\"");
  if (std::string problem = NameProblem(*name); !problem.empty()) throw SceneFileError(file, spot.Shown(), problem);
  // The new name wins, but the file's own name has already been checked: a template's root needs a
  // valid one even if each instance renames it.
  const std::string_view actual = rename ? *rename : Text(*name);

  // Counts over the whole load, objects from templates and assets included, and is raised before
  // the test, so the 200,001st object is refused before it is made.
  if (++objects_ > kMaxObjects)
    throw SceneFileError(file, spot.Shown(), "more than " + std::to_string(kMaxObjects) + " objects in one load");
  SceneObject& object = engine_.CreateObjectIn(scene_, std::string(actual), spot.parent);
  const std::string path = Join(spot.parentPath, actual);
  // An object belongs to its own file and to each file that instances it. When a scene instances A
  // and A instances B, an object of B is added to three scopes under the same full path. This
  // comes before the steps below, whose messages ask a scope how to show the object.
  for (FileScope* scope : open_) scope->Add(object, path);

  // No more than a load may make, whatever length a broken file gives its lists.
  auto count = [](const std::optional<Element>& list, size_t most) {
    // A value that is not a list counts as zero here; AddComponents or BuildList then throws the
    // proper message for it.
    return list && list->is_array() ? std::min(JsonDocument::Items(*list).size(), most) : 0;
  };
  object.Reserve(count(keys.components, kMaxReservedComponents), count(keys.children, kMaxObjects));
  ApplyObjectValues(keys, object, spot.scope);
  if (keys.components) AddComponents(*keys.components, object, spot.scope);
  if (keys.children) BuildList(*keys.children, "children", &object, path, spot.scope);
  return object;
}

SceneObject& SceneBuilder::BuildInstance(const Spot& spot, const NodeKeys& keys, Rename rename) {
  const std::string& file = spot.scope.file();
  auto given = [](const std::optional<Element>& value, std::string_view key) {
    return value ? std::optional<std::string_view>(key) : std::nullopt;
  };
  // Components and children are the template's to define, so an instance may not list them; it
  // changes component fields through "overrides" instead.
  if (auto unknown = First(keys.unknown, First(given(keys.components, "components"), given(keys.children, "children"))))
    throw UnknownKeyError(file, spot.Shown(), *unknown,
                          {"template", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides"});
  const Element templ = *keys.templ;
  if (!IsText(templ) || Text(templ).empty())
    throw SceneFileError(file, spot.Shown(), "template: expected a template file path, found " + Describe(templ));
  if (const std::optional<Element>& name = keys.name) {
    if (std::string problem = NameProblem(*name); !problem.empty()) throw SceneFileError(file, spot.Shown(), problem);
    // The outermost name wins. If a scene instances A as "Hero", and A's root is itself an
    // instance of B named "Body", the object is called "Hero". With no name given at any level,
    // the one in the innermost template stays.
    if (!rename) rename = Text(*name);
  }
  const std::string* inside = ContentKey(Text(templ));
  if (!inside) throw SceneFileError(file, spot.Shown(), "template: " + OutsideContent(Text(templ)));
  // Refers to the text held in contentKeys_. Entries of a std::map do not move, so the reference
  // survives the paths that nested templates add before it is used again below.
  const std::string& key = *inside;
  if (instancing_.size() >= kMaxTemplateDepth)
    throw SceneFileError(file, spot.Shown(),
                         "templates are instanced more than " + std::to_string(kMaxTemplateDepth) + " deep");
  // Compares normalised keys, so two spellings of one file still count as a cycle. With a.json and
  // b.json open, meeting a.json again reports "a.json -> b.json -> a.json".
  for (const std::string& open : instancing_) {
    if (open != key) continue;
    std::string chain;
    for (const std::string& t : instancing_) chain += t + " -> ";
    throw SceneFileError(file, spot.Shown(), "template cycle: " + chain + key);
  }
  // Pointers, because Instance holds references and so cannot be declared here and filled inside
  // the try block.
  SceneObject* root = nullptr;
  FileScope* inner = nullptr;
  try {
    Instance made = BuildTemplate(key, spot.parent, spot.parentPath, rename);
    root = &made.root;
    inner = &made.scope;
  } catch (const FieldError& e) {
    // A FieldError carries only a message, such as a template not found; the file and the
    // instance's place are added here.
    throw SceneFileError(file, spot.Shown(), e.what());
  }
  ApplyObjectValues(keys, *root, spot.scope);
  // Comes after the template is built, so plain overrides replace values already set, and queued
  // ones stand behind the template's in pending_ and are set later. With nested templates the
  // outer file's overrides come last for the same reason.
  if (keys.overrides) ApplyOverrides(*keys.overrides, *root, spot.scope, *inner, key);
  return *root;
}

SceneBuilder::Instance SceneBuilder::BuildTemplate(const std::string& key, SceneObject* parent,
                                                   const std::string& parentPath, Rename rename) {
  const Element object = TemplateObject(key);
  const std::optional<std::string_view> name = NameIn(object);
  FileScope& inner = NewScope(key, true, name ? std::string(*name) : "object");
  // Both stacks cover just the making of the root and what lies below it. They are popped before
  // the instance's own values are applied, while the scope itself lives on in scopes_ for the
  // caller.
  open_.push_back(&inner);
  instancing_.push_back(key);
  SceneObject& root = BuildNode(Spot{inner, parent, parentPath, object, "", 0}, rename);
  instancing_.pop_back();
  open_.pop_back();
  return {root, inner};
}

SceneBuilder::Element SceneBuilder::TemplateObject(const std::string& key) {
  auto cached = templates_.find(key);
  // Only documents that passed the checks below are stored, so "object" is known to be there and
  // the result needs no test.
  if (cached != templates_.end()) return *Member(cached->second->root(), "object");
  std::error_code ec;
  // With the error code given, a path that cannot be examined yields false instead of throwing a
  // filesystem error, and is reported as not found.
  if (!std::filesystem::is_regular_file(root_ / key, ec)) throw FieldError("template \"" + key + "\" not found");
  auto doc = std::make_unique<JsonDocument>(root_ / key, key, &parser_);
  const std::optional<Element> object = Member(doc->root(), "object");
  if (!object || !object->is_object()) throw SceneFileError(key, "", "expected {\"object\": {...}}");
  CheckKeys(doc->root(), {"object"}, key, "");
  templates_.emplace(key, std::move(doc));
  return *object;
}

// Touches only what the keys name. An instance relies on this: the template's root gets its values
// first, then this runs again with the instance's keys, and whatever they leave out keeps the
// template's setting.
void SceneBuilder::ApplyObjectValues(const NodeKeys& keys, SceneObject& object, FileScope& scope) {
  auto fail = [&](const std::string& problem) { return SceneFileError(scope.file(), scope.Shown(object), problem); };
  if (const std::optional<Element>& tag = keys.tag) {
    if (!IsText(*tag)) throw fail("tag: expected a text, found " + Describe(*tag));
    object.tag = std::string(Text(*tag));
  }
  if (const std::optional<Element>& layer = keys.layer) {
    int64_t value = 0;
    // The type is tested first because the unchecked read needs an integer. Thus 0 and 31 pass,
    // while -1, 32 and 1.0 are refused, the last for being stored as a double.
    if (layer->type() != Type::INT64 || (value = layer->get_int64().value_unsafe()) < 0 || value > 31)
      throw fail("layer: expected an integer from 0 to 31, found " + Describe(*layer));
    object.layer = static_cast<int>(value);
  }
  if (const std::optional<Element>& active = keys.active) {
    if (!active->is_bool()) throw fail("active: expected true or false, found " + Describe(*active));
    object.SetActive(active->get_bool().value_unsafe());
  }
  Transform& t = object.transform();
  for (const char* key : {"position", "rotation", "scale"}) {
    const std::optional<Element>& value = key[0] == 'p' ? keys.position : key[0] == 'r' ? keys.rotation : keys.scale;
    if (!value) continue;
    Vec3 v;
    try {
      if (!Vec3In(*value, v)) ReadVec3(JsonDocument::Value(*value), v);
    } catch (const FieldError& e) {
      throw fail(std::string(key) + ": " + e.what());
    }
    if (key[0] == 'p') t.SetLocalPosition(v);
    if (key[0] == 'r') t.SetLocalEulerAngles(v);
    if (key[0] == 's') t.SetLocalScale(v);
  }
}

void SceneBuilder::AddComponents(Element list, SceneObject& object, FileScope& scope) {
  auto fail = [&](const std::string& problem) { return SceneFileError(scope.file(), scope.Shown(object), problem); };
  if (!list.is_array()) throw fail("components: expected a list, found " + Describe(list));
  size_t i = 0;
  for (Element item : JsonDocument::Items(list)) {
    // Takes i by value, so messages keep this entry's index although i moves on in the next line.
    auto where = [i] { return "components[" + std::to_string(i) + "]"; };
    ++i;
    if (!item.is_object()) throw fail(where() + ": expected an object, found " + Describe(item));
    std::optional<Element> typeName, nested;
    CollectFields(item, &typeName, &nested);
    if (!typeName || !IsText(*typeName)) throw fail(where() + ": missing \"type\" (the component type's name)");
    const std::string_view name = Text(*typeName);
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    if (!type) throw fail("unknown component type \"" + std::string(name) + "\"");
    if (!type->create) throw fail("component type \"" + std::string(name) + "\" cannot be created (abstract)");
    Component* component = object.AddComponent(*type);
    // Must run before the next CollectFields call, which clears the shared fieldOrder_.
    QueueFields(*component, *type, object, scope);
    // Fields whose names the entry's own keys take ("type") go in a nested object.
    if (nested) {
      if (!nested->is_object()) throw fail(where() + ": fields: expected an object, found " + Describe(*nested));
      // With no outputs given, "type" and "fields" are ordinary field names here. These values
      // follow the entry's direct ones, so a field written in both places ends with the nested
      // value.
      CollectFields(*nested, nullptr, nullptr);
      QueueFields(*component, *type, object, scope);
    }
  }
}

void SceneBuilder::CollectFields(Element values, std::optional<Element>* typeName, std::optional<Element>* nested) {
  // Fields are set in key order and the last of a repeated key counts, as in JsonFile's
  // documents: a file reads the same whichever order its editor wrote the keys in.
  std::vector<KeyedValue>& fields = fieldOrder_;
  fields.clear();
  for (auto field : JsonDocument::Fields(values)) {
    const std::string_view key = field.key;
    if (typeName && key == "type") {
      *typeName = field.value;
    } else if (nested && key == "fields") {
      *nested = field.value;
    } else {
      fields.push_back({key, fields.size(), field.value});
    }
  }
  // std::sort may reorder equal keys, so the place in the file breaks the tie. Keys b, a, b come
  // out as a, b (0), b (2), which leaves the last b of the file at the end of its run.
  std::sort(fields.begin(), fields.end(), [](const KeyedValue& a, const KeyedValue& b) {
    return std::tie(a.key, a.order) < std::tie(b.key, b.order);
  });
}

void SceneBuilder::QueueFields(Component& component, const TypeInfo& type, const SceneObject& object,
                               FileScope& scope) {
  // This is the shared list itself, not a copy. A read made inside the loop must not build an
  // asset, since that would run CollectFields and refill the list being walked.
  const std::vector<KeyedValue>& fields = fieldOrder_;
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string_view key = fields[i].key;
    // Equal keys stand side by side after the sort, so all but the last of a run are passed over.
    if (i + 1 < fields.size() && fields[i + 1].key == key) continue;
    const TypeInfo* owner = nullptr;
    // Looks in the component's actual type, not in the type the file named. An override that names
    // a base type can therefore set fields of the derived component; the named type serves only
    // for messages.
    const FieldInfo* field = component.GetType().FindField(key, &owner);
    if (!field) {
      const char* problem = component.GetType().FindStatic(key) ? ": a static field, which scene files do not set"
                                                                : ": unknown field";
      throw SceneFileError(scope.file(), scope.Shown(object), type.name + "." + std::string(key) + problem);
    }
    // The cast gives the field the address of the part of the component that declares it. The
    // entry holds bare pointers, so the scope, the object and the type information must all last
    // until SetFields is done.
    const PendingField value{field, owner->cast(component), JsonDocument::Value(fields[i].value), &scope, &object,
                             &type.name};
    // A value that names nothing is set now, while its part of the file is at hand.
    if (field->plain) {
      SetField(value);
    } else {
      pending_.push_back(value);
    }
  }
}

void SceneBuilder::ApplyOverrides(Element list, SceneObject& root, FileScope& outer, FileScope& inner,
                                  const std::string& templateKey) {
  const std::string& file = outer.file();
  if (!list.is_array()) throw SceneFileError(file, outer.Shown(root), "overrides: expected a list, found " + Describe(list));
  size_t i = 0;
  for (Element item : JsonDocument::Items(list)) {
    auto where = [&, i] { return outer.Shown(root) + ": overrides[" + std::to_string(i) + "]"; };
    ++i;
    if (!item.is_object()) throw SceneFileError(file, where(), "expected an object, found " + Describe(item));
    CheckKeys(item, {"path", "type", "fields"}, file, where());
    const std::optional<Element> path = Member(item, "path");
    const std::optional<Element> typeName = Member(item, "type");
    const std::optional<Element> fields = Member(item, "fields");
    if (path && !IsText(*path))
      throw SceneFileError(file, where(), "path: expected an object path in the template, found " + Describe(*path));
    if (!typeName || !IsText(*typeName))
      throw SceneFileError(file, where(), "missing \"type\" (the component type's name)");
    if (!fields || !fields->is_object())
      throw SceneFileError(file, where(), "fields: expected {\"field\": value, ...}");
    const std::string relative(path ? Text(*path) : "");
    // The path is looked up among the template's own objects, and a missing "path" is looked up as
    // empty text. The values are still queued with the outer scope, as that is the file they are
    // written in.
    SceneObject* target = inner.Find(relative);
    if (!target) throw SceneFileError(file, where(), "no object \"" + relative + "\" in template \"" + templateKey + "\"");
    const std::string name(Text(*typeName));
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    if (!type) throw SceneFileError(file, where(), "unknown component type \"" + name + "\"");
    Component* component = nullptr;
    for (auto& c : target->components()) {
      // Accepts the named type or one derived from it. If several components match, only the first
      // in the object's order is overridden.
      if (c->GetType().IsA(*type)) {
        component = c.get();
        break;
      }
    }
    if (!component) throw SceneFileError(file, outer.Shown(*target), "no " + name + " component to override");
    CollectFields(*fields, nullptr, nullptr);
    QueueFields(*component, *type, *target, outer);
  }
}

// Remembers both outcomes, with empty text marking a path that is refused. Two spellings of one
// file get an entry each, both holding the same key. Lookup works on the view, so a string is made
// only for text not met before.
const std::string* SceneBuilder::ContentKey(std::string_view path) {
  auto it = contentKeys_.find(path);
  if (it == contentKeys_.end()) {
    std::string key = TemplateKey(path);
    if (!InsideContent(key)) key.clear();
    it = contentKeys_.emplace(std::string(path), std::move(key)).first;
  }
  return it->second.empty() ? nullptr : &it->second;
}

SceneObject* SceneBuilder::Asset(std::string_view path) {
  const std::string* inside = ContentKey(path);
  if (!inside) throw FieldError(OutsideContent(path));
  const std::string& key = *inside;
  // Values that name the same template share one object for the whole load.
  if (auto it = assets_.find(key); it != assets_.end()) return it->second;
  if (!assetHolder_) {
    assetHolder_ = &engine_.CreateObjectIn(scene_, kAssetHolderName, nullptr);
    // Switched off before anything is built beneath it; the holder appears only once a value names
    // an asset.
    assetHolder_->SetActive(false);
  }
  // Built apart from whatever file is being read: its paths are its own.
  std::vector<FileScope*> open = std::move(open_);
  std::vector<std::string> instancing = std::move(instancing_);
  // A vector that was moved from is valid but may hold anything, so both are emptied before the
  // asset starts its own stacks.
  open_.clear();
  instancing_.clear();
  static const std::string holderPath = kAssetHolderName;
  SceneObject& root = BuildTemplate(key, assetHolder_, holderPath, {}).root;
  open_ = std::move(open);
  instancing_ = std::move(instancing);
  // Assets may name each other. While A is built, its value naming B is only queued; when that is
  // read, B is built and queues its value naming A, which later finds A here instead of building
  // it again.
  assets_.emplace(key, &root);
  return &root;
}

void SceneBuilder::SetFields() {
  // Building an asset while reading a value adds its own fields at the end of the list.
  // A copy each, as reading one may grow the list under it.
  // A path was read long before it is looked up: its text is fetched a few values ahead.
  constexpr size_t kAhead = 8;
  // The size is asked for on each turn, so values added by assets are set in this same loop. An
  // index is used because growth may move the list and would invalidate an iterator.
  for (size_t i = 0; i < pending_.size(); ++i) {
    if (i + kAhead < pending_.size() && pending_[i + kAhead].value.is_string())
      __builtin_prefetch(pending_[i + kAhead].value.text().data());
    SetField(PendingField(pending_[i]));
  }
}

void SceneBuilder::SetField(const PendingField& p) {
  try {
    p.field->read(p.self, p.value, *p.scope);
  } catch (const SceneLoadError&) {
    // An error from an asset's own file already names that file and its object, so it must not be
    // wrapped with the place of the value that asked for the asset.
    throw;
  } catch (const std::exception& e) {
    throw SceneFileError(p.scope->file(), p.scope->Shown(*p.object), *p.typeName + "." + p.field->name + ": " + e.what());
  }
}

}  // namespace engine
