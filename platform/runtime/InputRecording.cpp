/*
 * Writes a run's inputs and checks to a text file and feeds such a file back into a later run. A
 * recording goes from startRecording through input and beforeFrame to finish, and all its text is
 * gathered in pending_ before it reaches the file. A replay parses the whole file into lines_ with
 * load; replayFrame then walks them with next_, which only moves forward. Both sides make their
 * checks with checkText, so comparing them is comparing two strings.
 */
#include "platform/runtime/InputRecording.h"

#include <fcntl.h>

#include <charconv>
#include <cstdio>
#include <sstream>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiPointer.h"

namespace engine {
namespace {

constexpr const char* kMagic = "convoy-recording 1";
constexpr std::size_t kMaxRecordingBytes = 256 * 1024 * 1024;

// Splits at blanks of any kind and any number; a blank line gives an empty list, so callers test
// for that before they look at the first word.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

// A missing player gives a text of its own, so a replay in which the player is gone, or there too
// early, also differs from the recording.
std::string InputRecording::checkText(Engine& engine) {
  GameObject* player = engine.findWithTag("Player");
  if (!player) return "check none";
  Vector3 p = player->transform().position();
  char line[96];
  // Very large coordinates are cut at the buffer's end instead of running past it, and in the same
  // way when recording and when replaying.
  std::snprintf(line, sizeof line, "check %.3f %.3f %.3f", p.x, p.y, p.z);
  return line;
}

// The file is created and emptied at once, but the header waits in pending_ like everything else.
// The scene must be a single word, since load takes a scene line of exactly two words.
bool InputRecording::startRecording(const std::filesystem::path& file, uint32_t seed, float frameTime,
                                    const std::string& scene, std::string& error) {
  // A FIFO nobody reads is an error rather than a start that waits for ever.
  out_.reset(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644));
  if (!out_) {
    error = "cannot write the recording " + file.string() + ": " + std::error_code(errno, std::generic_category()).message();
    return false;
  }
  // Non-blocking mode was wanted for the open alone. Left on, a write to a pipe with a slow reader
  // would fail instead of waiting.
  if (int flags = ::fcntl(out_.get(), F_GETFL); flags >= 0) ::fcntl(out_.get(), F_SETFL, flags & ~O_NONBLOCK);
  outFile_ = file;
  char frame[32];
  // Nine significant digits bring back exactly the same float: 1/60 is written as 0.0166666675.
  // Fewer could give the replay a slightly different frame length, and its checks would drift
  // apart.
  std::snprintf(frame, sizeof frame, "%.9g", frameTime);
  write(std::string(kMagic) + "\nseed " + std::to_string(seed) + "\nframe-time " + frame + "\nscene " + scene + "\n");
  return true;
}

// Does nothing without an open file, so callers need not ask whether a recording is running.
void InputRecording::write(const std::string& text) {
  if (!out_) return;
  pending_ += text;
  if (pending_.size() >= 64 * 1024) flush();
}

// A failure is only remembered here and comes out in finish. The buffer is emptied even then, so a
// full disk does not make it grow for the rest of the run.
void InputRecording::flush() {
  if (int err = writeAll(out_.get(), pending_); err != 0 && outError_.empty()) {
    outError_ = std::error_code(err, std::generic_category()).message();
  }
  pending_.clear();
}

// Frame numbers must not go down from one call to the next, because load refuses a file in which
// they do.
void InputRecording::input(int64_t frame, const std::string& line) { write(std::to_string(frame) + ' ' + line + '\n'); }

void InputRecording::beforeFrame(int64_t frame, Engine& engine) {
  if (out_ && frame % kCheckEvery == 0) write(std::to_string(frame) + ' ' + checkText(engine) + '\n');
}

bool InputRecording::finish(int64_t frame, Engine& engine, std::string& error) {
  if (!out_) return true;
  // Where the run ended, for the replay to end there too.
  write(std::to_string(frame) + ' ' + checkText(engine) + '\n' + std::to_string(frame) + " end\n");
  // What is left is usually less than a full block, and the sync below covers only what has been
  // written.
  flush();
  // A pipe or a terminal cannot be synced (EINVAL); a file on a full disk may only say so here.
  if (outError_.empty() && ::fsync(out_.get()) != 0 && errno != EINVAL && errno != EROFS) {
    outError_ = std::error_code(errno, std::generic_category()).message();
  }
  // The close is done whatever failed before; its own error counts only when there was no earlier
  // one.
  if (!out_.close() && outError_.empty()) outError_ = std::error_code(errno, std::generic_category()).message();
  if (outError_.empty()) return true;
  error = "the recording " + outFile_.string() + " could not be written: " + outError_;
  return false;
}

// Header lines that are absent leave the caller's defaults in place. On failure the header and
// lines_ may be partly filled, so use them only after true.
bool InputRecording::load(const std::filesystem::path& file, Header& header, std::string& error) {
  RegularFile::Contents text = RegularFile::read(file, kMaxRecordingBytes);
  if (!text.read()) {
    error = "cannot read the recording " + file.string() + ": " + text.error;
    return false;
  }
  std::istringstream in(text.bytes);
  std::string line;
  if (!std::getline(in, line) || line != kMagic) {
    error = file.string() + " is no convoy recording";
    return false;
  }
  int number = 1;
  bool ended = false;
  while (std::getline(in, line)) {
    ++number;
    std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    auto bad = [&] {
      error = file.string() + ":" + std::to_string(number) + ": cannot be read: " + line;
      return false;
    };
    if (w[0] == "seed" && w.size() == 2) {
      auto [p, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), header.seed);
      if (ec != std::errc()) return bad();
      continue;
    }
    if (w[0] == "frame-time" && w.size() == 2) {
      auto f = parseFloat(w[1]);
      if (!f || *f < 1e-4f || *f > 1.0f) return bad();
      header.frameTime = *f;
      continue;
    }
    if (w[0] == "scene" && w.size() == 2) {
      header.scene = w[1];
      continue;
    }
    int64_t frame = 0;
    auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), frame);
    // Equal frame numbers are fine and keep their order in the file; a lower one (121 after 150)
    // is refused, because replayFrame stops at the first line of a later frame.
    if (ec != std::errc() || frame < 0 || w.size() < 2 || (!lines_.empty() && frame < lines_.back().frame)) return bad();
    if (frame > kMaxFrames) {
      error = file.string() + ":" + std::to_string(number) + ": frame " + w[0] + " lies past the longest run a replay plays (" +
              std::to_string(kMaxFrames) + " frames)";
      return false;
    }
    // What follows the frame number, from its first word on (blanks of any kind around it).
    const std::size_t numberEnd = line.find_first_of(" \t\r\v\f", line.find_first_not_of(" \t\r\v\f"));
    // The text is kept as written, not rebuilt from its words, since a check is compared letter by
    // letter. Two words are certain by now, so neither search fails: in "150 check none" the
    // number ends at 3 and the text starts at 4.
    std::string rest = line.substr(line.find_first_not_of(" \t\r\v\f", numberEnd));
    if (w.size() == 2 && w[1] == "end") {
      end_ = frame;
      ended = true;
      break;
    }
    lines_.push_back({frame, rest});
  }
  if (!ended) {
    error = file.string() + " has no end (the recorded run did not finish writing it)";
    return false;
  }
  return true;
}

