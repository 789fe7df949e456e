#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/SceneFileReader.h"

namespace engine {

// The loader's message shape: "<file>: <where>: <problem>", where is an object path
// (or an entry of a list); an empty `where` is left out.
SceneLoadError SceneFileError(std::string_view file, std::string_view where, std::string_view problem);

// The error for a key of an object that is not in `allowed`.
SceneLoadError UnknownKeyError(std::string_view file, std::string_view where, std::string_view key,
                               std::initializer_list<std::string_view> allowed);

// Throws UnknownKeyError for the first key of `node` that is not in `allowed`.
void CheckKeys(const nlohmann::json& node, std::initializer_list<std::string_view> allowed, std::string_view file,
               std::string_view where);

}  // namespace engine
