/*
 * Reads and writes a recorded session as lines of text: a magic line with the version, a header of
 * named values, then controls and digests by frame, and an end line. Read checks each line as it
 * comes and throws ReplayFileError at the first problem, so a caller gets a complete replay or
 * none. Write produces the same layout through a partial file that takes the final name at the
 * end.
 */
#include "app/replay/ReplayFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr const char* kMagic = "commando-replay";
constexpr size_t kMaxLine = 4096;

// Turns words into numbers and reports problems with the file and line. SetLine must be called for
// each line read, or the messages name the wrong one.
class Reader {
 public:
  explicit Reader(const std::filesystem::path& file) : file_(file.string()) {}

  [[noreturn]] void Fail(const std::string& problem) const {
    throw ReplayFileError(file_ + ":" + std::to_string(line_) + ": " + problem);
  }
  void SetLine(int line) { line_ = line; }

  int64_t Integer(const std::string& word, int64_t low, int64_t high, const char* what) const {
    errno = 0;
    char* end = nullptr;
    long long v = word.empty() ? 0 : std::strtoll(word.c_str(), &end, 10);
    // The empty test comes first because end is still null then. Requiring end to stand at the
    // terminator refuses words such as "12x", and ERANGE catches numbers too long for 64 bits.
    if (word.empty() || *end != '\0' || errno == ERANGE || v < low || v > high) {
      Fail(std::string(what) + " is a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
           ", not \"" + word + "\"");
    }
    return v;
  }
  uint64_t Unsigned(const std::string& word, int base, const char* what) const {
    errno = 0;
    char* end = nullptr;
    // The minus sign is refused by hand, because strtoull accepts "-1" and wraps it round to the
    // largest value.
    unsigned long long v = word.empty() || word[0] == '-' ? 0 : std::strtoull(word.c_str(), &end, base);
    if (word.empty() || word[0] == '-' || *end != '\0' || errno == ERANGE) {
      Fail(std::string(what) + (base == 16 ? " is a hexadecimal number" : " is a whole number of 0 or more") +
           ", not \"" + word + "\"");
    }
    return v;
  }

 private:
  std::string file_;
  int line_ = 0;
};

// The remainder of the line without its leading blanks, inner spaces kept, or an empty string when
// nothing is left.
std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in >> std::ws, rest);
  return rest;
}

}  // namespace

