/*
 * Loads the game's settings from TOML into a flat map from dotted key to typed value. Text is
 * parsed, then SettingsReader walks the tables: the shipped file fills the map and so fixes which
 * keys exist and their kinds, and a user file may then only replace values in it. The getters go
 * through Find and the setters through Replace, which both check key and kind. DifferencesFrom
 * goes back the other way, from the map to TOML text. The instance shared by the game sits behind
 * a mutex and is loaded by Current if none was set.
 */
#include "platform/settings/Settings.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include <toml++/toml.h>

namespace engine {
namespace {

// An empty prefix marks the top of the file, so "web" gets no leading dot; below it "ads.sdk" and
// "app_id" give "ads.sdk.app_id".
std::string JoinKey(std::string_view prefix, std::string_view key) {
  if (prefix.empty()) return std::string(key);
  std::string full(prefix);
  full += '.';
  full += key;
  return full;
}

// A parse error belongs to no key and passes an empty one, which gives "settings.toml:12:
// malformed TOML: ..." without a key part.
std::string Located(std::string_view file, uint32_t line, std::string_view key,
                    std::string_view what) {
  std::string message(file);
  message += ':' + std::to_string(line) + ": ";
  if (!key.empty()) message += std::string(key) + ": ";
  message += what;
  return message;
}

// The line of a value, falling back to its key where the parser left no region.
uint32_t LineOf(const toml::key& key, const toml::node& node) {
  uint32_t line = node.source().begin.line;
  return line != 0 ? line : key.source().begin.line;
}

std::string_view DescribeNode(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::string: return "a text";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a float";
    case toml::node_type::boolean: return "a boolean";
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "a list";
    case toml::node_type::date: return "a date";
    case toml::node_type::time: return "a time";
    case toml::node_type::date_time: return "a date-time";
    case toml::node_type::none: break;
  }
  return "nothing";
}

toml::table Parse(std::string_view text, std::string_view name) {
  try {
    return toml::parse(text, name);
  } catch (const toml::parse_error& error) {
    // The parser's exception is turned into a SettingsError so that callers, such as
    // UserSettings::Start, have one type to catch.
    throw SettingsError(Located(name, error.source().begin.line, {},
                                "malformed TOML: " + std::string(error.description())));
  }
}

std::string ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  // With an error code the test returns false instead of throwing, so a missing path, a folder and
  // a failed lookup all end in this message.
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw SettingsError(path.string() + ": no such settings file");
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || !text) throw SettingsError(path.string() + ": cannot be read");
  return text.str();
}

}  // namespace

// Turns parsed TOML into the flat key → value map, for the shipped defaults and for
// the overrides of a user file.
class SettingsReader {
 public:
  // Keeps a reference and a view, not copies: the settings and the name must outlive the reader,
  // which is used below only as a temporary within one statement.
  SettingsReader(Settings& settings, std::string_view name) : settings_(settings), name_(name) {}

  void ReadShipped(const toml::table& table, std::string_view prefix) {
    for (const auto& [key, node] : table) {
      std::string full = JoinKey(prefix, key.str());
      if (const toml::table* inner = node.as_table()) {
        // Recorded even when the table is empty, so that a user file's table of that name is not
        // taken for an unknown key.
        settings_.tables_.insert(full);
        ReadShipped(*inner, full);
        continue;
      }
      std::optional<Settings::Value> value = Convert(node);
      if (!value) {
        throw SettingsError(Located(name_, LineOf(key, node), full,
                                    "a setting is a text, an integer, a float, a boolean or a "
                                    "list of texts, found " + Found(node)));
      }
      settings_.values_[full] = std::move(*value);
      settings_.origins_[full] = {std::string(name_), LineOf(key, node)};
    }
  }

  // The map filled by ReadShipped decides what is allowed: a path is a known table, a known
  // setting or an error. Values are written one by one, so a throw leaves the earlier ones in
  // place; WithOverrides therefore runs this on a copy.
  void ReadOverrides(const toml::table& table, std::string_view prefix) {
    for (const auto& [key, node] : table) {
      std::string full = JoinKey(prefix, key.str());
      uint32_t line = LineOf(key, node);
      if (settings_.tables_.contains(full)) {
        const toml::table* inner = node.as_table();
        if (!inner) throw SettingsError(Located(name_, line, full, "expected a table, found " + Found(node)));
        ReadOverrides(*inner, full);
        continue;
      }
      auto existing = settings_.values_.find(full);
      if (existing == settings_.values_.end()) {
        throw SettingsError(Located(name_, key.source().begin.line, full, "unknown key"));
      }
      // The variant's index doubles as the SettingKind, which holds only while both list their
      // kinds in the same order.
      auto wanted = static_cast<SettingKind>(existing->second.index());
      std::optional<Settings::Value> value = Convert(node);
      // A user may write 2 for a float: it is stored as 2.0, so the kind stays Float. The reverse,
      // 2.0 for an integer, falls through to the error below.
      if (value && wanted == SettingKind::Float && value->index() == Kind(SettingKind::Integer)) {
        value = static_cast<double>(std::get<int64_t>(*value));
      }
      if (!value || value->index() != existing->second.index()) {
        throw SettingsError(Located(name_, line, full,
                                    "expected " + std::string(DescribeKind(wanted)) + ", found " +
                                        Found(node)));
      }
      existing->second = std::move(*value);
      settings_.origins_[full] = {std::string(name_), line};
    }
  }

