#pragma once
// Keeps the waiting timed sequences and resumes each on the first frame after its wait is over.

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "platform/core/Sequence.h"

namespace engine {

class Component;
class Time;

class SequenceScheduler {
 public:
  /// `onError` hears of a sequence that ended with an exception (a missing reference, say).
  SequenceScheduler(const Time& time, std::function<void(Component&, std::exception_ptr)> onError);
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  /// Runs `sequence` up to its first wait now and keeps it if it waits.
  void start(Sequence sequence, Component& owner);
  /// Resumes every sequence whose wait has ended before this frame.
  void resumeDue();
  /// Ends every sequence owned by `owner` (its component is going away).
  void endOwnedBy(Component& owner);
  /// Sequences currently waiting.
  std::size_t waitingCount() const { return slots_.size() - free_.size(); }

  /// Called by the awaiter of a wait.
  void schedule(uint32_t slot, double seconds, bool realtime);

 private:
  struct Slot {
    Sequence::Handle handle;
    Component* owner = nullptr;
    uint32_t generation = 0;
  };
  struct Entry {
    double due;
    uint64_t order;
    uint64_t frame;
    uint32_t slot;
    uint32_t generation;
  };
  static bool later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
  void run(uint32_t slot);
  void release(uint32_t slot);
  void resumeFrom(std::vector<Entry>& heap, double now);

  const Time& time_;
  std::function<void(Component&, std::exception_ptr)> onError_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<Entry> gameHeap_;
  std::vector<Entry> realtimeHeap_;
  uint64_t order_ = 0;
};

}  // namespace engine
