#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <string>
#include <thread>

#include "platform/desktop/RasterThreads.h"

namespace {

int niceOf(pid_t tid) { return getpriority(PRIO_PROCESS, static_cast<id_t>(tid)); }

/// A thread with a name of its own that waits until the fixture goes.
class NamedThread {
 public:
  explicit NamedThread(const std::string& name) {
    std::promise<pid_t> started;
    auto tid = started.get_future();
    thread_ = std::thread([&started, name, done = done_.get_future()] {
      pthread_setname_np(pthread_self(), name.c_str());
      started.set_value(gettid());
      done.wait();
    });
    tid_ = tid.get();
  }
  ~NamedThread() {
    done_.set_value();
    thread_.join();
  }
  pid_t tid() const { return tid_; }

 private:
  std::promise<void> done_;
  std::thread thread_;
  pid_t tid_ = 0;
};

}  // namespace

// Only the software rasteriser's threads move, and they end below the thread that asks, by the
// set steps or down to the lowest priority there is.
TEST(RasterThreads, MovesOnlyRasterThreadsBelowTheCaller) {
  struct Case {
    int callerNice;
    int expectedRaster;
  };
  const int start = niceOf(gettid());
  for (const Case& c : {Case{start, std::min(start + engine::kRasterThreadsBehind, 19)}, Case{std::max(start, 15), 19}, Case{19, 19}}) {
    SCOPED_TRACE("caller at nice " + std::to_string(c.callerNice));
    NamedThread raster0("llvmpipe-0"), raster1("llvmpipe-1"), other("convoy-audio"), lookalike("llvmpipe");
    // The asking is done on a thread of its own, so that its lowered priority goes with it.
    int moved = -1;
    std::thread([&] {
      ASSERT_EQ(setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), c.callerNice), 0);
      moved = engine::putRasterThreadsBehind();
    }).join();
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(niceOf(raster0.tid()), c.expectedRaster);
    EXPECT_EQ(niceOf(raster1.tid()), c.expectedRaster);
    EXPECT_EQ(niceOf(other.tid()), start);
    EXPECT_EQ(niceOf(lookalike.tid()), start);
    EXPECT_EQ(niceOf(gettid()), start);
  }
}

TEST(RasterThreads, NoneWithoutASoftwareRasteriser) {
  NamedThread other("SDLAudioP2");
  EXPECT_EQ(engine::putRasterThreadsBehind(), 0);
  EXPECT_EQ(niceOf(other.tid()), niceOf(gettid()));
}