ReplayFile ReplayFile::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ReplayFileError(file.string() + ": cannot be read");
  Reader r(file);
  ReplayFile out;
  std::map<std::string, int> seen;
  bool started = false, ended = false;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    r.SetLine(++number);
    if (text.size() > kMaxLine) r.Fail("the line is longer than " + std::to_string(kMaxLine) + " characters");
    // The file is opened in binary mode, so a carriage return from Windows line ends has to be
    // dropped here.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::istringstream words(text);
    std::string key;
    words >> key;
    // The first line must be the magic one; even a blank line or a comment before it is refused.
    if (!started) {
      if (key != kMagic) r.Fail("not a replay: the first line is \"commando-replay VERSION\"");
      std::string version = Rest(words);
      if (r.Integer(version, 0, 1'000'000, "the version") != kVersion) {
        r.Fail("replay version " + version + " is not known here (this program reads version " +
               std::to_string(kVersion) + ")");
      }
      started = true;
      continue;
    }
    // Tested before the end check, so blank lines and comments may still follow the end line.
    if (key.empty() || key[0] == '#') continue;
    if (ended) r.Fail("nothing may follow the end line");
    const bool body = key == "i" || key == "d" || key == "end";
    if (!body) {
      // Once an input or a digest has been stored the header is closed, so the frame count they
      // were checked against cannot change.
      if (!out.inputs.empty() || !out.digests.empty()) r.Fail("\"" + key + "\" belongs to the header, before the frames");
      if (seen[key]++) r.Fail("\"" + key + "\" is given twice");
    }
    std::string value = Rest(words);
    if (key == "program") {
      out.program = value;
    } else if (key == "seed") {
      out.seed = r.Unsigned(value, 10, "the seed");
    } else if (key == "frametime") {
      char* end = nullptr;
      errno = 0;
      double v = value.empty() ? 0 : std::strtod(value.c_str(), &end);
      // Written as a negated range so that "nan", which strtod accepts, is refused too: any
      // comparison with it is false.
      if (value.empty() || *end != '\0' || !(v > 0 && v <= 1)) r.Fail("the frame time is seconds above 0 and at most 1, not \"" + value + "\"");
      out.frameSeconds = v;
    } else if (key == "mode") {
      if (value.empty()) r.Fail("the mode is missing");
      out.mode = value;
    } else if (key == "level") {
      out.level = static_cast<int>(r.Integer(value, 1, 1000, "the level"));
    } else if (key == "scene") {
      if (value.empty()) r.Fail("the scene is missing");
      out.scene = value;
    } else if (key == "driver") {
      out.driver = value;
    } else if (key == "frames") {
      out.frames = r.Integer(value, 1, kMaxFrames, "the frame count");
    } else if (key == "i" || key == "d" || key == "end") {
      // Checked at every body line, since the frame range below depends on the count. The driver
      // line may be left out.
      for (const char* needed : {"program", "seed", "frametime", "mode", "level", "scene", "frames"}) {
        if (!seen.count(needed)) r.Fail(std::string("the header has no \"") + needed + "\" line");
      }
      std::istringstream fields(value);
      std::string frameWord;
      fields >> frameWord;
      // With 100 frames the valid numbers are 0 to 99.
      int64_t frame = r.Integer(frameWord, 0, out.frames - 1, "the frame");
      if (key == "i") {
        // Inputs must rise strictly, as InputRecording walks them forward with a single index.
        // Digests have the same rule but their own order, so an input and a digest may share a
        // frame.
        if (!out.inputs.empty() && frame <= out.inputs.back().frame) r.Fail("the input frames must go up");
        kit::InputFrame controls;
        std::string error;
        if (!kit::InputFrame::FromText(Rest(fields), controls, error)) r.Fail(error);
        out.inputs.push_back({frame, controls});
      } else {
        std::string digestWord;
        fields >> digestWord;
        uint64_t digest = r.Unsigned(digestWord, 16, "the digest");
        if (key == "d") {
          if (!out.digests.empty() && frame <= out.digests.back().frame) r.Fail("the digest frames must go up");
          if (!Rest(fields).empty()) r.Fail("a digest line is \"d FRAME DIGEST\"");
          out.digests.push_back({frame, digest});
        } else {
          // The end digest describes the state after the last frame, so with 100 frames the line
          // reads "end 99", then the digest and the summary.
          if (frame != out.frames - 1) r.Fail("the end line is at the last frame, " + std::to_string(out.frames - 1));
          out.endDigest = digest;
          out.endSummary = Rest(fields);
          ended = true;
        }
      }
    } else {
      r.Fail("unknown line \"" + key + "\" (program, seed, frametime, mode, level, scene, driver, frames, i, d, end)");
    }
  }
  if (in.bad()) throw ReplayFileError(file.string() + ": cannot be read");
  if (!started) throw ReplayFileError(file.string() + ": empty, not a replay");
  // The end line is the proof that the file is whole; a copy broken off between lines would
  // otherwise look valid.
  if (!ended) throw ReplayFileError(file.string() + ": cut short: no \"end\" line");
  return out;
}

// Writes beside the target and renames at the end, so a failure while writing leaves an existing
// replay as it was. The values are not checked here, so the caller must supply what Read accepts,
// such as at least one frame.
void ReplayFile::Write(const std::filesystem::path& file) const {
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) throw ReplayFileError(partial.string() + ": cannot be written");
    char frameTime[48];
    // Seventeen significant digits bring a double back exactly, so playback steps by the very same
    // frame time.
    std::snprintf(frameTime, sizeof frameTime, "%.17g", frameSeconds);
    out << kMagic << " " << kVersion << "\n"
        << "program " << program << "\n"
        << "seed " << seed << "\n"
        << "frametime " << frameTime << "\n"
        << "mode " << mode << "\n"
        << "level " << level << "\n"
        << "scene " << scene << "\n";
    if (!driver.empty()) out << "driver " << driver << "\n";
    out << "frames " << frames << "\n";
    // Inputs and digests in frame order, a digest after the inputs of its frame.
    size_t d = 0;
    auto hex = [](uint64_t v) {
      char b[20];
      std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
      return std::string(b);
    };
    for (const Input& i : inputs) {
      // With inputs at 0, 49 and 60 and digests at 49 and 99, the lines come out as i 0, i 49, d
      // 49, i 60, d 99.
      for (; d < digests.size() && digests[d].frame < i.frame; ++d) out << "d " << digests[d].frame << " " << hex(digests[d].digest) << "\n";
      out << "i " << i.frame << " " << i.controls.ToText() << "\n";
    }
    for (; d < digests.size(); ++d) out << "d " << digests[d].frame << " " << hex(digests[d].digest) << "\n";
    out << "end " << frames - 1 << " " << hex(endDigest) << " " << endSummary << "\n";
    // Flushed before the test so that an error held back by buffering, such as a full disk, shows
    // up here.
    out.flush();
    if (!out) throw ReplayFileError(partial.string() + ": cannot be written");
  }
  std::error_code error;
  // The block above has closed the stream by now, so the whole text is in the partial file before
  // it takes the final name.
  std::filesystem::rename(partial, file, error);
  if (error) throw ReplayFileError(file.string() + ": cannot be written: " + error.message());
}
