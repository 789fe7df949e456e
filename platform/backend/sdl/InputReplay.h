#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class SdlWindow;

// A recorded input played into the window as real SDL events (SDL_PushEvent), frame by
// frame, for tests and demos of the game as a player drives it. One line per event:
//
//   FRAME key NAME          a key pressed this frame and let go the next ("Return", "W")
//   FRAME keydown NAME      held from here ...
//   FRAME keyup NAME        ... to here
//   FRAME move DX DY        relative mouse motion, in counts
//   FRAME click X Y         the left button pressed at window point X Y, let go next frame
//   FRAME press BUTTON      a mouse button ("Left", "Right") held from here ...
//   FRAME release BUTTON    ... to here
//   FRAME wheel STEPS       the wheel turned, away from the player positive
//   FRAME focus lost        the window loses the focus
//   FRAME shot FILE.png     the frame drawn is written to this file
//   FRAME quit              the game closes
//
// `#` starts a comment. A bad line is an error naming the file and the line.
class InputReplay {
 public:
  // Throws std::runtime_error on a file that cannot be read or a bad line.
  static InputReplay Load(const std::filesystem::path& file);

  // Pushes this frame's events, and the second halves of last frame's taps.
  void Push(int frame, const SdlWindow& window);
  // The screenshots asked for at this frame.
  std::vector<std::filesystem::path> ShotsAt(int frame) const;
  int lastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }

 private:
  struct Event {
    std::string kind;
    std::string name;
    float x = 0, y = 0;
  };
  std::multimap<int, Event> events_;
  // Where the last click was: mouse buttons pressed by name press there.
  int x_ = 0, y_ = 0;
};

}  // namespace engine
