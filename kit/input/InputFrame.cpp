/*
 * Copies the player's controls between an InputComponent and a plain frame, and turns a frame into
 * one line of text and back. ToText and FromText share the kButtons table, so a letter means the
 * same field in both directions. Reading is strict: each word is checked for form and range, and
 * the first bad one ends the parse with a message. A control added to the frame has to be added to
 * both copies and to the text as well.
 */
#include "kit/input/InputFrame.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "kit/input/InputComponent.h"

namespace kit {
namespace {

// The buttons in their order in the text, each by one letter.
constexpr std::array<std::pair<char, bool InputFrame::*>, 16> kButtons{{
    {'F', &InputFrame::firePress},   {'f', &InputFrame::fireHold},       {'Z', &InputFrame::zoomPress},
    {'z', &InputFrame::zoomHold},    {'R', &InputFrame::reloadPress},    {'J', &InputFrame::jumpPress},
    {'r', &InputFrame::runHold},     {'C', &InputFrame::crouchPress},    {'P', &InputFrame::pronePress},
    {'l', &InputFrame::leanLeftHold}, {'e', &InputFrame::leanRightHold}, {'U', &InputFrame::usePress},
    {'G', &InputFrame::grenadePress}, {'N', &InputFrame::nextWeaponPress}, {'B', &InputFrame::previousWeaponPress},
    {'-', nullptr},
}};

// A float widens to double without loss and %a writes it exactly, so 1 becomes text such as 0x1p+0
// and 0.1f keeps its last bit.
std::string Hex(float v) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(v));
  return buffer;
}

// Takes decimal as well as hexadecimal, since strtod reads both. The whole word must be used up;
// infinities, NaN and sizes above 1e6 are refused, and out is written only on success.
bool ReadFloat(const std::string& word, float& out) {
  if (word.empty()) return false;
  // strtod sets errno on a range error but does not reset it, so an old ERANGE would otherwise
  // refuse a good number.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  if (*end != '\0' || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > 1e6) return false;
  out = static_cast<float>(v);
  return true;
}

// A number too long for long needs no errno test: strtol clamps it to the end of its range, which
// the low and high limits then refuse.
bool ReadInt(const std::string& word, int low, int high, int& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

InputFrame InputFrame::Of(const InputComponent& in) {
  InputFrame f;
  f.moveX = in.moveX, f.moveY = in.moveY, f.lookX = in.lookX, f.lookY = in.lookY;
  f.firePress = in.firePress, f.fireHold = in.fireHold, f.zoomPress = in.zoomPress, f.zoomHold = in.zoomHold;
  f.zoomStep = in.zoomStep;
  f.reloadPress = in.reloadPress, f.jumpPress = in.jumpPress, f.runHold = in.runHold;
  f.crouchPress = in.crouchPress, f.pronePress = in.pronePress;
  f.leanLeftHold = in.leanLeftHold, f.leanRightHold = in.leanRightHold, f.usePress = in.usePress;
  f.grenadePress = in.grenadePress, f.nextWeaponPress = in.nextWeaponPress;
  f.previousWeaponPress = in.previousWeaponPress, f.selectWeaponPress = in.selectWeaponPress;
  return f;
}

void InputFrame::ApplyTo(InputComponent& in) const {
  in.moveX = moveX, in.moveY = moveY, in.lookX = lookX, in.lookY = lookY;
  in.firePress = firePress, in.fireHold = fireHold, in.zoomPress = zoomPress, in.zoomHold = zoomHold;
  in.zoomStep = zoomStep;
  in.reloadPress = reloadPress, in.jumpPress = jumpPress, in.runHold = runHold;
  in.crouchPress = crouchPress, in.pronePress = pronePress;
  in.leanLeftHold = leanLeftHold, in.leanRightHold = leanRightHold, in.usePress = usePress;
  in.grenadePress = grenadePress, in.nextWeaponPress = nextWeaponPress;
  in.previousWeaponPress = previousWeaponPress, in.selectWeaponPress = selectWeaponPress;
}

// A frame with moveX 1 and fire just pressed and held reads like "0x1p+0 0x0p+0 0x0p+0 0x0p+0 Ff 0
// 0".
std::string InputFrame::ToText() const {
  std::string buttons;
  for (auto [letter, field] : kButtons) {
    if (field && this->*field) buttons += letter;
  }
  // The dash keeps the place filled; without it the line would split into six words and FromText
  // would refuse it.
  if (buttons.empty()) buttons = "-";
  return Hex(moveX) + " " + Hex(moveY) + " " + Hex(lookX) + " " + Hex(lookY) + " " + buttons + " " +
         std::to_string(zoomStep) + " " + std::to_string(selectWeaponPress);
}

bool InputFrame::FromText(std::string_view text, InputFrame& out, std::string& error) {
  std::istringstream in{std::string(text)};
  std::array<std::string, 7> words;
  for (std::string& w : words) in >> w;
  std::string extra;
  // A short text leaves the last word empty, and a long one still has something to read; both are
  // refused.
  if (words[6].empty() || (in >> extra)) {
    error = "an input frame has 7 values: MOVEX MOVEY LOOKX LOOKY BUTTONS ZOOMSTEP WEAPON";
    return false;
  }
  // Parsed into a local frame, so out stays untouched when a later word fails.
  InputFrame f;
  const char* names[] = {"MOVEX", "MOVEY", "LOOKX", "LOOKY"};
  float* floats[] = {&f.moveX, &f.moveY, &f.lookX, &f.lookY};
  for (int i = 0; i < 4; ++i) {
    if (!ReadFloat(words[i], *floats[i])) {
      error = std::string(names[i]) + " is not a number of at most 1e6: \"" + words[i] + "\"";
      return false;
    }
  }
  if (words[4] != "-") {
    for (char c : words[4]) {
      bool known = false;
      for (auto [letter, field] : kButtons) {
        // The table's dash has no field and never matches, so "F-" is refused; a repeated letter
        // just sets its field again.
        if (field && letter == c) {
          f.*field = true;
          known = true;
        }
      }
      if (!known) {
        error = std::string("BUTTONS has an unknown letter '") + c + "' (letters FfZzRJrCPleUGNB, or - for none)";
        return false;
      }
    }
  }
  if (!ReadInt(words[5], -1, 1, f.zoomStep)) {
    error = "ZOOMSTEP is -1, 0 or 1: \"" + words[5] + "\"";
    return false;
  }
  if (!ReadInt(words[6], 0, 9, f.selectWeaponPress)) {
    error = "WEAPON is 0 to 9: \"" + words[6] + "\"";
    return false;
  }
  out = f;
  return true;
}

}  // namespace kit
