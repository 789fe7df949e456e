#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <simdjson.h>

#include "platform/scenefile/FileScope.h"
#include "platform/scenefile/JsonDocument.h"

namespace engine {

class Engine;
class Scene;
class Component;
class SceneObject;
struct FieldInfo;
struct TypeInfo;

// One load of a scene file into a pending scene. Every object and component is made
// first, then every field is set, so references may point forward. Throws
// SceneLoadError; the caller discards the scene.
class SceneBuilder {
 public:
  SceneBuilder(std::filesystem::path contentRoot, Scene& scene, Engine& engine);
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // `path` is relative to the content root and names the file in messages.
  void Build(const std::string& path);

  // Name of the inactive root object that holds the scene's template assets.
  static constexpr const char* kAssetHolderName = "__assets";

 private:
  using Element = simdjson::dom::element;
  using Rename = std::optional<std::string_view>;
  // A value to set once every object exists; `scope` is the file it is written in. The
  // value is read from the document while its part is at hand, not when it is set.
  struct PendingField {
    const FieldInfo* field;
    void* self;
    FieldValue value;
    FileScope* scope;
    const SceneObject* object;
    const std::string* typeName;
  };
  // Where a node goes: its parent, the parent's path from the scene's roots, and its
  // place in the file (a template's root has no list).
  struct Spot {
    FileScope& scope;
    SceneObject* parent;
    const std::string& parentPath;
    Element node;
    std::string_view list;
    size_t index;
    // How messages name the node until it exists.
    std::string Shown() const;
  };

  // An object node's keys, read in one pass (the last of a repeated key counts); the
  // first key no node takes, in sorted order, for the message.
  struct NodeKeys {
    std::optional<Element> name, tag, layer, active, position, rotation, scale, components, children, templ,
        overrides;
    std::optional<std::string_view> unknown;
    explicit NodeKeys(Element node);
  };

  SceneObject& BuildNode(const Spot& spot, Rename rename);
  SceneObject& BuildObject(const Spot& spot, const NodeKeys& keys, Rename rename);
  SceneObject& BuildInstance(const Spot& spot, const NodeKeys& keys, Rename rename);
  struct Instance {
    SceneObject& root;
    FileScope& scope;  // the template's own paths
  };
  Instance BuildTemplate(const std::string& key, SceneObject* parent, const std::string& parentPath,
                         Rename rename);
  void BuildChildren(Element node, std::string_view key, SceneObject* parent,
                     const std::string& parentPath, FileScope& scope);
  void BuildList(Element list, std::string_view key, SceneObject* parent, const std::string& parentPath,
                 FileScope& scope);
  void ApplyObjectValues(const NodeKeys& keys, SceneObject& object, FileScope& scope);
  void AddComponents(Element list, SceneObject& object, FileScope& scope);
  void ApplyOverrides(Element list, SceneObject& root, FileScope& outer, FileScope& inner,
                      const std::string& templateKey);
  // A component entry's fields into fieldOrder_ in key order; given the two, the entry's
  // own keys ("type", "fields") are taken out into them.
  void CollectFields(Element values, std::optional<Element>* typeName, std::optional<Element>* nested);
  // fieldOrder_'s values for the component: set now, or queued for once every object exists.
  void QueueFields(Component& component, const TypeInfo& type, const SceneObject& object, FileScope& scope);
  void SetFields();
  void SetField(const PendingField& pending);
  void ApplyStatics(Element doc, const std::string& path, FileScope& scope);

  // The "object" of a template file, read once per load. Throws FieldError when the
  // file is missing, SceneLoadError when it is broken.
  Element TemplateObject(const std::string& key);
  SceneObject* Asset(std::string_view path);
  // A template path as the load keys it ("a/./b.json" and "a/b.json" are one file), or
  // nullptr when it leaves the content folder; worked out once for each text met.
  const std::string* ContentKey(std::string_view path);
  FileScope& NewScope(std::string file, bool isTemplate, std::string rootName);

  std::filesystem::path root_;
  Scene& scene_;
  Engine& engine_;
  simdjson::dom::parser parser_;  // every file of the load in turn, its buffers made once
  std::unique_ptr<JsonDocument> sceneDoc_;
  std::unordered_map<std::string, std::unique_ptr<JsonDocument>> templates_;
  std::unordered_map<std::string, SceneObject*> assets_;
  std::map<std::string, std::string, std::less<>> contentKeys_;  // empty: outside the content folder
  SceneObject* assetHolder_ = nullptr;
  std::vector<std::unique_ptr<FileScope>> scopes_;
  std::vector<FileScope*> open_;          // the files whose content is being made now
  std::vector<std::string> instancing_;   // the chain of templates being made, for cycles
  std::vector<PendingField> pending_;
  struct KeyedValue {
    std::string_view key;
    size_t order;  // place in the file
    Element value;
  };
  std::vector<KeyedValue> fieldOrder_;  // QueueFields' list, kept to spare allocations
  int depth_ = 0;
  size_t objects_ = 0;
};

}  // namespace engine
