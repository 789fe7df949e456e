/*
 * Turns the tokens of one command line into the kinds of value a handler asks for. The accessors
 * do not check the index: ScenarioCommandTable::Resolve compares the count with the usage, and
 * handlers test optional arguments with Has. Quotes matter throughout, so "12" in quotes is a text
 * and not a number.
 */
#include "platform/scenario/ScenarioArgs.h"

#include <charconv>
#include <cmath>

#include "platform/scenario/ScenarioError.h"

namespace engine {

std::optional<long long> ScenarioArgs::ToInteger(std::string_view word) {
  long long v = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, v);
  // Reading must reach the end of the word, so 12abc is no integer; a value beyond long long fails
  // through `ec`.
  if (ec != std::errc() || ptr != end || word.empty()) return std::nullopt;
  return v;
}

std::optional<double> ScenarioArgs::ToNumber(std::string_view word) {
  if (auto i = ToInteger(word)) return static_cast<double>(*i);
  double v = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, v, std::chars_format::general);
  // from_chars accepts inf and nan, which isfinite then turns away.
  if (ec != std::errc() || ptr != end || word.empty() || !std::isfinite(v)) return std::nullopt;
  return v;
}

void ScenarioArgs::Fail(size_t i, const std::string& problem) const {
  // The position, counted from 1, is used when the usage names no such argument.
  std::string name = i < command_.parameters.size() ? command_.parameters[i].name : std::to_string(i + 1);
  throw ScenarioError(command_.name + ": " + name + ": " + problem);
}

const std::string& ScenarioArgs::Word(size_t i) const {
  if (tokens_[i].quoted) Fail(i, "expected a word without quotes, found the text \"" + tokens_[i].text + "\"");
  return tokens_[i].text;
}

const std::string& ScenarioArgs::Text(size_t i) const {
  if (!tokens_[i].quoted) Fail(i, "expected a text in double quotes, found " + tokens_[i].text);
  return tokens_[i].text;
}

long long ScenarioArgs::Integer(size_t i) const {
  auto v = tokens_[i].quoted ? std::nullopt : ToInteger(tokens_[i].text);
  if (!v) Fail(i, "expected a whole number, found " + tokens_[i].text);
  return *v;
}

double ScenarioArgs::Number(size_t i) const {
  auto v = tokens_[i].quoted ? std::nullopt : ToNumber(tokens_[i].text);
  if (!v) Fail(i, "expected a number, found " + tokens_[i].text);
  return *v;
}

nlohmann::json ScenarioArgs::Value(size_t i) const {
  const ScenarioToken& t = tokens_[i];
  // Quoted text is settled first, so "true" in quotes stays a string.
  if (t.quoted) return t.text;
  if (t.text == "true") return true;
  if (t.text == "false") return false;
  if (t.text == "none") return nullptr;
  // Integer comes before number to keep 12 an integer in the json while 12.0 becomes a floating
  // value.
  if (auto v = ToInteger(t.text)) return *v;
  if (auto v = ToNumber(t.text)) return *v;
  return t.text;
}

}  // namespace engine
