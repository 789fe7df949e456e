/*
 * Turns SDL events into named controls on Input and pointer moves on UiPointer. Handle takes one
 * event at a time; the mouse is pointer 0 and fingers get ids from 1 up. While the window has
 * captured the mouse, motion goes to the game as relative movement, otherwise to the pointer as a
 * position. A left press is offered to the widgets first and reaches the game only if none takes
 * it.
 */
#include "platform/backend/sdl/SdlInputSource.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/UiPointer.h"

namespace engine {
namespace {

// The order is SDL's own button numbering, so entries can't be moved. Buttons past the last entry
// give null and are ignored by Handle.
const char* PadButtonName(int button) {
  static constexpr std::array<const char*, 15> kNames{
      "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
      "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
  return button >= 0 && button < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(button)] : nullptr;
}

const char* MouseButtonName(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return "Left";
    case SDL_BUTTON_MIDDLE: return "Middle";
    case SDL_BUTTON_RIGHT: return "Right";
    case SDL_BUTTON_X1: return "X1";
    case SDL_BUTTON_X2: return "X2";
  }
  return nullptr;
}

// Window points (origin top left) to framebuffer pixels from the bottom left.
Vec2 ToPixels(const SdlWindow& window, float x, float y) {
  float s = window.pixelsPerPoint();
  // With 2 pixels per point and a height of 1440, a point at y = 100 lands at 1440 - 200 = 1240.
  return {x * s, static_cast<float>(window.pixelHeight()) - y * s};
}

Vec2 ScreenOf(const SdlWindow& window) {
  return {static_cast<float>(window.pixelWidth()), static_cast<float>(window.pixelHeight())};
}

// The unsigned cast keeps the remainder from being negative, so ids run from 1 to 1000003 and
// never meet the mouse's 0.
int FingerPointer(SDL_FingerID finger) { return 1 + static_cast<int>(static_cast<uint64_t>(finger) % 1000003); }

}  // namespace

SdlInputSource::SdlInputSource(Input& input, UiPointer& pointer) : input_(input), pointer_(pointer) {
  // Remembered so that the destructor quits the subsystem only if it started here.
  padSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Touches arrive as touches; the copies SDL would make as mouse events are skipped.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

SdlInputSource::~SdlInputSource() {
  // Controllers are closed while their subsystem is still running.
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (padSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputSource::OpenPad(int index) {
  // Joysticks for which SDL has no controller mapping are passed over.
  if (!SDL_IsGameController(index)) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(index)) {
    pads_.push_back(pad);
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
  }
}

// Returns false only for a quit request; other events, handled or not, return true.
bool SdlInputSource::Handle(const SDL_Event& e, const SdlWindow& window) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Key releases go elsewhere once focus is lost, so held controls would otherwise stay
        // down.
        input_.ReleaseAll();
        pointer_.Cancel(0);
        altHeld_ = false;
        focusLost_ = true;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Skipping repeats also means that holding Tab flips tabFreed_ once, not over and over.
      if (e.key.repeat) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_LALT || e.key.keysym.scancode == SDL_SCANCODE_RALT) {
        altHeld_ = e.type == SDL_KEYDOWN;
      }
      if (e.key.keysym.scancode == SDL_SCANCODE_TAB && e.type == SDL_KEYDOWN) tabFreed_ = !tabFreed_;
      // A key whose name doesn't parse sets no control.
      if (auto c = InputControl::Parse(std::string("key:") + SDL_GetScancodeName(e.key.keysym.scancode))) {
        input_.SetControl(*c, e.type == SDL_KEYDOWN ? 1.0f : 0.0f);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (window.mouseCaptured()) {
        input_.AddMouseMotion(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      } else {
        pointer_.Move(0, ToPixels(window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                      ScreenOf(window));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const char* name = MouseButtonName(e.button.button);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vec2 at = ToPixels(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      bool onWidget = false;
      if (!window.mouseCaptured() && e.button.button == SDL_BUTTON_LEFT) {
        if (down) {
          onWidget = pointer_.Press(0, at, ScreenOf(window));
          // A click into the view after Tab takes the mouse back, and is no shot.
          if (!onWidget && tabFreed_) {
            tabFreed_ = false;
            // Leaves before SetControl, so the game never sees this press; its later release only
            // sets the control to 0.
            break;
          }
        } else {
          pointer_.Release(0, at, ScreenOf(window));
        }
      }
      // Only a press on a widget is held back. Releases always pass, so a button pressed in the
      // view and let go over a widget doesn't stick.
      if (name && !(down && onWidget)) input_.SetControl(InputControl::Mouse(name), down ? 1.0f : 0.0f);
      break;
    }
    case SDL_MOUSEWHEEL:
      // A wheel step has no release event, so it is pulsed rather than set.
      if (e.wheel.y != 0) input_.PulseControl(InputControl::Mouse(e.wheel.y > 0 ? "WheelUp" : "WheelDown"));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vec2 screen = ScreenOf(window);
      // SDL gives finger positions as fractions from the top left: y = 0.25 on a screen 800 pixels
      // high becomes 600 from the bottom.
      Vec2 at{e.tfinger.x * screen.x, (1 - e.tfinger.y) * screen.y};
      int id = FingerPointer(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) pointer_.Press(id, at, screen);
      if (e.type == SDL_FINGERMOTION) pointer_.Move(id, at, screen);
      if (e.type == SDL_FINGERUP) pointer_.Release(id, at, screen);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Here which is an instance id, while in the added event it is a device index, so the two
      // can't share a lookup.
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
      auto it = std::find(pads_.begin(), pads_.end(), gone);
      if (it != pads_.end()) {
        SDL_GameControllerClose(*it);
        pads_.erase(it);
        // A removed pad sends no more releases. This lets go of the controls of all devices, not
        // just the pad's.
        input_.ReleaseAll();
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = PadButtonName(e.cbutton.button)) {
        input_.SetControl(InputControl::Pad(name), e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // The raw range is -32768 to 32767, so full negative would come out just below -1 without
      // the limit.
      float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
      switch (e.caxis.axis) {
        // SDL counts stick Y downwards; the bindings count it away from the player.
        case SDL_CONTROLLER_AXIS_LEFTX: input_.SetControl(InputControl::Pad("LeftX"), v); break;
        case SDL_CONTROLLER_AXIS_LEFTY: input_.SetControl(InputControl::Pad("LeftY"), -v); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: input_.SetControl(InputControl::Pad("RightX"), v); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: input_.SetControl(InputControl::Pad("RightY"), -v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: input_.SetControl(InputControl::Pad("LeftTrigger"), v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: input_.SetControl(InputControl::Pad("RightTrigger"), v); break;
      }
      break;
    }
  }
  return true;
}

}  // namespace engine
