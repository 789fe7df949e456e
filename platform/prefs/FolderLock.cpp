/*
 * Opens the store file, creating it if needed, and keeps a flock on it while the descriptor is
 * open. Acquire does not wait for another holder; it turns each failure into a StoreError. The
 * descriptor has one owner: moves hand it over, and closing it gives up the lock.
 */
#include "platform/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/prefs/StoreError.h"

namespace engine {

FolderLock FolderLock::Acquire(const std::filesystem::path& lockFile) {
  // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and the lock with
  // it.
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Saved first, since the exists call below may change errno.
    int error = errno;
    std::error_code ignored;
    // A store left read-only (say by one run with sudo) would take no write all session.
    if (std::filesystem::exists(lockFile, ignored) && (error == EACCES || error == EPERM || error == EROFS)) {
      throw StoreError("the preference store " + lockFile.string() + " is read-only (" + std::strerror(error) +
                       "): progress could not be saved; make it writable or choose another --data-dir");
    }
    throw StoreError("cannot create the preference store " + lockFile.string() + ": " + std::strerror(error));
  }
  int rc;
  do {
    // LOCK_NB fails at once with EWOULDBLOCK when the lock is taken; a signal only causes another
    // try.
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      throw StoreError("the preference store in " + lockFile.parent_path().string() +
                       " is in use by another running game");
    }
    throw StoreError("cannot lock the preference store " + lockFile.string() + ": " +
                     std::strerror(error));
  }
  return FolderLock(fd);
}

// The source is left with -1, so its destructor closes nothing.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
