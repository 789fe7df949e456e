/*
 * Keeps the registered component types and answers lookups by name. Add takes ownership of a type
 * while its field lists are still empty, and Register then fills them through the returned
 * reference. The Find calls on a type walk from it up through its bases, so a derived entry is met
 * before a base one of the same name. The scene-static passes follow order_, the order of
 * registration.
 */
#include "platform/core/TypeRegistry.h"

#include <stdexcept>

namespace engine {

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view field, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->fields) {
      if (f.name == field) {
        // The field's functions take a pointer to the declaring type, so the caller needs to know
        // which one to cast to.
        if (owner) *owner = t;
        return &f;
      }
    }
  }
  return nullptr;
}

const FieldInfo* TypeInfo::FindStatic(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->statics) {
      if (f.name == field) return &f;
    }
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view op, const TypeInfo** owner,
                                             const nlohmann::json* argument) const {
  const OperationInfo* first = nullptr;
  const TypeInfo* firstOwner = nullptr;
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const OperationInfo& o : t->operations) {
      if (o.name != op) continue;
      // A JSON 5 fits a form with an argKind, and a JSON null fits one without; if neither is
      // found, the first form by that name is returned.
      if (!argument || o.argKind.empty() == argument->is_null()) {
        if (owner) *owner = t;
        return &o;
      }
      if (!first) {
        first = &o;
        firstOwner = t;
      }
    }
  }
  if (owner && first) *owner = firstOwner;
  return first;
}

std::vector<std::pair<const TypeInfo*, const FieldInfo*>> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
  std::vector<std::pair<const TypeInfo*, const FieldInfo*>> out;
  for (const TypeInfo* t : chain) {
    for (const FieldInfo& f : t->fields) out.emplace_back(t, &f);
  }
  return out;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const { return order_; }

void TypeRegistry::ResetSceneStatics() const {
  for (const TypeInfo* t : order_) {
    if (t->resetStaticsWithScene) t->resetStaticsWithScene();
  }
}

std::vector<std::function<void()>> TypeRegistry::KeepSceneStatics() const {
  std::vector<std::function<void()>> putBack;
  for (const TypeInfo* t : order_) {
    if (!t->resetStaticsWithScene) continue;
    // Each keep() copies the value as it is now, so this has to run before ResetSceneStatics.
    for (const FieldInfo& f : t->statics) putBack.push_back(f.keep());
  }
  return putBack;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  const std::string name = info->name;
  if (types_.count(name)) throw std::logic_error("component type \"" + name + "\" is registered twice");
  // Taken before the move; the unique_ptr keeps the object in place, so this reference and the
  // pointers in order_ survive a rehash.
  TypeInfo& ref = *info;
  types_.emplace(name, std::move(info));
  order_.push_back(&ref);
  return ref;
}

}  // namespace engine
