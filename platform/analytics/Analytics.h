#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsEvent.h"

namespace engine {

class AnalyticsLogger;

// The static door game code sends analytics through:
//   Analytics::LogEvent("Current_Scene_MainMenu");
//   Analytics::LevelUp(GameConstantsLocal::LevelNo);
//   Analytics::SpendVirtualCurrency(total);
// Events go to the bound logger. With none bound they are dropped, with one warning
// until a logger is bound again. Either way the last kRecentLimit events are kept in
// memory, oldest first, for tests and scenario checks.
class Analytics {
 public:
  using Parameters = std::vector<AnalyticsParameter>;

  // The predefined events and their parameters.
  static constexpr std::string_view kLevelUpEvent = "LevelUp";
  static constexpr std::string_view kEarnVirtualCurrencyEvent = "EarnVirtualCurrency";
  static constexpr std::string_view kSpendVirtualCurrencyEvent = "SpendVirtualCurrency";
  static constexpr std::string_view kLevelNoParameter = "LevelNo";
  static constexpr std::string_view kCashParameter = "Cash";
  static constexpr size_t kRecentLimit = 1000;

  // nullptr unbinds.
  static void Bind(AnalyticsLogger* logger);
  static AnalyticsLogger* Bound();

  // An event without a name is refused with a warning.
  static void LogEvent(std::string_view name, Parameters parameters = {});
  static void LevelUp(int64_t levelNo);
  static void EarnVirtualCurrency(int64_t cash);
  static void SpendVirtualCurrency(int64_t cash);

  static std::vector<AnalyticsEvent> Recent();
  static void ClearRecent();
  // Events sent since the process started; with Recent() it tells which ones are new.
  static uint64_t SentCount();
};

}  // namespace engine
