#pragma once

#include <string>
#include <string_view>

namespace engine {

// True for an http:// or https:// address (scheme in any case) with a non-empty host
// and no blank or control character anywhere: the only addresses the game hands to
// the system browser.
bool IsWebAddress(std::string_view address);

// The address with control characters, quotes and backslashes escaped, so a refused
// address cannot break or forge a log line.
std::string QuoteForLog(std::string_view address);

}  // namespace engine
