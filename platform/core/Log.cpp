#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

// The log is the one process-wide sink of the engine; it holds no game state.
struct LogSink {
  std::ofstream file;
  bool quiet = false;
  bool capturing = false;
  std::vector<std::string> lines;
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
  if (s.file.is_open()) {
    s.file << line << '\n';
    s.file.flush();
  }
  if (s.capturing) {
    s.lines.push_back(std::move(line));
  }
}

void Log::setFile(const std::filesystem::path& file) {
  LogSink& s = sink();
  s.file.close();
  if (!file.empty()) {
    s.file.open(file, std::ios::app);
  }
}

void Log::setQuiet(bool quiet) { sink().quiet = quiet; }

void Log::startCapture() {
  sink().capturing = true;
  sink().lines.clear();
}

std::vector<std::string> Log::stopCapture() {
  sink().capturing = false;
  return std::move(sink().lines);
}

const std::vector<std::string>& Log::captured() { return sink().lines; }

}  // namespace engine
