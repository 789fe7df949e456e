#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A model file that cannot be used: "models/a.glb: what is wrong".
class ModelError : public std::runtime_error {
 public:
  ModelError(const std::string& file, const std::string& what) : std::runtime_error(file + ": " + what) {}
};

}  // namespace engine
