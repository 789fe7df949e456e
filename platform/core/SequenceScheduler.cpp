/*
 * Runs coroutines across frames. Start takes over a sequence's handle and runs it at once to its
 * first suspension; from then on ResumeAll resumes each entry whose wait has ended. Awaiting
 * another sequence adds an entry linked to its parent by id, so the parent waits for it and
 * stopping the parent stops it as well. Stopped entries stay in the list while it is being walked
 * or while their coroutine is executing, and Compact removes them afterwards.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

// Stores an end time, not a countdown: at scaled tick 1000, a wait worth 500 ticks ends on the
// first pass that sees 1500 or more.
void WaitForSeconds::await_suspend(Sequence::Handle h) const {
  const Clock& clock = Engine::Current().clock();
  h.promise().wait = {SequenceWait::Kind::ScaledUntil, clock.scaledTicks() + Clock::ToTicks(seconds), {}, 0};
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const {
  const Clock& clock = Engine::Current().clock();
  h.promise().wait = {SequenceWait::Kind::RealUntil, clock.unscaledTicks() + Clock::ToTicks(seconds), {}, 0};
}

SequenceScheduler::~SequenceScheduler() {
  for (auto& e : entries_) {
    // The entries own the coroutine frames, because Start and Run released them from their
    // Sequence objects.
    if (e->handle) e->handle.destroy();
  }
}

SequenceHandle SequenceScheduler::Start(Behaviour* owner, std::string name, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  // An empty sequence yields a handle with id 0, which tests false; real ids start at 1.
  if (!h) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->parent = 0;
  entry->owner = owner;
  entry->name = std::move(name);
  entry->handle = h;
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  // The id is copied first because a sequence that finishes during Run may have its entry
  // compacted away before this returns.
  uint64_t id = e.id;
  Run(e);
  return {id};
}

// Resumes the coroutine once, then deals with how it came back: ended by an error, stopped or
// finished, waiting for a nested sequence, or simply suspended.
void SequenceScheduler::Run(Entry& entry) {
  // A coroutine is resumed only while suspended: never from inside itself, never ended.
  assert(!entry.running && !entry.stopped && entry.handle && !entry.handle.done());
  uint64_t id = entry.id;
  // While this is set, MarkStopped doesn't destroy the frame and Compact keeps the entry, so a
  // sequence can stop itself. The frame is then destroyed below, after resume has returned.
  entry.running = true;
  entry.handle.resume();
  // The vector may have grown while the sequence ran; find the entry again.
  Entry* e = FindEntry(id);
  assert(e && "a running sequence's entry is never compacted away");
  e->running = false;
  auto& promise = e->handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Sequence ended by an error: ") + ex.what());
    } catch (...) {
      Log::Error("Sequence ended by an error");
    }
    // This destroys the frame holding the promise and may free the entry, so neither is used
    // afterwards.
    MarkStopped(*e);
    return;
  }
  if (e->stopped || e->handle.done()) {
    MarkStopped(*e);
    return;
  }
  if (Sequence* child = promise.pendingChildSequence) {
    promise.pendingChildSequence = nullptr;
    // The awaited Sequence object lives in the suspended parent's frame. Taking its handle here
    // means that destroying the parent doesn't destroy the child a second time.
    Sequence::Handle ch = child->Release();
    auto childEntry = std::make_unique<Entry>();
    childEntry->id = nextId_++;
    childEntry->parent = id;
    childEntry->owner = e->owner;
    childEntry->handle = ch;
    uint64_t childId = childEntry->id;
    // Set before the child runs, because the child could stop its parent and so destroy this
    // promise.
    promise.wait.child = childId;
    entries_.push_back(std::move(childEntry));
    // The child starts straight away, without waiting for the next pass.
    Run(*FindEntry(childId));
  }
}

bool SequenceScheduler::Ready(const Entry& e) const {
  const SequenceWait& w = e.handle.promise().wait;
  switch (w.kind) {
    case SequenceWait::Kind::NextFrame: return true;
    case SequenceWait::Kind::ScaledUntil: return clock_.scaledTicks() >= w.untilTicks;
    case SequenceWait::Kind::RealUntil: return clock_.unscaledTicks() >= w.untilTicks;
    case SequenceWait::Kind::Condition: return w.condition && w.condition();
    // The child's entry comes after its parent's, so if the child ends by itself in pass 5, the
    // parent, already checked in that pass, goes on in pass 6. An id that is no longer in the list
    // counts as ended.
    case SequenceWait::Kind::Child: return !IsRunning(w.child);
  }
  return true;
}

void SequenceScheduler::ResumeAll() {
  // Keeps indices stable: sequences may stop each other during the pass, but no entry moves until
  // it is over.
  holdCompaction_ = true;
  size_t count = entries_.size();  // sequences started during the pass wait a frame
  for (size_t i = 0; i < count; ++i) {
    Entry* e = entries_[i].get();
    if (e->stopped || e->running) continue;
    if (!Ready(*e)) continue;
    Run(*e);
  }
  holdCompaction_ = false;
  Compact();
}

SequenceScheduler::Entry* SequenceScheduler::FindEntry(uint64_t id) {
  for (auto& e : entries_) {
    if (e->id == id) return e.get();
  }
  return nullptr;
}

const SequenceScheduler::Entry* SequenceScheduler::FindEntry(uint64_t id) const {
  for (auto& e : entries_) {
    if (e->id == id) return e.get();
  }
  return nullptr;
}

// May be called again for an entry already stopped, which is how Run finishes off one that stopped
// itself. The entry may be freed by the compaction at the end, so callers must not use it
// afterwards unless compaction is held.
void SequenceScheduler::MarkStopped(Entry& entry) {
  if (!entry.stopped) {
    bool outer = holdCompaction_;
    holdCompaction_ = true;
    // Marked before the walk, so that the recursion, which reaches children of children, skips it.
    entry.stopped = true;
    // A nested sequence goes with its parent.
    for (size_t i = 0; i < entries_.size(); ++i) {
      Entry& other = *entries_[i];
      if (other.parent == entry.id && !other.stopped) MarkStopped(other);
    }
    // The previous value is restored, not cleared, so only the outermost call compacts.
    holdCompaction_ = outer;
  }
  if (!entry.running && entry.handle) {
    entry.handle.destroy();
    entry.handle = {};
  }
  if (!holdCompaction_) Compact();
}

void SequenceScheduler::Stop(uint64_t id) {
  if (Entry* e = FindEntry(id)) MarkStopped(*e);
}

void SequenceScheduler::StopNamed(const Behaviour* owner, std::string_view name) {
  bool outer = holdCompaction_;
  holdCompaction_ = true;  // no compaction while walking the list
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    // Only sequences started directly match by name; nested ones go with their parent.
    if (e.owner == owner && !e.stopped && e.parent == 0 && e.name == name) MarkStopped(e);
  }
  holdCompaction_ = outer;
  if (!holdCompaction_) Compact();
}

void SequenceScheduler::StopAll(const Behaviour* owner) {
  bool outer = holdCompaction_;
  holdCompaction_ = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    // Nested sequences share their parent's owner, so some may already have been stopped through
    // it by the time the walk reaches them.
    if (e.owner == owner && !e.stopped) MarkStopped(e);
  }
  holdCompaction_ = outer;
  if (!holdCompaction_) Compact();
}

bool SequenceScheduler::IsRunning(const Behaviour* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](auto& e) { return e->owner == owner && !e->stopped && e->name == name; });
}

bool SequenceScheduler::IsRunning(uint64_t id) const {
  const Entry* e = FindEntry(id);
  return e && !e->stopped;
}

// Nested sequences count too: a parent waiting for one child makes two.
size_t SequenceScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

// Drops only entries whose frame is already destroyed and which no Run call still needs to find.
// The rest keep their order, and with it the order of resumption.
void SequenceScheduler::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](auto& e) { return e->stopped && !e->running && !e->handle; }),
                 entries_.end());
}

}  // namespace engine
