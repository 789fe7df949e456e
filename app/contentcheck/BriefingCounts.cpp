/*
 * Splits a text into lowercase words and, after a number, looks for the noun it counts. Words
 * feeds Read, which sums enemies and helicopters apart, so the same noun met after two numbers
 * adds up.
 */
#include "app/contentcheck/BriefingCounts.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  // Only a separator stores a word, so a text ending in a letter or digit still holds its last one
  // here.
  if (!word.empty()) words.push_back(word);
  return words;
}

// Under four characters keeps std::stoi in range. Only the first must be a digit: "3rd" reads as
// 3, as stoi stops at the "r".
bool IsNumber(const std::string& w) {
  return !w.empty() && w.size() < 4 && std::isdigit(static_cast<unsigned char>(w[0]));
}

bool IsEnemy(const std::string& w) {
  for (const char* noun : {"enemy", "enemies", "terrorist", "terrorists", "militant", "militants", "guard", "guards",
                           "person", "persons", "soldier", "soldiers"}) {
    if (w == noun) return true;
  }
  return false;
}

bool IsHelicopter(const std::string& w) {
  return w == "chopper" || w == "choppers" || w == "helicopter" || w == "helicopters";
}

}  // namespace

BriefingCounts BriefingCounts::Read(std::string_view text) {
  BriefingCounts counts;
  std::vector<std::string> words = Words(text);
  for (size_t i = 0; i < words.size(); ++i) {
    if (!IsNumber(words[i])) continue;
    const size_t at = i;
    int low = std::stoi(words[at]);
    int high = low;
    size_t next = i + 1;
    // In "5 to 7 persons" low is 5, high becomes 7 and the search for a noun starts at "persons".
    if (next + 1 < words.size() && words[next] == "to" && IsNumber(words[next + 1])) {
      high = std::stoi(words[next + 1]);
      next += 2;
      i = next - 1;  // the range's second number is not a count of its own
    }
    // The noun may follow a word or two of description ("2 tower guards", "6 hidden enemies").
    for (size_t j = next; j < words.size() && j < next + 3; ++j) {
      if (IsEnemy(words[j])) {
        counts.enemiesMin += low;
        counts.enemiesMax += high;
        counts.namesEnemies = true;
        break;
      }
      if (IsHelicopter(words[j])) {
        counts.helicopters += low;
        counts.namesHelicopters = true;
        break;
      }
    }
  }
  return counts;
}
