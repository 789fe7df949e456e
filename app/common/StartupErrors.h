#pragma once

#include <functional>
#include <string_view>

// Runs a program's body and turns what start-up can throw (bad settings, a scene or
// build list that does not load, a saved game in use, anything else) into one line on
// stderr, "PROGRAM: what: message", and the failure exit code.
int RunReportingErrors(std::string_view program, int failureCode, const std::function<int()>& body);
