/*
 * Sends and receives acknowledgements as raw struct bytes, so both ends must be built with the
 * same struct layout.
 */
#include "platform/prefs/WriteAck.h"

#include <unistd.h>

#include <cstddef>

namespace engine {

bool SendAck(int fd, WriteAck ack) { return ::write(fd, &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack); }

bool ReadAck(int fd, WriteAck& ack) {
  char* at = reinterpret_cast<char*>(&ack);
  size_t left = sizeof ack;
  while (left > 0) {
    ssize_t got = ::read(fd, at, left);
    // Zero means the stream ended, perhaps mid-struct; ack may then be partly overwritten.
    if (got <= 0) return false;
    at += got;
    left -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace engine
