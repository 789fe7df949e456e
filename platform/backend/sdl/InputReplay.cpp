/*
 * Parses a text script into events keyed by frame, then feeds them to SDL's queue as the frames
 * come round. Load checks names and numbers up front, so Push can translate an entry without
 * reporting errors. Push expects consecutive frame numbers, one call each, because a tap's release
 * is found by looking up the frame before. Events that share a frame keep their order in the file,
 * as a multimap keeps equal keys in insertion order.
 */
#include "platform/backend/sdl/InputReplay.h"

#include <SDL2/SDL.h>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/backend/sdl/SdlWindow.h"

namespace engine {
namespace {

// Kinds whose argument is the rest of the line, spaces included; those in kPoints take two numbers
// instead.
const std::set<std::string> kNamed{"key", "keydown", "keyup", "press", "release", "shot", "focus"};
const std::set<std::string> kPoints{"move", "click"};

Uint8 MouseButton(const std::string& name) {
  if (name == "Left") return SDL_BUTTON_LEFT;
  if (name == "Right") return SDL_BUTTON_RIGHT;
  if (name == "Middle") return SDL_BUTTON_MIDDLE;
  // SDL numbers its buttons from 1, so 0 is free to mean an unknown name; Load refuses such a
  // line.
  return 0;
}

// Queues a key event without changing SDL's own keyboard state, so SDL_GetKeyboardState does not
// show the key as held. The keycode is derived from the scancode through the current layout.
void PushKey(const SDL_Window* window, const std::string& name, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = SDL_GetWindowID(const_cast<SDL_Window*>(window));
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_GetScancodeFromName(name.c_str());
  e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
  SDL_PushEvent(&e);
}

void PushButton(const SDL_Window* window, Uint8 button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(const_cast<SDL_Window*>(window));
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

}  // namespace

InputReplay InputReplay::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot read the input replay");
  InputReplay replay;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // The cut comes before any parsing, so a name or file path cannot contain '#'.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    int frame = 0;
    Event e;
    if (!(words >> frame)) {
      // Blank and comment-only lines are skipped but still counted, which keeps the line numbers
      // in errors true to the file.
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": expected a frame number");
    }
    auto bad = [&](const std::string& why) {
      return std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + why);
    };
    if (!(words >> e.kind)) throw bad("expected an event after the frame");
    if (kNamed.contains(e.kind)) {
      // Taking the whole remainder lets "12 key Left Shift" give the name "Left Shift". Trailing
      // spaces and the '\r' of a CRLF file are then trimmed, or the key lookup would fail.
      std::getline(words >> std::ws, e.name);
      while (!e.name.empty() && (e.name.back() == ' ' || e.name.back() == '\r')) e.name.pop_back();
      if (e.name.empty()) throw bad(e.kind + ": expected a name");
      if ((e.kind == "key" || e.kind == "keydown" || e.kind == "keyup") &&
          SDL_GetScancodeFromName(e.name.c_str()) == SDL_SCANCODE_UNKNOWN)
        throw bad("no key is named \"" + e.name + "\"");
      if ((e.kind == "press" || e.kind == "release") && MouseButton(e.name) == 0)
        throw bad("no mouse button is named \"" + e.name + "\"");
    } else if (kPoints.contains(e.kind)) {
      if (!(words >> e.x >> e.y)) throw bad(e.kind + ": expected two numbers");
    } else if (e.kind == "wheel") {
      // The step count travels in x, which Push later hands to the wheel's vertical axis.
      if (!(words >> e.x)) throw bad("wheel: expected a number of steps");
    } else if (e.kind != "quit") {
      throw bad("no event is called \"" + e.kind + "\"");
    }
    replay.events_.emplace(frame, e);
  }
  return replay;
}

void InputReplay::Push(int frame, const SdlWindow& window) {
  SDL_Window* w = window.handle();
  // Taps of the frame before are let go first.
  auto [lastBegin, lastEnd] = events_.equal_range(frame - 1);
  // With "5 key W" and "6 key W", frame 6 queues up and then down, giving two separate presses;
  // the other order would leave W released. Only "key" and "click" end by themselves; a tap on the
  // last frame needs one more Push to be let go.
  for (auto it = lastBegin; it != lastEnd; ++it) {
    const Event& e = it->second;
    if (e.kind == "key") PushKey(w, e.name, false);
    if (e.kind == "click") PushButton(w, SDL_BUTTON_LEFT, false, static_cast<int>(e.x), static_cast<int>(e.y));
  }
  auto [begin, end] = events_.equal_range(frame);
  for (auto it = begin; it != end; ++it) {
    const Event& e = it->second;
    SDL_Event ev{};
    if (e.kind == "key" || e.kind == "keydown") PushKey(w, e.name, true);
    if (e.kind == "keyup") PushKey(w, e.name, false);
    if (e.kind == "click") {
      // Kept for later "press" and "release" events, which carry no point of their own. A "move"
      // is relative and leaves it alone, and before the first click it is 0, 0.
      x_ = static_cast<int>(e.x);
      y_ = static_cast<int>(e.y);
      // The pointer goes there first, as a hand on the mouse would take it.
      ev.type = SDL_MOUSEMOTION;
      ev.motion.windowID = SDL_GetWindowID(w);
      ev.motion.x = static_cast<int>(e.x);
      ev.motion.y = static_cast<int>(e.y);
      SDL_PushEvent(&ev);
      PushButton(w, SDL_BUTTON_LEFT, true, static_cast<int>(e.x), static_cast<int>(e.y));
    }
    if (e.kind == "press" || e.kind == "release") {
      PushButton(w, MouseButton(e.name), e.kind == "press", x_, y_);
    }
    if (e.kind == "move") {
      ev.type = SDL_MOUSEMOTION;
      ev.motion.windowID = SDL_GetWindowID(w);
      ev.motion.xrel = static_cast<int>(e.x);
      ev.motion.yrel = static_cast<int>(e.y);
      SDL_PushEvent(&ev);
    }
    if (e.kind == "wheel") {
      ev.type = SDL_MOUSEWHEEL;
      ev.wheel.windowID = SDL_GetWindowID(w);
      ev.wheel.y = static_cast<int>(e.x);
      SDL_PushEvent(&ev);
    }
    if (e.kind == "focus") {
      ev.type = SDL_WINDOWEVENT;
      ev.window.windowID = SDL_GetWindowID(w);
      ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      SDL_PushEvent(&ev);
    }
    if (e.kind == "quit") {
      ev.type = SDL_QUIT;
      SDL_PushEvent(&ev);
    }
  }
}

// Paths come back in file order and exactly as written, not resolved against the replay file's
// folder. Push ignores "shot" entries, so the caller has to ask for them here.
std::vector<std::filesystem::path> InputReplay::ShotsAt(int frame) const {
  std::vector<std::filesystem::path> shots;
  auto [begin, end] = events_.equal_range(frame);
  for (auto it = begin; it != end; ++it) {
    if (it->second.kind == "shot") shots.emplace_back(it->second.name);
  }
  return shots;
}

}  // namespace engine