// Each line is applied once, in file order, so call this with rising frame numbers. With lines at
// 120, 120 and 150, the call for 120 applies two and leaves next_ on the third until frame 150.
bool InputRecording::replayFrame(int64_t frame, Engine& engine, UiPointer& pointer, std::string& divergence) {
  for (; next_ < lines_.size() && lines_[next_].frame <= frame; ++next_) {
    const std::string& text = lines_[next_].text;
    std::vector<std::string> w = words(text);
    if (w.empty()) continue;
    if (w[0] == "check") {
      std::string now = checkText(engine);
      if (now != text) {
        divergence = "the replay went apart from the recording at frame " + std::to_string(frame) + ": recorded " +
                     text + ", replayed " + now;
        return false;
      }
    } else if (w[0] == "key" && w.size() == 3) {
      if (auto k = keyFromName(w[2])) w[1] == "down" ? engine.input().pressKey(*k) : engine.input().releaseKey(*k);
    } else if (w[0] == "mouse" && w.size() == 3) {
      engine.input().addMouseMotion(parseFloat(w[1]).value_or(0), parseFloat(w[2]).value_or(0));
    } else if (w[0] == "wheel" && w.size() == 2) {
      engine.input().addWheel(static_cast<int>(parseFloat(w[1]).value_or(0)));
    } else if (w[0] == "focus") {
      engine.input().loseFocus();
    } else if ((w[0] == "click" || w[0] == "press" || w[0] == "release") && w.size() == 2) {
      GameObject* o = engine.find(w[1]);
      Button* b = o ? o->getComponent<Button>() : nullptr;
      // The recorded run had this button, so its absence is a divergence just like a failed check.
      if (!b) {
        divergence = "the replay went apart from the recording at frame " + std::to_string(frame) + ": no button " + w[1];
        return false;
      }
      // A click is both halves, down and then up; press and release are one half each.
      if (w[0] != "release") b->pointerDown();
      if (w[0] != "press") b->pointerUp(true);
    } else if (w[0] == "pointer" && w.size() == 5) {
      Vector2 at{parseFloat(w[2]).value_or(0), parseFloat(w[3]).value_or(0)};
      int id = static_cast<int>(parseFloat(w[4]).value_or(0));
      if (w[1] == "down") pointer.down(id, at);
      else if (w[1] == "move") pointer.move(id, at);
      else pointer.up(id, at);
    }
  }
  return true;
}

}  // namespace engine
