#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game may ask of the application around it: opening a web page in the
// system browser and quitting. Main-thread calls, like the rest of the game.
class Application {
 public:
  // Opens an http(s) address (see IsWebAddress); anything else is refused with a
  // warning and false. An accepted address is logged as "Open URL: <url>" and recorded.
  // Headless (the default) it is only recorded; otherwise xdg-open is started with the
  // address as its single argument, no shell involved, and false means it could not start.
  static bool OpenUrl(std::string_view url);
  // Opens the address held by a setting of Settings::Current(), e.g. "web.store_page".
  // A missing or unreadable setting is logged as an error and gives false.
  static bool OpenSettingUrl(std::string_view settingKey);

  static void SetHeadless(bool headless);
  static bool IsHeadless();
  // Every accepted address since the start or the last ClearOpenedUrls, oldest first.
  static std::vector<std::string> OpenedUrls();
  static void ClearOpenedUrls();

  // The main loop ends its run once a quit has been requested.
  static void Quit();
  static bool QuitRequested();
  static void ResetQuit();
};

}  // namespace engine
