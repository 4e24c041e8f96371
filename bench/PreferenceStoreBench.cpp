#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/PreferenceStore.h"

namespace {

// A folder of the benchmark's own under the system's temporary folder, gone again afterwards.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("convoy-bench-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void fillWithTypicalKeys(engine::PreferenceStore& store) {
  for (int i = 0; i < 19; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 3) {
      case 0: store.setInt("video.setting" + n, i); break;
      case 1: store.setFloat("audio.setting" + n, static_cast<float>(i) / 19); break;
      default: store.setString("input.binding" + n, "Key" + n); break;
    }
  }
}

// One set while the music volume slider is dragged, on a store of a typical size. The journal
// compactions it triggers now and then are part of the average.
void BM_PreferenceSetFloat(benchmark::State& state) {
  ScratchFolder folder("prefs");
  engine::PreferenceStore store(folder.path() / "prefs");
  fillWithTypicalKeys(store);
  uint32_t step = 0;
  for (auto _ : state) {
    // A new value every time, as an unchanged one is not written at all.
    ++step;
    benchmark::DoNotOptimize(
        store.setFloat("audio.music", static_cast<float>(step & 0xFFFFFFu) / 1024.0f));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceSetFloat);

// The occasional hitch: one compaction of that store, which a long drag meets every few thousand
// sets. Mostly the two fsyncs, so it depends on the disk far more than on the code.
void BM_PreferenceCompact(benchmark::State& state) {
  ScratchFolder folder("prefs-compact");
  engine::PreferenceStore store(folder.path() / "prefs");
  fillWithTypicalKeys(store);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.compact());
  }
}
BENCHMARK(BM_PreferenceCompact)->Unit(benchmark::kMicrosecond);

}  // namespace
