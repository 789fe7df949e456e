#pragma once

namespace engine {

// What a writer under a kill test tells its watcher over a pipe once a write to the
// store has returned: which key (a letter of the test's choosing) and the value.
struct WriteAck {
  char key;
  int value;
};

// Writes one acknowledgement whole; false if the pipe would not take it.
bool SendAck(int fd, WriteAck ack);
// Reads one whole acknowledgement, however the pipe splits it; false at its end (the
// writer gone) or on a part of one.
bool ReadAck(int fd, WriteAck& ack);

}  // namespace engine
