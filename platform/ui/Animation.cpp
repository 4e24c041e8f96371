/*
 * Finds a clip by name and hands it to the component's single ClipPlayback, which each update
 * moves on by scaled or unscaled time, so starting another clip replaces the one that was playing.
 */
#include "platform/ui/Animation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

bool Animation::play(const std::string& name) {
  for (const AnimationClip& c : clips) {
    if (c.name == name) {
      playback_.start(c, gameObject());
      return true;
    }
  }
  Log::warning("animation: no clip \"" + name + "\" on '" + gameObject().path() + "'");
  return false;
}

void Animation::Stop() { playback_.stop(); }

void Animation::start() {
  if (playAutomatically && !clip.empty()) play(clip);
}

void Animation::update() {
  const Time& t = engine().time();
  playback_.advance(unscaledTime ? t.unscaledDeltaTime() : t.deltaTime(), gameObject());
}

}  // namespace engine
