/*
 * Turns the text of a binding into a device, name, sign and modifier, and back into text for
 * settings files, state lookups and screen labels. Parse matches names against fixed tables
 * without regard to case and keeps the table's spelling, so controls typed in different case
 * compare equal and share one state key.
 */
#include "platform/input/InputControl.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::string_view, 7> kMouseNames{"Left", "Middle", "Right", "X1", "X2", "WheelUp", "WheelDown"};
constexpr std::array<std::string_view, 15> kPadButtons{
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
constexpr std::array<std::string_view, 4> kPadSticks{"LeftX", "LeftY", "RightX", "RightY"};
constexpr std::array<std::string_view, 2> kPadTriggers{"LeftTrigger", "RightTrigger"};

bool SameText(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal with three iterators reads as many characters
  // from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values other than EOF, which a plain char can
           // hold, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Returns the table's own view rather than the caller's text, which is what makes the stored
// spelling canonical.
template <class Names>
std::optional<std::string_view> FindName(const Names& names, std::string_view name) {
  for (std::string_view n : names) {
    if (SameText(n, name)) return n;
  }
  return std::nullopt;
}

std::vector<std::string_view> MakeKeyNames() {
  // The returned views point into these strings, so they have to live as long as the process.
  // Names such as "F1" are put together at run time and have no literal behind them.
  static const std::vector<std::string> owned = [] {
    std::vector<std::string> v;
    for (char c = 'A'; c <= 'Z'; ++c) v.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) v.emplace_back(1, c);
    for (int i = 1; i <= 12; ++i) v.push_back("F" + std::to_string(i));
    for (int i = 0; i <= 9; ++i) v.push_back("Keypad " + std::to_string(i));
    for (const char* n : {"Return", "Escape", "Backspace", "Tab", "Space", "CapsLock", "Insert", "Delete", "Home",
                          "End", "PageUp", "PageDown", "Up", "Down", "Left", "Right", "Left Ctrl", "Left Shift",
                          "Left Alt", "Right Ctrl", "Right Shift", "Right Alt", "Keypad Enter", "Keypad +",
                          "Keypad -", "-", "=", "[", "]", "\\", ";", "'", "`", ",", ".", "/"})
      v.emplace_back(n);
    return v;
  }();
  return {owned.begin(), owned.end()};
}

}  // namespace

const std::vector<std::string_view>& InputControl::KeyNames() {
  static const std::vector<std::string_view> names = MakeKeyNames();
  return names;
}

InputControl InputControl::Key(std::string_view name) { return {InputDevice::Keyboard, std::string(name), 0}; }
InputControl InputControl::Mouse(std::string_view name) { return {InputDevice::Mouse, std::string(name), 0}; }
InputControl InputControl::Pad(std::string_view name) { return {InputDevice::Gamepad, std::string(name), 0}; }

std::optional<InputControl> InputControl::Parse(std::string_view text) {
  constexpr std::string_view kJoin = " + ";
  // The join needs a space on both sides, so "key:Keypad +" is not split: nothing follows its
  // plus.
  if (size_t join = text.find(kJoin); join != std::string_view::npos) {
    auto held = Parse(text.substr(0, join));
    auto control = Parse(text.substr(join + kJoin.size()));
    // The split is at the first join, so the held part cannot have a modifier of its own. Refusing
    // one on the second part rules out chains such as "key:A + key:B + key:C".
    if (!held || !control || held->device != InputDevice::Keyboard || !control->modifier.empty()) return std::nullopt;
    control->modifier = held->StateKey();
    return control;
  }
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view device = text.substr(0, colon);
  std::string_view name = text.substr(colon + 1);
  if (SameText(device, "key")) {
    if (auto n = FindName(KeyNames(), name)) return Key(*n);
  } else if (SameText(device, "mouse")) {
    if (auto n = FindName(kMouseNames, name)) return Mouse(*n);
  } else if (SameText(device, "pad")) {
    if (auto n = FindName(kPadButtons, name)) return Pad(*n);
    if (auto n = FindName(kPadTriggers, name)) return Pad(*n);
    // A stick has to name one of its halves: "pad:LeftY-" gives the name LeftY with sign -1, while
    // a bare "pad:LeftY" falls through to nullopt.
    if (!name.empty() && (name.back() == '+' || name.back() == '-')) {
      if (auto n = FindName(kPadSticks, name.substr(0, name.size() - 1))) {
        InputControl c = Pad(*n);
        c.sign = name.back() == '+' ? 1 : -1;
        return c;
      }
    }
  }
  return std::nullopt;
}

std::string InputControl::StateKey() const {
  switch (device) {
    case InputDevice::Keyboard: return "key:" + name;
    case InputDevice::Mouse: return "mouse:" + name;
    case InputDevice::Gamepad: break;
  }
  return "pad:" + name;
}

std::string InputControl::ToString() const {
  std::string s = modifier.empty() ? std::string() : modifier + " + ";
  // The modifier is already stored as a state key, so the text of a parsed control parses back to
  // an equal one, as with "key:Left Shift + mouse:WheelDown".
  s += StateKey();
  if (sign != 0) s += sign > 0 ? '+' : '-';
  return s;
}

std::string InputControl::Label() const {
  static constexpr std::pair<std::string_view, std::string_view> kShort[] = {
      {"Escape", "Esc"}, {"Return", "Enter"}, {"Keypad Enter", "Enter"}, {"Left Shift", "Shift"},
      {"Right Shift", "Shift"}, {"Left Ctrl", "Ctrl"}, {"Right Ctrl", "Ctrl"}, {"Left Alt", "Alt"},
      {"Right Alt", "Alt"}, {"Backspace", "Bksp"}, {"WheelUp", "Wheel Up"}, {"WheelDown", "Wheel Down"}};
  std::string text = name;
  for (auto [from, to] : kShort) {
    // The test is on name, not on text, so a replacement is never itself replaced.
    if (name == from) text = to;
  }
  if (device == InputDevice::Mouse && !name.starts_with("Wheel")) text = "Mouse " + text;
  if (device == InputDevice::Gamepad) text = "Pad " + text;
  if (!modifier.empty()) {
    // The modifier is parsed back into a control to get its short label: "key:Left Shift" held
    // with WheelDown gives "Shift+Wheel Down". A modifier made by Parse has none itself, so the
    // recursion stops after one level.
    if (auto held = Parse(modifier)) text = held->Label() + "+" + text;
  }
  return text;
}

bool InputControl::IsAnalog() const {
  // Pad buttons share the device with sticks and triggers, so the name has to decide.
  return device == InputDevice::Gamepad && (FindName(kPadSticks, name) || FindName(kPadTriggers, name));
}

}  // namespace engine
