#pragma once

#include <stdexcept>

namespace engine {

// A script that cannot be run as written: a bad line, an unknown name, a value of the
// wrong kind, a scene that does not load. The runner adds "FILE:LINE: " in front.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
