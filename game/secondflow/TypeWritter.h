#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace game {

// Types a fixed phrase between two given texts on its object's label.
class TypeWritter : public engine::Behaviour {
  ENGINE_COMPONENT(TypeWritter)
 public:
  static constexpr const char* kPhrase = "wants to go";

  float delay = 0.1f;
  std::string FullText;
  std::string currentText;

  // The sequence, for the caller to run.
  engine::Sequence texttobe(std::string firstname, std::string Destination);
  // Runs texttobe on this object (a scene event's one text is the destination).
  void TypeTo(std::string Destination);
};

}  // namespace game
