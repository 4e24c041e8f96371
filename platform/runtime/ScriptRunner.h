#pragma once
// Runs a playtest script against the running game, between frames. docs/SCRIPTS.md describes the
// language. The runtime asks `beforeFrame` what to do before each frame: run another frame, or
// stop with an exit code.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class ScriptRunner {
 public:
  enum class Status { RunFrame, Passed, Failed, Error };

  /// Extra commands that later layers add (adverts, screenshots): return true if handled. The
  /// words are the command split into tokens; set `error` for a script error, `failure` for a
  /// failed expectation, `reply` for what an interactive client sees after "ok".
  struct CommandContext {
    std::vector<std::string> words;
    std::string error;
    std::string failure;
    std::string reply;
  };
  using Extension = std::function<bool(CommandContext&)>;

  /// `interactive`: read one command at a time and answer each on `out` with "ok" or "fail".
  ScriptRunner(Engine& engine, std::istream& in, std::string sourceName, bool interactive, std::ostream& out);
  ~ScriptRunner();

  void addExtension(Extension extension);
  /// Runs commands until one needs frames to pass or the script ends.
  Status beforeFrame();
  /// Lets go of keys pressed for one frame.
  void afterFrame();
  /// Message of the failure or error that ended the run.
  const std::string& message() const { return message_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string message_;
};

}  // namespace engine
