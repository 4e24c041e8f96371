/*
 * Plays one video from start to end inside a single blocking call: it opens the decoder, loads the
 * whole sound track, starts it and then shows pictures by the clock. Each decoded picture waits in
 * an inner loop that keeps polling the window, is uploaded into one reused texture and is drawn
 * centred on black. The sound is never consulted for timing; both simply start together and run at
 * their own pace. The texture and the sound voice are released by their destructors, so each
 * return path cleans up.
 */
#include "platform/desktop/VideoPlayer.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/desktop/GlHandle.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/desktop/VideoLibrary.h"

namespace engine {

// Closing the window also returns Cancelled, so the caller must look at `quit` to tell it from a
// click. Without a decoder the result is Failed, while a sound track that cannot be read only
// costs the sound.
VideoResult VideoPlayer::play(const std::filesystem::path& file, const std::function<WindowEvent()>& poll,
                              const std::function<bool()>& inFront, bool& quit) {
  quit = false;
  std::string error;
  const VideoCalls* video = VideoLibrary::calls(error);
  std::unique_ptr<VideoPictures> decoder = video ? video->openPictures(file, error) : nullptr;
  if (!decoder) {
    Log::error("video: " + error);
    return VideoResult::Failed;
  }
  GlTexture picture(gl::genTexture());
  glBindTexture(GL_TEXTURE_2D, picture.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, decoder->width(), decoder->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  std::vector<int16_t> sound;
  if (audio_) {
    if (!video->readSoundTrack(file, audio_->frequency(), audio_->channels(), sound, error)) {
      sound.clear();
      Log::warning("video: " + error + "; playing it without sound");
    }
  }
  // The sound goes when the pictures do, however play() returns.
  struct Voice {
    MixerAudio* audio;
    uint32_t id;
    ~Voice() {
      if (audio && id) audio->stop(id);
    }
  } voice{audio_, audio_ && !sound.empty() ? audio_->playSamples(std::move(sound), 1.0f) : 0};

  using Clock = std::chrono::steady_clock;
  // The clock starts after the sound has been handed over, so the time spent decoding the track
  // does not make the first pictures late.
  Clock::time_point start = Clock::now();
  std::vector<uint8_t> rgba;
  double at = 0.0;
  int shown = 0;
  while (decoder->next(rgba, at)) {
    // Wait for the picture's time, still watching for a click that ends it.
    for (;;) {
      WindowEvent e = poll();
      if (e == WindowEvent::Quit) quit = true;
      if (e != WindowEvent::None) {
        Log::info("video: " + file.filename().string() + " cancelled after " + std::to_string(shown) + " pictures");
        return VideoResult::Cancelled;
      }
      if (!inFront()) {
        // Time away does not count: the video's clock starts that much later.
        Clock::time_point away = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        start += Clock::now() - away;
        continue;
      }
      // Negative while the picture is still early: one due at 2.000 s and looked at after 1.990 s
      // gives -0.010, so the loop sleeps 5 ms and polls again. A late picture is shown at once and
      // none is skipped.
      double late = std::chrono::duration<double>(Clock::now() - start).count() - at;
      if (late >= 0) break;
      std::this_thread::sleep_for(std::chrono::duration<double>(std::min(-late, 0.005)));
    }
    glBindTexture(GL_TEXTURE_2D, picture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, decoder->width(), decoder->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.data());
    Vector2 screen = window_.drawableSize();
    // The smaller ratio fits the whole picture: 1280x720 on a 1920x1200 screen takes min(1.5,
    // 1.667) = 1.5, giving 1920x1080 with 60 pixels of black above and below.
    float scale = std::min(screen.x / static_cast<float>(decoder->width()), screen.y / static_cast<float>(decoder->height()));
    float w = decoder->width() * scale, h = decoder->height() * scale;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ui_.renderPicture(picture.get(), {(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, w, h}, screen);
    window_.swap();
    ++shown;
  }
  Log::info("video: " + file.filename().string() + " played, " + std::to_string(shown) + " pictures" +
            (voice.id ? ", with sound" : ""));
  return VideoResult::Finished;
}

}  // namespace engine
