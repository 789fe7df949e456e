#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "platform/engine/FieldCodec.h"
#include "platform/render/AssetLibrary.h"

namespace engine {

// An asset type reached by name through its library.
template <class T>
concept NamedAsset = requires {
  { T::Library() } -> std::same_as<AssetLibrary<T>&>;
};

// Files name assets ("daySkybox": "DaySky"); null is no asset. Clone shares the handle.
template <NamedAsset T>
struct FieldCodec<std::shared_ptr<T>> : FieldCodecBase<std::shared_ptr<T>> {
  static constexpr const char* kKind = "asset";
  static void Read(const nlohmann::json& j, std::shared_ptr<T>& out, ReferenceResolver&) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string() || j.get<std::string>().empty())
      throw FieldError("expected an asset name or null, found " + DescribeJson(j));
    out = T::Library().Get(j.get<std::string>());
  }
  static nlohmann::json Write(const std::shared_ptr<T>& v) {
    if (!v) return nullptr;
    return v->name;
  }
};

}  // namespace engine
