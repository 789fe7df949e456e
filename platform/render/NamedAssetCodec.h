#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "platform/core/FieldCodecFwd.h"
#include "platform/render/AssetLibrary.h"

namespace engine {

// An asset type reached by name through its library.
template <class T>
concept NamedAsset = requires {
  { T::Library() } -> std::same_as<AssetLibrary<T>&>;
};

// An asset's name as a file gives it: "" for null; a FieldError for anything but a
// name. And back: null for no asset.
std::string ReadAssetName(const FieldValue& j);
nlohmann::json WriteAssetName(const std::string* name);

// Files name assets ("daySkybox": "DaySky"); null is no asset. Clone shares the handle.
template <NamedAsset T>
struct FieldCodec<std::shared_ptr<T>> : FieldCodecBase<std::shared_ptr<T>> {
  static constexpr const char* kKind = "asset";
  static void Read(const FieldValue& j, std::shared_ptr<T>& out, ReferenceResolver&) {
    std::string name = ReadAssetName(j);
    out = name.empty() ? nullptr : T::Library().Get(name);
  }
  // A template only so that the JSON type need be complete where a field is registered.
  template <class Json = nlohmann::json>
  static Json Write(const std::shared_ptr<T>& v) {
    return WriteAssetName(v ? &v->name : nullptr);
  }
};

}  // namespace engine
