#pragma once
// Timed sequences as C++20 coroutines.
//
//   engine::Sequence TimeCounter() {
//     co_await engine::wait(1.0);   // one second of game time
//     ...
//   }
//   startSequence(TimeCounter());
//
// Starting a sequence runs it up to its first wait at once, inside the caller. After a wait of s
// seconds it resumes on the first frame whose game time is at least s later; a wait of 0 (also
// nextFrame()) resumes on the next frame. Sequences are never cancelled: they run to their end or
// end with the component that started them.

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"

namespace engine {

class SequenceScheduler;

class Sequence {
 public:
  struct promise_type {
    Sequence get_return_object() { return Sequence{co::coroutine_handle<promise_type>::from_promise(*this)}; }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::exception_ptr error;
    SequenceScheduler* scheduler = nullptr;
    uint32_t slot = 0;
    bool realtimeWait = false;
  };
  using Handle = co::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  /// Hands the coroutine frame to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Awaitable pause of a sequence, in seconds of game time (scaled by the time scale).
struct Wait {
  double seconds = 0.0;
  bool realtime = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

inline Wait wait(double seconds) { return Wait{seconds, false}; }
/// Waits in unscaled time: it goes on while the game is paused.
inline Wait waitRealtime(double seconds) { return Wait{seconds, true}; }
/// Resumes on the next frame.
inline Wait nextFrame() { return Wait{0.0, false}; }

}  // namespace engine
