/*
 * Builds timelines from JSON and throws a TimelineError saying where the trouble is when the data
 * cannot be used. Loading a file parses its text and passes the result to the same reader that
 * inline timelines go through, with the file's stem as the name. The reader checks the keys, then
 * the values, then each signal against the duration, and sorts the signals last.
 */
#include "platform/timeline/TimelineAsset.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "platform/core/FieldCodec.h"
#include "platform/timeline/TimelineError.h"

namespace engine {
namespace {

// An unknown key is an error, so a misspelt "wrapmode" is reported instead of being silently
// ignored.
void OnlyKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed, const std::string& where) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
      throw TimelineError(where + ": unknown key \"" + it.key() + "\"");
  }
}

double Seconds(const nlohmann::json& j, const char* key, const std::string& where) {
  if (!j.contains(key)) throw TimelineError(where + ": \"" + key + "\" is missing");
  const nlohmann::json& v = j[key];
  // The type test comes first because get<double>() throws a JSON exception for a text. isfinite
  // also catches NaN, which the comparison with 0 would let through.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
    throw TimelineError(where + ": \"" + key + "\" must be a number of seconds, not below 0, found " + DescribeJson(v));
  return v.get<double>();
}

}  // namespace

TimelineAsset TimelineAsset::FromJson(const nlohmann::json& j, std::string name, const std::string& where) {
  if (!j.is_object()) throw TimelineError(where + ": expected an object with duration and signals");
  OnlyKeys(j, {"name", "duration", "wrapMode", "signals"}, where);
  TimelineAsset asset;
  asset.name = std::move(name);
  // A name from the caller wins; the "name" key counts only when that is empty, as for inline
  // timelines.
  if (asset.name.empty() && j.contains("name")) {
    if (!j["name"].is_string()) throw TimelineError(where + ": \"name\" must be a text");
    asset.name = j["name"].get<std::string>();
  }
  asset.duration = Seconds(j, "duration", where);
  if (j.contains("wrapMode")) {
    TimelineWrapMode mode{};
    bool known = false;
    // A value that is not a text simply matches no name and ends in the error below.
    for (auto& [text, value] : EnumNames<TimelineWrapMode>::Get()) {
      if (j["wrapMode"] == text) {
        mode = static_cast<TimelineWrapMode>(value);
        known = true;
      }
    }
    if (!known) throw TimelineError(where + ": \"wrapMode\" must be \"Hold\", \"Loop\" or \"None\", found " +
                                    DescribeJson(j["wrapMode"]));
    asset.wrapMode = mode;
  }
  // The conditional makes a temporary copy, which this reference keeps alive to the end of the
  // function. A missing list becomes an empty one.
  const nlohmann::json& signals = j.contains("signals") ? j["signals"] : nlohmann::json::array();
  if (!signals.is_array()) throw TimelineError(where + ": \"signals\" must be a list");
  for (size_t i = 0; i < signals.size(); ++i) {
    const nlohmann::json& s = signals[i];
    std::string at = where + ": signal " + std::to_string(i);
    if (!s.is_object()) throw TimelineError(at + ": expected {time, target, operation, argument}");
    OnlyKeys(s, {"time", "target", "operation", "argument"}, at);
    TimelineSignal signal;
    signal.time = Seconds(s, "time", at);
    // A time equal to the duration is allowed, since the player fires due signals before it
    // handles the end.
    if (signal.time > asset.duration)
      throw TimelineError(at + ": time " + s["time"].dump() + " is past the duration");
    if (!s.contains("operation") || !s["operation"].is_string() || s["operation"].get<std::string>().empty())
      throw TimelineError(at + ": \"operation\" must name an operation");
    signal.operation = s["operation"].get<std::string>();
    // A null target counts as none: the path stays empty, which the player takes as its own
    // object.
    if (s.contains("target") && !s["target"].is_null()) {
      if (!s["target"].is_string()) throw TimelineError(at + ": \"target\" must be an object path");
      signal.target = s["target"].get<std::string>();
    }
    if (s.contains("argument")) signal.argument = s["argument"];
    asset.signals.push_back(std::move(signal));
  }
  // Stable, so signals with equal times keep their file order and fire in it: times 2, 0, 2 become
  // 0, first 2, second 2.
  std::stable_sort(asset.signals.begin(), asset.signals.end(),
                   [](const TimelineSignal& a, const TimelineSignal& b) { return a.time < b.time; });
  return asset;
}

TimelineAsset TimelineAsset::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TimelineError(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors, and numbers too large for a double, which come as another kind.
    throw TimelineError(file.string() + ": not valid JSON (" + e.what() + ")");
  }
  return FromJson(j, file.stem().string(), file.string());
}

}  // namespace engine
