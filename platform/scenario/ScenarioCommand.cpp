/*
 * Builds a command entry by reading its usage string word by word, so the argument count and kinds
 * come from the same text that messages show.
 */
#include "platform/scenario/ScenarioCommand.h"

#include <sstream>
#include <stdexcept>

namespace engine {

ScenarioCommand ScenarioCommand::Make(std::string name, std::string arguments, ScenarioHandler run) {
  ScenarioCommand c;
  std::istringstream words(arguments);
  std::string word;
  while (words >> word) {
    Argument a;
    // [ARG] becomes the optional ARG; a bare [] is too short and stays an ordinary name.
    if (word.size() > 2 && word.front() == '[' && word.back() == ']') {
      a.optional = true;
      word = word.substr(1, word.size() - 2);
    } else if (!c.parameters.empty() && c.parameters.back().optional) {
      throw std::logic_error("scenario command \"" + name + "\": optional arguments come last");
    }
    // Tested after the brackets are gone, so ["TEXT"] is both optional and text only.
    a.textOnly = word.size() > 2 && word.front() == '"' && word.back() == '"';
    a.name = std::move(word);
    c.parameters.push_back(std::move(a));
  }
  c.name = std::move(name);
  c.arguments = std::move(arguments);
  c.run = std::move(run);
  return c;
}

size_t ScenarioCommand::MinArgs() const {
  size_t n = 0;
  for (const Argument& a : parameters) n += a.optional ? 0 : 1;
  return n;
}

}  // namespace engine
