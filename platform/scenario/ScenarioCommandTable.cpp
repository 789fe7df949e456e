/*
 * Holds the commands by name and matches script lines to them. The table fills itself with the
 * built-in commands when first asked for, and Add puts later ones under the same checks. Resolve
 * finds the command for a line and checks its arguments against the usage, so a handler can rely
 * on their count and on quoted texts.
 */
#include "platform/scenario/ScenarioCommandTable.h"

#include <stdexcept>

#include "platform/scenario/BuiltinCommands.h"
#include "platform/scenario/ScenarioError.h"

namespace engine {

ScenarioCommandTable& ScenarioCommandTable::Instance() {
  static ScenarioCommandTable table;
  return table;
}

ScenarioCommandTable::ScenarioCommandTable() {
  for (ScenarioCommand& c : BuiltinCommands()) Add(std::move(c));
}

void ScenarioCommandTable::Add(ScenarioCommand command) {
  size_t words = 1;
  // Words are counted by spaces, so two spaces in a row make three words and are refused.
  for (char c : command.name) words += c == ' ' ? 1 : 0;
  if (command.name.empty() || words > 2 || command.name.front() == ' ' || command.name.back() == ' ')
    throw std::logic_error("scenario command name \"" + command.name + "\" must be one or two words");
  if (commands_.count(command.name)) throw std::logic_error("scenario command \"" + command.name + "\" is added twice");
  // The key is copied out first, because moving the command in the same call could empty its name
  // before it is read.
  std::string name = command.name;
  commands_.emplace(std::move(name), std::move(command));
}

const ScenarioCommand* ScenarioCommandTable::Find(std::string_view name) const {
  auto it = commands_.find(name);
  // The pointer stays valid when more commands are added, since map entries do not move.
  return it == commands_.end() ? nullptr : &it->second;
}

std::vector<const ScenarioCommand*> ScenarioCommandTable::All() const {
  std::vector<const ScenarioCommand*> out;
  for (auto& [name, command] : commands_) out.push_back(&command);
  return out;
}

ScenarioCommandTable::Match ScenarioCommandTable::Resolve(const ScenarioLine& line) const {
  // At least one token is required; the parser drops lines that have none.
  const auto& tokens = line.tokens;
  Match m;
  if (tokens.size() >= 2 && !tokens[0].quoted && !tokens[1].quoted) {
    // Two words are tried before one, so a command named by both words wins over one named by the
    // first alone.
    if ((m.command = Find(tokens[0].text + " " + tokens[1].text))) m.firstArgument = 2;
  }
  if (!m.command && !tokens[0].quoted && (m.command = Find(tokens[0].text))) m.firstArgument = 1;
  if (!m.command) {
    std::string known;
    std::string first = tokens[0].quoted ? "" : tokens[0].text;
    for (auto& [name, command] : commands_) {
      // For `pref foo` this collects the usage of each command whose first word is pref. A quoted
      // first token gives an empty word, which matches no name.
      if (name.substr(0, name.find(' ')) == first) known += (known.empty() ? "" : ", ") + command.Usage();
    }
    if (!known.empty()) throw ScenarioError("unknown command \"" + line.source + "\"; did you mean: " + known);
    throw ScenarioError("unknown command \"" + (tokens[0].quoted ? "\"" + tokens[0].text + "\"" : tokens[0].text) + "\"");
  }
  // Counted after the name: `expect field A.b 1.5 0.1` has five tokens and two in the name,
  // leaving 3, within the allowed 2 to 3.
  size_t count = tokens.size() - m.firstArgument;
  const ScenarioCommand& c = *m.command;
  if (count < c.MinArgs() || count > c.MaxArgs()) {
    std::string expected = c.MinArgs() == c.MaxArgs() ? std::to_string(c.MinArgs())
                                                      : std::to_string(c.MinArgs()) + " to " + std::to_string(c.MaxArgs());
    throw ScenarioError(c.name + " takes " + expected + " argument" + (c.MaxArgs() == 1 ? "" : "s") + " (" +
                        c.Usage() + "), found " + std::to_string(count));
  }
  for (size_t i = 0; i < count; ++i) {
    if (c.parameters[i].textOnly && !tokens[m.firstArgument + i].quoted)
      throw ScenarioError(c.name + ": " + c.parameters[i].name + " must be a text in double quotes (" + c.Usage() +
                          ")");
  }
  return m;
}

}  // namespace engine
