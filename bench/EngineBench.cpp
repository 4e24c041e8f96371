// The engine's overhead budget: one frame's per-frame calls through the engine against a plain
// loop of virtual calls, and resuming waiting timed sequences.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

class Ticker : public engine::Component {
  CONVOY_COMPONENT(Ticker)
  static void describe(engine::TypeBuilder<Ticker>&) {}
  int ticks = 0;
  [[gnu::noinline]] void update() override { benchmark::DoNotOptimize(++ticks); }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void update() = 0;
};
// Both loops make real calls: without noinline the compiler sees the one derived type of the plain
// loop, inlines its body behind a type check and measures no call at all.
struct PlainTicker : PlainBase {
  int ticks = 0;
  [[gnu::noinline]] void update() override { benchmark::DoNotOptimize(++ticks); }
};

engine::EngineConfig benchConfig() {
  engine::EngineConfig c;
  c.assetsDir = ".";
  return c;
}

void BM_ComponentDispatch(benchmark::State& state) {
  engine::Log::setQuiet(true);
  engine::Engine e(benchConfig());
  e.time().setTimeScale(0.0f);  // no physics steps: only the per-frame calls
  for (int i = 0; i < state.range(0); ++i) e.createObject("T").addComponent<Ticker>();
  e.frame(1.0f / 60.0f);  // starts
  for (auto _ : state) e.frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComponentDispatch)->Arg(1)->Arg(100)->Arg(10000);

void BM_VirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<PlainTicker>());
  for (auto _ : state) {
    for (auto& o : objects) o->update();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VirtualLoop)->Arg(1)->Arg(100)->Arg(10000);

class Waiter : public engine::Component {
  CONVOY_COMPONENT(Waiter)
  static void describe(engine::TypeBuilder<Waiter>&) {}
  engine::Sequence loop(double period) {
    for (;;) co_await engine::wait(period);
  }
};

// 10,000 sequences waiting, a tenth of them due in each frame (each waits ten frames).
void BM_SequenceResume(benchmark::State& state) {
  engine::Log::setQuiet(true);
  engine::Engine e(benchConfig());
  Waiter& w = e.createObject("W").addComponent<Waiter>();
  const double frame = 1.0 / 60.0;
  for (int i = 0; i < state.range(0); ++i) {
    // Stagger the starts over ten frames so that each frame finds a tenth of them due.
    if (i % (state.range(0) / 10) == 0) e.frame(static_cast<float>(frame));
    w.startSequence(w.loop(frame * 9.5));
  }
  for (auto _ : state) e.frame(static_cast<float>(frame));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequenceResume)->Arg(10000);

}  // namespace
