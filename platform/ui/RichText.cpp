/*
 * Splits marked-up label text into styled runs in one left-to-right scan. Parse finds each
 * candidate tag, appends the plain text before it, then has Parser apply the tag or appends the
 * tag itself as text. Parser keeps the open tags as two depth counters and two stacks, and Append
 * derives the style from them at the moment it is called. Text must therefore be appended before
 * the tag after it is applied, or it would take on that tag's style.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/core/FieldCodec.h"

namespace engine {
namespace {

constexpr Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

constexpr std::array<std::pair<std::string_view, Color>, 16> kNamedColors{{
    {"black", Rgb(0, 0, 0)},         {"blue", Rgb(0, 0, 255)},        {"brown", Rgb(165, 42, 42)},
    {"cyan", Rgb(0, 255, 255)},      {"green", Rgb(0, 128, 0)},       {"grey", Rgb(128, 128, 128)},
    {"gray", Rgb(128, 128, 128)},    {"lime", Rgb(0, 255, 0)},        {"magenta", Rgb(255, 0, 255)},
    {"orange", Rgb(255, 165, 0)},    {"purple", Rgb(128, 0, 128)},    {"red", Rgb(255, 0, 0)},
    {"silver", Rgb(192, 192, 192)},  {"white", Rgb(255, 255, 255)},   {"yellow", Rgb(255, 255, 0)},
    {"navy", Rgb(0, 0, 128)},
}};

std::string_view Unquote(std::string_view v) {
  // The size check stops a lone quote from counting as both ends. Quotes that do not match are
  // left in place, so the value then fails to parse.
  bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
  return quoted ? v.substr(1, v.size() - 2) : v;
}

std::optional<Color> ParseColor(std::string_view v) {
  v = Unquote(v);
  if (!v.empty() && v.front() == '#') {
    Color c;
    try {
      // Hex colours go through the field codec's reader; its FieldError becomes an empty result
      // here, so a bad colour leaves the tag as text instead of ending the parse.
      ReadColor(nlohmann::json(std::string(v)), c);
    } catch (const FieldError&) {
      return std::nullopt;
    }
    return c;
  }
  for (const auto& [name, color] : kNamedColors) {
    // An exact comparison: tag names ignore case but colour names do not, so "red" is found and
    // "Red" is not.
    if (name == v) return color;
  }
  return std::nullopt;
}

std::optional<int> ParseSize(std::string_view v) {
  v = Unquote(v);
  int size = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
  // from_chars stops at the first character that is not part of the number, so the end check is
  // what rejects "12px". Empty, overflowing, zero and negative sizes are refused as well.
  if (ec != std::errc() || end != v.data() + v.size() || size <= 0) return std::nullopt;
  return size;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only a is lowered, so b must be passed in lower case. The cast is needed because tolower is
    // undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

class Parser {
 public:
  explicit Parser(const TextStyle& base) : base_(base) {}

  // Applies the tag between '<' and '>' when it is one; false leaves it as text.
  bool Apply(std::string_view tag) {
    size_t eq = tag.find('=');
    std::string_view name = tag.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
    bool hasValue = eq != std::string_view::npos;
    // Whether there is an '=' decides which names are tried, so a bold tag with a value or a size
    // tag without one matches nothing and stays text.
    if (!hasValue) {
      if (SameName(name, "b")) return Open(bold_);
      if (SameName(name, "i")) return Open(italic_);
      if (SameName(name, "/b")) return Close(bold_);
      if (SameName(name, "/i")) return Close(italic_);
      if (SameName(name, "/size")) return Pop(sizes_);
      if (SameName(name, "/color")) return Pop(colors_);
      return false;
    }
    if (SameName(name, "size")) {
      auto size = ParseSize(value);
      if (size) sizes_.push_back(*size);
      return size.has_value();
    }
    if (SameName(name, "color")) {
      auto color = ParseColor(value);
      if (color) colors_.push_back(*color);
      return color.has_value();
    }
    return false;
  }

  void Append(std::string_view text, RichTextResult& out) const {
    if (text.empty()) return;
    TextStyle style = base_;
    if (!colors_.empty()) style.color = colors_.back();
    if (!sizes_.empty()) style.size = sizes_.back();
    // Tags only add to the base style: a label that is bold to begin with stays bold after a
    // closing bold tag.
    style.bold = base_.bold || bold_ > 0;
    style.italic = base_.italic || italic_ > 0;
    // Text in an unchanged style extends the last run. An empty pair of bold tags between "a" and
    // "b" thus yields the single run "ab".
    if (out.runs.empty() || !(out.runs.back().style == style)) out.runs.push_back({{}, style});
    out.runs.back().text.append(text);
    out.plainText.append(text);
  }

 private:
  static bool Open(int& depth) {
    ++depth;
    return true;
  }
  static bool Close(int& depth) {
    if (depth == 0) return false;
    --depth;
    return true;
  }
  template <class V>
  static bool Pop(std::vector<V>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  TextStyle base_;
  std::vector<Color> colors_;
  std::vector<int> sizes_;
  int bold_ = 0;
  int italic_ = 0;
};

}  // namespace

RichTextResult RichText::Parse(std::string_view text, const TextStyle& base) {
  RichTextResult out;
  Parser parser(base);
  size_t plainFrom = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t close = text.find('>', i + 1);
    // With no '>' left, no later tag can be complete either; the final Append takes everything
    // from plainFrom on.
    if (close == std::string_view::npos) break;
    // A '<' inside the would-be tag means this one was plain text.
    size_t nextOpen = text.find('<', i + 1);
    // Only i moves, not plainFrom, so the skipped '<' stays part of the pending plain text. When
    // there is no further '<', npos is larger than close and the tag is tried.
    if (nextOpen < close) {
      i = nextOpen;
      continue;
    }
    parser.Append(text.substr(plainFrom, i - plainFrom), out);
    if (!parser.Apply(text.substr(i + 1, close - i - 1))) parser.Append(text.substr(i, close + 1 - i), out);
    plainFrom = close + 1;
    i = close + 1;
  }
  parser.Append(text.substr(plainFrom), out);
  return out;
}

}  // namespace engine