 private:
  static size_t Kind(SettingKind kind) { return static_cast<size_t>(kind); }

  // value_exact converts nothing, so 1 stays an integer and does not become 1.0 or true. An empty
  // list counts as a list of texts; a single item of another type rejects the whole list.
  static std::optional<Settings::Value> Convert(const toml::node& node) {
    if (auto text = node.value_exact<std::string>()) return *text;
    if (auto integer = node.value_exact<int64_t>()) return *integer;
    if (auto real = node.value_exact<double>()) return *real;
    if (auto flag = node.value_exact<bool>()) return *flag;
    if (const toml::array* list = node.as_array()) {
      std::vector<std::string> texts;
      for (const toml::node& item : *list) {
        auto text = item.value_exact<std::string>();
        if (!text) return std::nullopt;
        texts.push_back(*text);
      }
      return texts;
    }
    return std::nullopt;
  }

  // What a node is, in the words of the messages; a list names its first odd item.
  static std::string Found(const toml::node& node) {
    if (const toml::array* list = node.as_array()) {
      for (const toml::node& item : *list) {
        if (!item.is_string()) return "a list holding " + std::string(DescribeNode(item));
      }
      return "a list of texts";
    }
    return std::string(DescribeNode(node));
  }

  Settings& settings_;
  std::string_view name_;
};

Settings Settings::Load(const std::filesystem::path& shipped,
                        const std::optional<std::filesystem::path>& user) {
  // The shipped text comes first because overrides are checked against its keys and kinds.
  Settings settings = FromString(ReadFile(shipped), shipped.string());
  if (!user) return settings;
  return settings.WithOverrides(ReadFile(*user), user->string());
}

Settings Settings::FromString(std::string_view text, std::string_view name) {
  toml::table table = Parse(text, name);
  Settings settings;
  settings.shippedName_ = std::string(name);
  SettingsReader(settings, name).ReadShipped(table, "");
  return settings;
}

Settings Settings::WithOverrides(std::string_view text, std::string_view name) const {
  toml::table table = Parse(text, name);
  Settings settings = *this;
  SettingsReader(settings, name).ReadOverrides(table, "");
  return settings;
}

SettingsError Settings::ErrorAt(std::string_view key, std::string_view what) const {
  auto origin = origins_.find(key);
  if (origin == origins_.end()) return SettingsError(shippedName_ + ": " + std::string(key) + ": " + std::string(what));
  return SettingsError(Located(origin->second.first, origin->second.second, key, what));
}

// Returns a reference into the map, valid while this object lives and the value is not replaced.
// The kind has been matched by then, so the std::get in the getters does not throw.
const Settings::Value& Settings::Find(std::string_view key, SettingKind wanted) const {
  auto found = values_.find(key);
  if (found == values_.end()) {
    throw SettingsError(shippedName_ + ": " + std::string(key) + ": no such setting");
  }
  auto kind = static_cast<SettingKind>(found->second.index());
  bool widened = wanted == SettingKind::Float && kind == SettingKind::Integer;
  if (kind != wanted && !widened) {
    throw SettingsError(shippedName_ + ": " + std::string(key) + ": is " +
                        std::string(DescribeKind(kind)) + ", read as " +
                        std::string(DescribeKind(wanted)));
  }
  return found->second;
}

std::string Settings::GetString(std::string_view key) const {
  return std::get<std::string>(Find(key, SettingKind::Text));
}

int64_t Settings::GetInt(std::string_view key) const {
  return std::get<int64_t>(Find(key, SettingKind::Integer));
}

double Settings::GetFloat(std::string_view key) const {
  const Value& value = Find(key, SettingKind::Float);
  // Find also lets an integer through for a float read, so std::get<double> alone would throw for
  // a stored 3.
  if (const auto* integer = std::get_if<int64_t>(&value)) return static_cast<double>(*integer);
  return std::get<double>(value);
}

