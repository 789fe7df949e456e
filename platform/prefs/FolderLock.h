#pragma once

#include <filesystem>

namespace engine {

// An exclusive advisory lock (flock) on the store file itself, held while the object
// lives, so that two running games never share one preference store; there is no lock
// file that could be deleted from under it. The lock goes with the process, so a killed
// game leaves nothing to clean up. SQLite's own locks are of another kind (fcntl) and
// do not meet it.
class FolderLock {
 public:
  // Creates the file if missing. Throws StoreError naming the path when another process
  // (or another open store in this one) holds the lock, when the file is read-only, or
  // when it cannot be created.
  static FolderLock Acquire(const std::filesystem::path& lockFile);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
