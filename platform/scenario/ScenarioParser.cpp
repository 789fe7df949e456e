/*
 * Reads script text line by line into words and quoted texts. Parse finds the lines and adds file
 * and line number to errors, while ParseLine splits one line and hands over to ReadText at a
 * double quote. Both move a single position forward, and ReadText leaves it just past the closing
 * quote.
 */
#include "platform/scenario/ScenarioParser.h"

#include <string>

#include "platform/scenario/ScenarioError.h"

namespace engine {
namespace {

// Counting \r as a blank lets files with Windows line ends parse without its showing up in words.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads the text that starts after the opening quote at `i`; leaves `i` after the closing one.
std::string ReadText(std::string_view line, size_t& i) {
  std::string text;
  for (++i; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      ++i;
      // "a"b is refused, while "a" directly followed by # or the end of the line is accepted.
      if (i < line.size() && !IsBlank(line[i]) && line[i] != '#')
        throw ScenarioError("a blank must follow the closing quote of a text");
      return text;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    // A backslash as the last character has nothing to escape, so the text counts as not closed.
    if (++i == line.size()) break;
    switch (line[i]) {
      case 'n': text += '\n'; break;
      case '"': text += '"'; break;
      case '\\': text += '\\'; break;
      default:
        throw ScenarioError(std::string("unknown escape \\") + line[i] +
                            " in a text (write \\n, \\\" or \\\\)");
    }
  }
  throw ScenarioError("the text is not closed: a double quote is missing");
}

}  // namespace

ScenarioLine ScenarioParser::ParseLine(std::string_view line, int number) {
  ScenarioLine out;
  out.number = number;
  size_t i = 0;
  size_t end = line.size();  // where the command ends and a comment begins
  while (i < line.size()) {
    char c = line[i];
    if (IsBlank(c)) {
      ++i;
    } else if (c == '#') {
      // A # inside quotes does not get here, because ReadText has already consumed it.
      end = i;
      break;
    } else if (c == '"') {
      out.tokens.push_back({ReadText(line, i), true});
    } else {
      size_t start = i;
      // A # also ends a word: a#b gives the word a and a comment.
      while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
        if (line[i] == '"') throw ScenarioError("a text must start after a blank: " + std::string(line.substr(start, i - start + 1)));
        ++i;
      }
      out.tokens.push_back({std::string(line.substr(start, i - start)), false});
    }
  }
  // Cut at `end`, so failure messages repeat the command without its comment.
  out.source = std::string(Trim(line.substr(0, end)));
  return out;
}

std::vector<ScenarioLine> ScenarioParser::Parse(std::string_view text, std::string_view fileName) {
  // Skips a UTF-8 byte order mark, which would otherwise become part of the first word.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<ScenarioLine> lines;
  int number = 0;
  // The `<=` lets an empty last line through, which is then dropped; for "a\nb" the position goes
  // 0, 2, 4 and stops.
  for (size_t pos = 0; pos <= text.size();) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    // Blank and comment lines are counted too, so numbers match the file as an editor shows it.
    ++number;
    try {
      ScenarioLine parsed = ParseLine(text.substr(pos, nl - pos), number);
      if (!parsed.tokens.empty()) lines.push_back(std::move(parsed));
    } catch (const ScenarioError& e) {
      throw ScenarioError(std::string(fileName) + ":" + std::to_string(number) + ": " + ScenarioError::OneLine(e.what()));
    }
    pos = nl + 1;
  }
  return lines;
}

}  // namespace engine
