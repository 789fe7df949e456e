#pragma once

#include <filesystem>

namespace engine {

// An exclusive advisory lock (flock) on a lock file, held while the object lives, so
// that two running games never share one preference store. The lock goes with the
// process, so a killed game leaves nothing to clean up.
class FolderLock {
 public:
  // Throws StoreError naming the path when another process (or another open store in
  // this one) holds the lock, or when the lock file cannot be created.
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
