/*
 * Runs a program's body and turns exceptions into one line on stderr and an exit code.
 */
#include "app/common/StartupErrors.h"

#include <iostream>

#include "platform/core/SceneFileReader.h"
#include "platform/prefs/StoreError.h"
#include "platform/settings/SettingsError.h"

int RunReportingErrors(std::string_view program, int failureCode, const std::function<int()>& body) {
  try {
    // When nothing is thrown, the body's own code is returned and failureCode goes unused.
    return body();
  } catch (const engine::SettingsError& e) {
    std::cerr << program << ": settings: " << e.what() << std::endl;
  } catch (const engine::SceneLoadError& e) {
    std::cerr << program << ": scene: " << e.what() << std::endl;
  } catch (const engine::StoreError& e) {
    std::cerr << program << ": saved game: " << e.what() << std::endl;
  } catch (const std::exception& e) {
    std::cerr << program << ": " << e.what() << std::endl;
  }
  return failureCode;
}
