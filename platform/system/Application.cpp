/*
 * Keeps what the game asks of its surroundings in one process-wide state object. An address that
 * passes the web address check is recorded and logged, then handed to xdg-open unless the state is
 * headless; an address read from a setting takes the same path. Quitting only sets a flag for
 * other code to poll. The state has no lock, so calls must stay on one thread.
 */
#include "platform/system/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/core/Log.h"
#include "platform/system/WebAddress.h"
#include "platform/settings/Settings.h"

extern char** environ;

namespace engine {
namespace {

// Main-thread state, like everything the game calls.
struct ApplicationState {
  // Starts true, so a program that never calls SetHeadless launches no browser.
  bool headless = true;
  bool quitRequested = false;
  std::vector<std::string> openedUrls;
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

// Starts xdg-open with the address as one argument, searched on PATH, without a shell.
bool Launch(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself instead of relying on errno, so strerror takes
  // the result.
  if (error != 0) {
    Log::Warning("Could not start xdg-open: " + std::string(std::strerror(error)));
    return false;
  }
  // xdg-open may stay until the browser exits; reap it off the main thread.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace

bool Application::OpenUrl(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Refused to open " + QuoteForLog(url) + ": not an http or https address");
    return false;
  }
  std::string address(url);
  // Recorded before the launch, so the address shows in OpenedUrls even when xdg-open cannot
  // start.
  State().openedUrls.push_back(address);
  Log::Info("Open URL: " + address);
  return State().headless || Launch(address);
}

bool Application::OpenSettingUrl(std::string_view settingKey) {
  std::string url;
  try {
    url = Settings::Current()->GetString(settingKey);
  } catch (const SettingsError& error) {
    Log::Error(error.what());
    return false;
  }
  return OpenUrl(url);
}

void Application::SetHeadless(bool headless) { State().headless = headless; }

bool Application::IsHeadless() { return State().headless; }

std::vector<std::string> Application::OpenedUrls() { return State().openedUrls; }

void Application::ClearOpenedUrls() { State().openedUrls.clear(); }

void Application::Quit() {
  State().quitRequested = true;
  Log::Info("Quit requested");
}

bool Application::QuitRequested() { return State().quitRequested; }

void Application::ResetQuit() { State().quitRequested = false; }

}  // namespace engine
