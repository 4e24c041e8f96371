#pragma once
// A run's inputs on file, to play the run again exactly (--record FILE, --replay FILE).
//
// The file is text, one line each: a header with the run's seed, frame time and first scene,
// then every input as the game received it, after the number of frames played before it
// ("120 key down up", "121 pointer down 480 452 0"), and every 30 frames a check of where the
// player's vehicle stands ("150 check 12.345 1.136 -80.002"), and at the end "N end". A replay
// feeds the inputs back at their frames and compares the checks; the first that differs is where
// the replay went apart from the recording.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/UniqueFd.h"

namespace engine {

class Engine;
class UiPointer;

class InputRecording {
 public:
  static constexpr int64_t kCheckEvery = 30;
  /// The longest run a replay plays: ten million frames, two days at 60 frames a second. A later
  /// frame is no recording of ours, and playing up to it would take days.
  static constexpr int64_t kMaxFrames = 10'000'000;

  /// The check line's text for the state now: the player's position to the millimetre.
  static std::string checkText(Engine& engine);

  // --- Recording ---
  /// Starts writing `file`; false (with `error`) when it cannot be created.
  bool startRecording(const std::filesystem::path& file, uint32_t seed, float frameTime, const std::string& scene,
                      std::string& error);
  /// Before frame `frame` (the count of frames played): writes the inputs seen since and, on a
  /// check frame, the check.
  void input(int64_t frame, const std::string& line);
  void beforeFrame(int64_t frame, Engine& engine);
  /// Writes the end, syncs and closes the file; false with `error` when any of the recording could
  /// not be written (a full disk, /dev/full), so the run is not taken for a recorded one.
  bool finish(int64_t frame, Engine& engine, std::string& error);

  // --- Replay ---
  struct Header {
    uint32_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    std::string scene = "0";
  };
  /// Reads `file`; false (with `error`) when it is no recording.
  bool load(const std::filesystem::path& file, Header& header, std::string& error);
  /// Feeds the inputs of `frame` to the game. Returns false and sets `divergence` when the check
  /// of that frame does not hold.
  bool replayFrame(int64_t frame, Engine& engine, UiPointer& pointer, std::string& divergence);
  /// The frame the recording ended at.
  int64_t endFrame() const { return end_; }

 private:
  struct Line {
    int64_t frame;
    std::string text;
  };
  void write(const std::string& text);
  void flush();

  UniqueFd out_;
  std::filesystem::path outFile_;
  std::string pending_;   // written out in blocks
  std::string outError_;  // the first write that failed
  std::vector<Line> lines_;
  std::size_t next_ = 0;
  int64_t end_ = 0;
};

}  // namespace engine
