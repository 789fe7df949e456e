#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Sequence.h"

namespace engine {

class Behaviour;
class Clock;

// Runs the sequences of all behaviours. Resumed once a frame, after the updates, in the
// order they were started; a sequence started during the pass first waits a frame.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Clock& clock) : clock_(clock) {}
  ~SequenceScheduler();

  SequenceHandle Start(Behaviour* owner, std::string name, Sequence sequence);
  void Stop(uint64_t id);
  void StopNamed(const Behaviour* owner, std::string_view name);
  void StopAll(const Behaviour* owner);
  bool IsRunning(const Behaviour* owner, std::string_view name) const;
  bool IsRunning(uint64_t id) const;
  size_t Count() const;

  void ResumeAll();

 private:
  struct Entry {
    uint64_t id;
    uint64_t parent;  // the sequence awaiting this one, or 0
    Behaviour* owner;
    std::string name;
    Sequence::Handle handle;
    bool running = false;
    bool stopped = false;
  };

  void Run(Entry& entry);
  bool Ready(const Entry& entry) const;
  Entry* FindEntry(uint64_t id);
  const Entry* FindEntry(uint64_t id) const;
  void MarkStopped(Entry& entry);
  void Compact();

  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  bool holdCompaction_ = false;
};

}  // namespace engine
