#include "platform/scenefile/SceneBuilder.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/scenefile/JsonFile.h"
#include "platform/scenefile/SceneFileError.h"

namespace engine {
namespace {

// Deeper than any real hierarchy; stops a runaway file before the stack does.
constexpr int kMaxDepth = 256;

std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

const std::string* NameIn(const nlohmann::json& node) {
  auto name = node.is_object() ? node.find("name") : node.end();
  return node.is_object() && name != node.end() && name->is_string() ? &name->get_ref<const std::string&>() : nullptr;
}

std::string NameProblem(const nlohmann::json& name) {
  if (!name.is_string()) return "name: expected a text, found " + DescribeJson(name);
  const std::string& text = name.get_ref<const std::string&>();
  if (text.empty()) return "name: must not be empty";
  if (text.find('/') != std::string::npos) return "name: must not contain \"/\" (paths use it)";
  return {};
}

std::string TemplateKey(std::string_view path) {
  return std::filesystem::path(path).lexically_normal().generic_string();
}

}  // namespace

std::string SceneBuilder::Spot::Shown() const {
  const std::string* name = NameIn(node);
  if (list.empty()) return name ? *name : "object";
  const std::string parentShown = parent ? scope.Shown(*parent) : "";
  return Join(parentShown, name ? *name : std::string(list) + "[" + std::to_string(index) + "]");
}

SceneBuilder::SceneBuilder(std::filesystem::path contentRoot, Scene& scene, Engine& engine)
    : root_(std::move(contentRoot)), scene_(scene), engine_(engine) {}

FileScope& SceneBuilder::NewScope(std::string file, bool isTemplate, std::string rootName) {
  scopes_.push_back(std::make_unique<FileScope>(std::move(file), isTemplate, std::move(rootName),
                                                [this](std::string_view path) { return Asset(path); }));
  return *scopes_.back();
}

void SceneBuilder::Build(const std::string& path) {
  sceneDoc_ = JsonFile::Read(root_ / path, path);
  if (!sceneDoc_.is_object() || !sceneDoc_.contains("objects") || !sceneDoc_["objects"].is_array())
    throw SceneFileError(path, "", "expected {\"objects\": [...]}");
  CheckKeys(sceneDoc_, {"objects"}, path, "");
  FileScope& scope = NewScope(path, false, "");
  open_ = {&scope};
  BuildChildren(sceneDoc_, "objects", nullptr, "", scope);
  open_.clear();
  SetFields();
}

void SceneBuilder::BuildChildren(const nlohmann::json& node, std::string_view key, SceneObject* parent,
                                 const std::string& parentPath, FileScope& scope) {
  auto list = node.find(key);
  if (list == node.end()) return;
  if (!list->is_array())
    throw SceneFileError(scope.file(), parent ? scope.Shown(*parent) : "",
                         std::string(key) + ": expected a list, found " + DescribeJson(*list));
  for (size_t i = 0; i < list->size(); ++i) BuildNode(Spot{scope, parent, parentPath, (*list)[i], key, i}, nullptr);
}

SceneObject& SceneBuilder::BuildNode(const Spot& spot, const std::string* rename) {
  if (!spot.node.is_object())
    throw SceneFileError(spot.scope.file(), spot.Shown(), "expected an object, found " + DescribeJson(spot.node));
  if (depth_ >= kMaxDepth)
    throw SceneFileError(spot.scope.file(), spot.Shown(),
                         "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
  ++depth_;
  SceneObject& made = spot.node.contains("template") ? BuildInstance(spot, rename) : BuildObject(spot, rename);
  --depth_;
  return made;
}

SceneObject& SceneBuilder::BuildObject(const Spot& spot, const std::string* rename) {
  const nlohmann::json& node = spot.node;
  const std::string& file = spot.scope.file();
  CheckKeys(node, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"}, file,
            spot.Shown());
  auto name = node.find("name");
  if (name == node.end()) throw SceneFileError(file, spot.Shown(), "missing \"name\"");
  if (std::string problem = NameProblem(*name); !problem.empty()) throw SceneFileError(file, spot.Shown(), problem);
  const std::string& actual = rename ? *rename : name->get_ref<const std::string&>();

  SceneObject& object = engine_.CreateObjectIn(scene_, actual, spot.parent);
  const std::string path = Join(spot.parentPath, actual);
  for (FileScope* scope : open_) scope->Add(object, path);

  ApplyObjectValues(node, object, spot.scope);
  if (auto list = node.find("components"); list != node.end()) AddComponents(*list, object, spot.scope);
  BuildChildren(node, "children", &object, path, spot.scope);
  return object;
}

SceneObject& SceneBuilder::BuildInstance(const Spot& spot, const std::string* rename) {
  const nlohmann::json& node = spot.node;
  const std::string& file = spot.scope.file();
  CheckKeys(node, {"template", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides"}, file,
            spot.Shown());
  const nlohmann::json& templ = node["template"];
  if (!templ.is_string() || templ.get_ref<const std::string&>().empty())
    throw SceneFileError(file, spot.Shown(), "template: expected a template file path, found " + DescribeJson(templ));
  auto name = node.find("name");
  if (name != node.end()) {
    if (std::string problem = NameProblem(*name); !problem.empty()) throw SceneFileError(file, spot.Shown(), problem);
    if (!rename) rename = &name->get_ref<const std::string&>();
  }
  const std::string key = TemplateKey(templ.get_ref<const std::string&>());
  for (const std::string& open : instancing_) {
    if (open != key) continue;
    std::string chain;
    for (const std::string& t : instancing_) chain += t + " -> ";
    throw SceneFileError(file, spot.Shown(), "template cycle: " + chain + key);
  }
  SceneObject* root = nullptr;
  FileScope* inner = nullptr;
  try {
    Instance made = BuildTemplate(key, spot.parent, spot.parentPath, rename);
    root = &made.root;
    inner = &made.scope;
  } catch (const FieldError& e) {
    throw SceneFileError(file, spot.Shown(), e.what());
  }
  ApplyObjectValues(node, *root, spot.scope);
  if (auto list = node.find("overrides"); list != node.end()) ApplyOverrides(*list, *root, spot.scope, *inner, key);
  return *root;
}

SceneBuilder::Instance SceneBuilder::BuildTemplate(const std::string& key, SceneObject* parent,
                                                   const std::string& parentPath, const std::string* rename) {
  const nlohmann::json& object = TemplateObject(key);
  const std::string* name = NameIn(object);
  FileScope& inner = NewScope(key, true, name ? *name : "object");
  open_.push_back(&inner);
  instancing_.push_back(key);
  SceneObject& root = BuildNode(Spot{inner, parent, parentPath, object, "", 0}, rename);
  instancing_.pop_back();
  open_.pop_back();
  return {root, inner};
}

const nlohmann::json& SceneBuilder::TemplateObject(const std::string& key) {
  auto cached = templates_.find(key);
  if (cached != templates_.end()) return cached->second["object"];
  std::error_code ec;
  if (!std::filesystem::is_regular_file(root_ / key, ec)) throw FieldError("template \"" + key + "\" not found");
  nlohmann::json doc = JsonFile::Read(root_ / key, key);
  if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object())
    throw SceneFileError(key, "", "expected {\"object\": {...}}");
  CheckKeys(doc, {"object"}, key, "");
  return templates_.emplace(key, std::move(doc)).first->second["object"];
}

void SceneBuilder::ApplyObjectValues(const nlohmann::json& node, SceneObject& object, FileScope& scope) {
  auto fail = [&](const std::string& problem) { return SceneFileError(scope.file(), scope.Shown(object), problem); };
  if (auto tag = node.find("tag"); tag != node.end()) {
    if (!tag->is_string()) throw fail("tag: expected a text, found " + DescribeJson(*tag));
    object.tag = tag->get<std::string>();
  }
  if (auto layer = node.find("layer"); layer != node.end()) {
    if (!layer->is_number_integer() || layer->get<long long>() < 0 || layer->get<long long>() > 31)
      throw fail("layer: expected an integer from 0 to 31, found " + DescribeJson(*layer));
    object.layer = layer->get<int>();
  }
  if (auto active = node.find("active"); active != node.end()) {
    if (!active->is_boolean()) throw fail("active: expected true or false, found " + DescribeJson(*active));
    object.SetActive(active->get<bool>());
  }
  Transform& t = object.transform();
  for (const char* key : {"position", "rotation", "scale"}) {
    auto value = node.find(key);
    if (value == node.end()) continue;
    Vec3 v;
    try {
      ReadVec3(*value, v);
    } catch (const FieldError& e) {
      throw fail(std::string(key) + ": " + e.what());
    }
    if (key[0] == 'p') t.SetLocalPosition(v);
    if (key[0] == 'r') t.SetLocalEulerAngles(v);
    if (key[0] == 's') t.SetLocalScale(v);
  }
}

void SceneBuilder::AddComponents(const nlohmann::json& list, SceneObject& object, FileScope& scope) {
  auto fail = [&](const std::string& problem) { return SceneFileError(scope.file(), scope.Shown(object), problem); };
  if (!list.is_array()) throw fail("components: expected a list, found " + DescribeJson(list));
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& item = list[i];
    auto where = [i] { return "components[" + std::to_string(i) + "]"; };
    if (!item.is_object()) throw fail(where() + ": expected an object, found " + DescribeJson(item));
    auto typeName = item.find("type");
    if (typeName == item.end() || !typeName->is_string())
      throw fail(where() + ": missing \"type\" (the component type's name)");
    const std::string& name = typeName->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    if (!type) throw fail("unknown component type \"" + name + "\"");
    if (!type->create) throw fail("component type \"" + name + "\" cannot be created (abstract)");
    Component* component = object.AddComponent(*type);
    QueueFields(item, *component, *type, object, scope, true);
  }
}

void SceneBuilder::QueueFields(const nlohmann::json& values, Component& component, const TypeInfo& type,
                               const SceneObject& object, FileScope& scope, bool skipType) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (skipType && it.key() == "type") continue;
    const TypeInfo* owner = nullptr;
    const FieldInfo* field = component.GetType().FindField(it.key(), &owner);
    if (!field) {
      const char* problem = component.GetType().FindStatic(it.key()) ? ": a static field, which scene files do not set"
                                                                      : ": unknown field";
      throw SceneFileError(scope.file(), scope.Shown(object), type.name + "." + it.key() + problem);
    }
    pending_.push_back({field, owner->cast(component), &it.value(), &scope, &object, &type.name});
  }
}

