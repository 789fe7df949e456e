// A fuzzed scenario script through the parser: lines or a ScenarioError, never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)engine::ScenarioParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.scn");
  } catch (const engine::ScenarioError&) {
  }
  return 0;
}
