/*
 * Sends each log line to stderr, to a rotating file and to an in-memory capture, each switched
 * separately. One function-local static holds the state, so what setFile, setQuiet and
 * startCapture choose applies to the whole process. write adds the level prefix, then serves the
 * three in that order. A failing file is reported straight to stderr, even when quiet, because
 * reporting through write would try the file again.
 */
#include "platform/core/Log.h"

#include <iostream>
#include <memory>

#include "platform/core/RotatingFile.h"

namespace engine {
namespace {

// The log is the one process-wide sink of the engine; it holds no game state.
struct LogSink {
  std::unique_ptr<RotatingFile> file;
  // The file failed and stderr said so; quiet until a line gets through again.
  bool fileFailing = false;
  bool quiet = false;
  bool capturing = false;
  std::deque<std::string> lines;
};

LogSink& sink() {
  static LogSink instance;
  return instance;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Info: break;
  }
  return "";
}

}  // namespace

void Log::write(LogLevel level, std::string_view message) {
  LogSink& s = sink();
  std::string line = std::string(prefix(level)) + std::string(message);
  if (!s.quiet) {
    std::cerr << line << '\n';
  }
  if (s.file) {
    line += '\n';
    std::string error;
    if (!s.file->append(line, &error)) {
      if (!s.fileFailing) std::cerr << "error: the log file cannot be written: " << error << '\n';
      s.fileFailing = true;
    } else {
      s.fileFailing = false;
    }
    // The newline is for the file only; captured lines have none.
    line.pop_back();
    // This nested write finishes first, so the capture holds the notice ahead of the line that
    // caused it.
    if (std::string notice = s.file->takeNotice(); !notice.empty()) write(LogLevel::Warning, "log: " + notice);
  }
  if (s.capturing) {
    if (s.lines.size() >= kCapturedLines) s.lines.pop_front();
    s.lines.push_back(std::move(line));
  }
}

void Log::setFile(const std::filesystem::path& file, std::size_t limitBytes) {
  LogSink& s = sink();
  // Released before the new one is built, so two RotatingFile objects never hold the same path.
  s.file.reset();
  s.fileFailing = false;
  if (!file.empty()) {
    s.file = std::make_unique<RotatingFile>(file, limitBytes);
  }
}

void Log::setQuiet(bool quiet) { sink().quiet = quiet; }

void Log::startCapture() {
  sink().capturing = true;
  sink().lines.clear();
}

std::vector<std::string> Log::stopCapture() {
  LogSink& s = sink();
  s.capturing = false;
  std::vector<std::string> lines(std::make_move_iterator(s.lines.begin()), std::make_move_iterator(s.lines.end()));
  // Moving the strings out leaves emptied entries behind.
  s.lines.clear();
  return lines;
}

// This is the live deque, so later writes and stopCapture change what the caller sees.
const std::deque<std::string>& Log::captured() { return sink().lines; }

}  // namespace engine
