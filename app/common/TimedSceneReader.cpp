/*
 * Wraps another scene reader and logs the time each build takes. That reader is held by reference
 * and must outlive this one.
 */
#include "app/common/TimedSceneReader.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Log.h"

void TimedSceneReader::Build(const std::string& path, engine::Scene& scene, engine::Engine& engine) {
  // A steady clock is not moved by changes to the system time. If the build throws, no line is
  // logged.
  auto start = std::chrono::steady_clock::now();
  inner_.Build(path, scene, engine);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  char line[64];
  std::snprintf(line, sizeof line, " loaded in %.0f ms", ms);
  engine::Log::Info(path + line);
}
