#include "platform/core/SequenceScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
// Frame times are sums of floats; a wait of exactly 1 s over 60 frames of 1/60 s must end on the
// 60th frame, not the 61st.
constexpr double kDueTolerance = 1e-7;
}  // namespace

void Wait::await_suspend(Sequence::Handle h) const {
  h.promise().scheduler->schedule(h.promise().slot, seconds, realtime);
}

SequenceScheduler::SequenceScheduler(const Time& time,
                                     std::function<void(Component&, std::exception_ptr)> onError)
    : time_(time), onError_(std::move(onError)) {}

SequenceScheduler::~SequenceScheduler() {
  for (Slot& s : slots_) {
    if (s.handle) s.handle.destroy();
  }
}

void SequenceScheduler::start(Sequence sequence, Component& owner) {
  Sequence::Handle h = sequence.release();
  if (!h) return;
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].handle = h;
  slots_[slot].owner = &owner;
  h.promise().scheduler = this;
  h.promise().slot = slot;
  ++owner.liveSequences_;
  run(slot);
}

void SequenceScheduler::schedule(uint32_t slot, double seconds, bool realtime) {
  Entry e{};
  e.due = (realtime ? time_.unscaledTime() : time_.time()) + std::max(0.0, seconds);
  e.order = order_++;
  e.frame = time_.frameCount();
  e.slot = slot;
  e.generation = slots_[slot].generation;
  std::vector<Entry>& heap = realtime ? realtimeHeap_ : gameHeap_;
  heap.push_back(e);
  std::push_heap(heap.begin(), heap.end(), later);
}

void SequenceScheduler::run(uint32_t slot) {
  Sequence::Handle h = slots_[slot].handle;
  h.resume();
  if (h.promise().error || h.done()) {
    std::exception_ptr error = h.promise().error;
    Component* owner = slots_[slot].owner;
    release(slot);
    if (error && owner) onError_(*owner, error);
  }
}

void SequenceScheduler::release(uint32_t slot) {
  Slot& s = slots_[slot];
  if (s.handle) s.handle.destroy();
  s.handle = {};
  if (s.owner) --s.owner->liveSequences_;
  s.owner = nullptr;
  ++s.generation;
  free_.push_back(slot);
}

void SequenceScheduler::resumeFrom(std::vector<Entry>& heap, double now) {
  const uint64_t frame = time_.frameCount();
  while (!heap.empty()) {
    const Entry& top = heap.front();
    // A wait begun in this frame resumes next frame at the earliest; entries are ordered by due
    // time and then by age, so nothing due and older can sit behind one from this frame.
    if (top.due > now + kDueTolerance || top.frame >= frame) break;
    Entry e = top;
    std::pop_heap(heap.begin(), heap.end(), later);
    heap.pop_back();
    if (slots_[e.slot].generation == e.generation && slots_[e.slot].handle) run(e.slot);
  }
}

void SequenceScheduler::resumeDue() {
  resumeFrom(gameHeap_, time_.time());
  if (!realtimeHeap_.empty()) resumeFrom(realtimeHeap_, time_.unscaledTime());
}

void SequenceScheduler::endOwnedBy(Component& owner) {
  if (owner.liveSequences_ == 0) return;
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].owner == &owner) release(i);
  }
}

}  // namespace engine
