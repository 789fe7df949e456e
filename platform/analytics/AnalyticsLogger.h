#pragma once

#include "platform/analytics/AnalyticsEvent.h"

namespace engine {

// What the game may ask of an analytics service: record one event. Implementations
// (the local file logger, a network service) sit behind this line and are bound to the
// Analytics facade at start-up. A logger destroyed while bound unbinds itself.
class AnalyticsLogger {
 public:
  AnalyticsLogger() = default;
  AnalyticsLogger(const AnalyticsLogger&) = delete;
  AnalyticsLogger& operator=(const AnalyticsLogger&) = delete;
  virtual ~AnalyticsLogger();

  // Must not throw: a failing transport logs and drops the event.
  virtual void LogEvent(const AnalyticsEvent& event) = 0;
};

}  // namespace engine