void SceneBuilder::ApplyOverrides(const nlohmann::json& list, SceneObject& root, FileScope& outer, FileScope& inner,
                                  const std::string& templateKey) {
  const std::string& file = outer.file();
  if (!list.is_array()) throw SceneFileError(file, outer.Shown(root), "overrides: expected a list, found " + DescribeJson(list));
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& item = list[i];
    auto where = [&] { return outer.Shown(root) + ": overrides[" + std::to_string(i) + "]"; };
    if (!item.is_object()) throw SceneFileError(file, where(), "expected an object, found " + DescribeJson(item));
    CheckKeys(item, {"path", "type", "fields"}, file, where());
    auto path = item.find("path");
    auto typeName = item.find("type");
    auto fields = item.find("fields");
    if (path != item.end() && !path->is_string())
      throw SceneFileError(file, where(), "path: expected an object path in the template, found " + DescribeJson(*path));
    if (typeName == item.end() || !typeName->is_string())
      throw SceneFileError(file, where(), "missing \"type\" (the component type's name)");
    if (fields == item.end() || !fields->is_object())
      throw SceneFileError(file, where(), "fields: expected {\"field\": value, ...}");
    const std::string relative = path == item.end() ? "" : path->get<std::string>();
    SceneObject* target = inner.Find(relative);
    if (!target) throw SceneFileError(file, where(), "no object \"" + relative + "\" in template \"" + templateKey + "\"");
    const std::string& name = typeName->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    if (!type) throw SceneFileError(file, where(), "unknown component type \"" + name + "\"");
    Component* component = nullptr;
    for (auto& c : target->components()) {
      if (c->GetType().IsA(*type)) {
        component = c.get();
        break;
      }
    }
    if (!component) throw SceneFileError(file, outer.Shown(*target), "no " + name + " component to override");
    QueueFields(*fields, *component, *type, *target, outer, false);
  }
}

