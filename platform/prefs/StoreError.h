#pragma once

#include <stdexcept>

namespace engine {

// The preference store cannot be used at all: its folder cannot be written, or another
// running game holds it. A merely unreadable store file is set aside instead.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
