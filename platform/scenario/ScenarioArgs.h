#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scenario/ScenarioCommand.h"
#include "platform/scenario/ScenarioLine.h"

namespace engine {

// The arguments of one command line, read by what the command expects of each. A
// wrong kind throws ScenarioError naming the argument by its usage name.
class ScenarioArgs {
 public:
  ScenarioArgs(const ScenarioCommand& command, std::span<const ScenarioToken> tokens)
      : command_(command), tokens_(tokens) {}

  size_t size() const { return tokens_.size(); }
  bool Has(size_t i) const { return i < tokens_.size(); }
  const ScenarioToken& operator[](size_t i) const { return tokens_[i]; }

  // Word or text, as written.
  const std::string& Raw(size_t i) const { return tokens_[i].text; }
  const std::string& Word(size_t i) const;
  const std::string& Text(size_t i) const;
  long long Integer(size_t i) const;
  double Number(size_t i) const;
  // As a field value: a text, true/false, none (an empty reference), an integer, a
  // number with a point or exponent, or any other word as a name (Airstrike).
  nlohmann::json Value(size_t i) const;

  // Whole-word conversions; nothing when the word is not that kind of number.
  static std::optional<long long> ToInteger(std::string_view word);
  static std::optional<double> ToNumber(std::string_view word);

  [[noreturn]] void Fail(size_t i, const std::string& problem) const;

 private:
  const ScenarioCommand& command_;
  std::span<const ScenarioToken> tokens_;
};

}  // namespace engine
