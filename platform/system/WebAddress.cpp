/*
 * Decides whether a text is an http or https address with a usable host, and escapes texts for the
 * log. The check narrows step by step: blanks and controls anywhere, the scheme, the part before
 * the path, then host and port once user information is cut off. Path, query and fragment are
 * tested only for blanks and controls. Nothing is looked up on the network or kept between calls.
 */
#include "platform/system/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace engine {
namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiAlnum(char c) {
  return IsAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// A C1 control as UTF-8 encodes it (C2 80 to C2 9F) starts at text[i].
bool IsC1ControlAt(std::string_view text, size_t i) {
  if (static_cast<unsigned char>(text[i]) != 0xc2 || i + 1 >= text.size()) return false;
  auto next = static_cast<unsigned char>(text[i + 1]);
  return next >= 0x80 && next <= 0x9f;
}

// Blanks, C0 controls, DEL and C1 controls.
bool HasBlankOrControl(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because a negative char from a UTF-8 byte would otherwise pass for a control below
    // 0x20.
    auto c = static_cast<unsigned char>(text[i]);
    if (c <= 0x20 || c == 0x7f || IsC1ControlAt(text, i)) return true;
  }
  return false;
}

// A registered name: unreserved, percent-encoded and sub-delimiter characters, plus
// bytes of UTF-8 names.
bool IsHostName(std::string_view host) {
  constexpr std::string_view kAllowed = "-._~%!$&'()*+,;=";
  return !host.empty() && std::all_of(host.begin(), host.end(), [&](char c) {
    return IsAsciiAlnum(c) || kAllowed.find(c) != std::string_view::npos ||
           static_cast<unsigned char>(c) >= 0x80;
  });
}

bool IsIpLiteral(std::string_view host) {
  if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
  std::string_view inner = host.substr(1, host.size() - 2);
  return std::all_of(inner.begin(), inner.end(), [](char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
  });
}

// One to five digits, so "example.com:" is refused for the empty port after its colon.
bool IsPort(std::string_view port) {
  return !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), IsAsciiDigit);
}

// host[:port], after any user information.
bool IsHostAndPort(std::string_view hostPort) {
  size_t portColon = std::string_view::npos;
  // An IP literal holds colons of its own, so the port colon is accepted only right after the
  // bracket: "[::1]:8080" has its bracket at 4 and the port colon at 5.
  if (!hostPort.empty() && hostPort.front() == '[') {
    size_t close = hostPort.find(']');
    if (close == std::string_view::npos) return false;
    if (close + 1 < hostPort.size()) {
      if (hostPort[close + 1] != ':') return false;
      portColon = close + 1;
    }
  } else {
    portColon = hostPort.find(':');
  }
  std::string_view host = hostPort.substr(0, portColon);
  if (portColon != std::string_view::npos && !IsPort(hostPort.substr(portColon + 1))) return false;
  return IsIpLiteral(host) || (!host.empty() && host.front() != '[' && IsHostName(host));
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  if (HasBlankOrControl(address)) return false;
  std::string_view rest;
  if (StartsWithIgnoringCase(address, "https://")) {
    rest = address.substr(8);
  } else if (StartsWithIgnoringCase(address, "http://")) {
    rest = address.substr(7);
  } else {
    return false;
  }
  // Without any of these characters find_first_of gives npos and the whole rest is taken;
  // "example.com?x=1" gives "example.com".
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority = authority.substr(at + 1);
  return !authority.empty() && IsHostAndPort(authority);
}

std::string QuoteForLog(std::string_view address) {
  std::string quoted = "\"";
  for (size_t i = 0; i < address.size(); ++i) {
    char c = address[i];
    auto byte = static_cast<unsigned char>(c);
    if (IsC1ControlAt(address, i)) {
      char escaped[7];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(address[++i]));
      quoted += escaped;
    } else if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

}  // namespace engine
