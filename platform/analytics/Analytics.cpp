/*
 * Keeps one process-wide state behind static calls: the bound logger, the recent events and a
 * running count. LogEvent is the single path in, used by the level and currency helpers too; it
 * records an event first and then hands it to the logger, if there is one. The state has no lock,
 * so callers must not use it from several threads at once.
 */
#include "platform/analytics/Analytics.h"

#include <deque>
#include <string>

#include "platform/analytics/AnalyticsLogger.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

struct State {
  AnalyticsLogger* bound = nullptr;
  bool warnedUnbound = false;
  std::deque<AnalyticsEvent> recent;
  uint64_t sent = 0;
};

// Built on first use, so calls made during static initialisation also find it ready.
State& S() {
  static State state;
  return state;
}

}  // namespace

AnalyticsLogger::~AnalyticsLogger() {
  // The check keeps an old logger, destroyed after its successor was bound, from unbinding the new
  // one.
  if (Analytics::Bound() == this) Analytics::Bind(nullptr);
}

void Analytics::Bind(AnalyticsLogger* logger) {
  S().bound = logger;
  S().warnedUnbound = false;
}

AnalyticsLogger* Analytics::Bound() { return S().bound; }

void Analytics::LogEvent(std::string_view name, Parameters parameters) {
  if (name.empty()) {
    Log::Warning("Analytics event without a name dropped");
    return;
  }
  State& s = S();
  AnalyticsEvent event{std::string(name), std::move(parameters)};
  s.recent.push_back(event);
  // Counts events with or without a logger, and trimming does not lower it: after 1001 events
  // Recent() holds 1000 and SentCount() gives 1001.
  ++s.sent;
  if (s.recent.size() > kRecentLimit) s.recent.pop_front();
  if (s.bound) {
    s.bound->LogEvent(event);
  } else if (!s.warnedUnbound) {
    s.warnedUnbound = true;
    Log::Warning("Analytics: no logger bound, event \"" + event.name + "\" and later ones are not sent");
  }
}

void Analytics::LevelUp(int64_t levelNo) {
  LogEvent(kLevelUpEvent, {{std::string(kLevelNoParameter), levelNo}});
}

void Analytics::EarnVirtualCurrency(int64_t cash) {
  LogEvent(kEarnVirtualCurrencyEvent, {{std::string(kCashParameter), cash}});
}

void Analytics::SpendVirtualCurrency(int64_t cash) {
  LogEvent(kSpendVirtualCurrencyEvent, {{std::string(kCashParameter), cash}});
}

std::vector<AnalyticsEvent> Analytics::Recent() { return {S().recent.begin(), S().recent.end()}; }

void Analytics::ClearRecent() { S().recent.clear(); }

uint64_t Analytics::SentCount() { return S().sent; }

}  // namespace engine
