#pragma once

#include <stdexcept>

namespace engine {

// A timeline file or name that cannot be used; the message says which and why.
class TimelineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