bool Settings::GetBool(std::string_view key) const {
  return std::get<bool>(Find(key, SettingKind::Boolean));
}

std::vector<std::string> Settings::GetStrings(std::string_view key) const {
  return std::get<std::vector<std::string>>(Find(key, SettingKind::TextList));
}

// The kind comes from the type the setter passed in. Unlike Find, this does not widen: SetFloat on
// a key stored as an integer throws, even though GetFloat can read it.
void Settings::Replace(std::string_view key, Value value) {
  auto wanted = static_cast<SettingKind>(value.index());
  auto found = values_.find(key);
  if (found == values_.end()) {
    throw SettingsError(shippedName_ + ": " + std::string(key) + ": no such setting");
  }
  auto kind = static_cast<SettingKind>(found->second.index());
  if (kind != wanted) {
    throw SettingsError(shippedName_ + ": " + std::string(key) + ": is " + std::string(DescribeKind(kind)) +
                        ", set as " + std::string(DescribeKind(wanted)));
  }
  found->second = std::move(value);
}

void Settings::SetString(std::string_view key, std::string value) { Replace(key, std::move(value)); }

void Settings::SetInt(std::string_view key, int64_t value) { Replace(key, value); }

void Settings::SetFloat(std::string_view key, double value) { Replace(key, value); }

void Settings::SetBool(std::string_view key, bool value) { Replace(key, value); }

void Settings::SetStrings(std::string_view key, std::vector<std::string> value) { Replace(key, std::move(value)); }

std::string Settings::DifferencesFrom(const Settings& base) const {
  toml::table root;
  for (const auto& [key, value] : values_) {
    auto other = base.values_.find(key);
    // A key that `base` lacks is written as well. When nothing differs the root table stays empty.
    if (other != base.values_.end() && other->second == value) continue;
    toml::table* table = &root;
    std::string_view rest = key;
    // Walks down one table per dot, making those not there yet: "ads.sdk.app_id" opens ads, then
    // sdk, and leaves "app_id" as the leaf to assign.
    for (size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
      std::string part(rest.substr(0, dot));
      if (!table->contains(part)) table->insert(part, toml::table{});
      table = (*table)[part].as_table();
      rest.remove_prefix(dot + 1);
    }
    std::string leaf(rest);
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            toml::array list;
            for (const std::string& item : v) list.push_back(item);
            table->insert_or_assign(leaf, std::move(list));
          } else {
            table->insert_or_assign(leaf, v);
          }
        },
        value);
  }
  std::ostringstream text;
  // Flat tables and plain double quotes, as the shipped file is written.
  text << toml::toml_formatter(root, toml::format_flags::allow_unicode_strings) << '\n';
  return text.str();
}

std::optional<SettingKind> Settings::KindOf(std::string_view key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return static_cast<SettingKind>(found->second.index());
}

// The map is ordered, so the keys come out sorted by their full path, not in file order.
std::vector<std::string> Settings::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

namespace {

struct CurrentState {
  std::mutex mutex;
  std::shared_ptr<const Settings> current;
  std::optional<std::filesystem::path> contentDir;
};

CurrentState& State() {
  static CurrentState state;
  return state;
}

}  // namespace

void Settings::SetCurrent(std::shared_ptr<const Settings> settings) {
  CurrentState& state = State();
  std::lock_guard lock(state.mutex);
  // Code still holding the former pointer keeps those settings alive and unchanged; only later
  // calls to Current see the new ones.
  state.current = std::move(settings);
}

std::shared_ptr<const Settings> Settings::Current() {
  // Asked for before locking, because ContentDir takes the same mutex and one thread must not lock
  // a std::mutex twice.
  std::filesystem::path dir = ContentDir();
  CurrentState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.current) {
    // Loading under the lock keeps two threads from both doing it. If Load throws, nothing is
    // stored and the next call tries again.
    state.current = std::make_shared<const Settings>(Load(dir / "settings.toml", std::nullopt));
  }
  return state.current;
}

void Settings::SetContentDir(std::optional<std::filesystem::path> dir) {
  CurrentState& state = State();
  std::lock_guard lock(state.mutex);
  // Does not touch an instance already loaded; Current uses the folder only when it finds none.
  state.contentDir = std::move(dir);
}

std::filesystem::path Settings::ContentDir() {
  CurrentState& state = State();
  {
    std::lock_guard lock(state.mutex);
    if (state.contentDir) return *state.contentDir;
  }
  if (const char* fromEnvironment = std::getenv("COMMANDO_CONTENT_DIR"); fromEnvironment && *fromEnvironment) {
    return fromEnvironment;
  }
  return "content";
}

}  // namespace engine
