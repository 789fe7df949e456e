#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

// The kill loop: starts this program's write loop on a data folder, SIGKILLs it at a
// random moment, and checks on the next open that every write it acknowledged is there
// and that the store reads. Every tenth round starts on an empty folder, so kills also
// land while the store is being created.
struct KillLoop {
  std::filesystem::path program;  // this executable, run as `PROGRAM --data-dir D write-loop`
  std::filesystem::path dataDir;
  int kills = 50;
  uint64_t seed = 1;

  // Prints how many kills and writes, then "N lost acknowledged writes, N unreadable
  // stores"; returns 0 when both are 0.
  int Run(std::ostream& out) const;
};

// Writes to the game's preference store without end, telling `fd` after each write
// returned: the run-state keys the game itself writes, one of each kind.
[[noreturn]] void WriteLoop(const std::filesystem::path& dataDir, int fd);
