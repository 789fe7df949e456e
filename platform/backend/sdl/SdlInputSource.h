#pragma once

#include <utility>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;
class SdlWindow;
class UiPointer;

// Turns SDL's keyboard, mouse, touch and game-controller events into the game's Input
// and into pointer presses on widgets. While the mouse is captured it turns the view and
// its buttons are controls; while free it presses widgets first and only a press that
// misses every widget reaches the bindings. Touches always go to the widgets (the
// on-screen controls). Controllers are opened as they are plugged in. Alt and Tab
// give the cursor back in play without being controls of their own.
class SdlInputSource {
 public:
  SdlInputSource(Input& input, UiPointer& pointer);
  ~SdlInputSource();
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  // False when the event asks the game to close.
  bool Handle(const SDL_Event& event, const SdlWindow& window);

  // The player wants the cursor back while in play: Alt held, or Tab pressed until the
  // next Tab or a click that lands on no widget.
  bool cursorWanted() const { return altHeld_ || tabFreed_; }
  // Called while the player is not in play: a Tab from before counts no more.
  void ForgetTab() { tabFreed_ = false; }
  // Whether the window lost the focus since the last call.
  bool TakeFocusLost() { return std::exchange(focusLost_, false); }

 private:
  void OpenPad(int index);

  Input& input_;
  UiPointer& pointer_;
  std::vector<_SDL_GameController*> pads_;
  bool padSubsystem_ = false;
  bool altHeld_ = false;
  bool tabFreed_ = false;
  bool focusLost_ = false;
};

}  // namespace engine
