#pragma once
// Plays a video over the whole window, on black, keeping its proportions, at its own pace, with
// its sound track when there is a sound device. It runs a small loop of its own inside play(),
// which returns when the video has ended or was cancelled (the sound stops with it).

#include <filesystem>
#include <functional>

#include "platform/core/Device.h"

namespace engine {

class GlWindow;
class MixerAudio;
class UiRenderer;

class VideoPlayer {
 public:
  /// What happened in the window since the last look.
  enum class WindowEvent { None, Cancel, Quit };

  /// `audio` may be null: the video then plays without sound.
  VideoPlayer(GlWindow& window, UiRenderer& ui, MixerAudio* audio) : window_(window), ui_(ui), audio_(audio) {}
  /// Plays `file`. `poll` is asked between pictures whether a click, touch or key cancelled it or
  /// the window was closed (then `quit` is set); while `inFront` says the window is in the
  /// background the pictures wait (the window holds the sound meanwhile), so that both go on
  /// together when the player is back.
  VideoResult play(const std::filesystem::path& file, const std::function<WindowEvent()>& poll,
                   const std::function<bool()>& inFront, bool& quit);

 private:
  GlWindow& window_;
  UiRenderer& ui_;
  MixerAudio* audio_;
};

}  // namespace engine
