#pragma once

#include <stdexcept>

namespace engine {

// A value that does not fit a field (wrong type, broken reference). Loaders add where.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