SceneObject* SceneBuilder::Asset(std::string_view path) {
  const std::string key = TemplateKey(path);
  if (auto it = assets_.find(key); it != assets_.end()) return it->second;
  if (!assetHolder_) {
    assetHolder_ = &engine_.CreateObjectIn(scene_, kAssetHolderName, nullptr);
    assetHolder_->SetActive(false);
  }
  // Built apart from whatever file is being read: its paths are its own.
  std::vector<FileScope*> open = std::move(open_);
  std::vector<std::string> instancing = std::move(instancing_);
  open_.clear();
  instancing_.clear();
  static const std::string holderPath = kAssetHolderName;
  SceneObject& root = BuildTemplate(key, assetHolder_, holderPath, nullptr).root;
  open_ = std::move(open);
  instancing_ = std::move(instancing);
  assets_.emplace(key, &root);
  return &root;
}

void SceneBuilder::SetFields() {
  // Building an asset while reading a value adds its own fields at the end of the list.
  for (size_t i = 0; i < pending_.size(); ++i) {
    const PendingField p = pending_[i];
    try {
      p.field->read(p.self, *p.value, *p.scope);
    } catch (const SceneLoadError&) {
      throw;
    } catch (const std::exception& e) {
      throw SceneFileError(p.scope->file(), p.scope->Shown(*p.object),
                           *p.typeName + "." + p.field->name + ": " + e.what());
    }
  }
}

}  // namespace engine
