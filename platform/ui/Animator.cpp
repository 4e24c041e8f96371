/*
 * Gives each parameter its own playback slot, at the parameter's index, with one more slot at the
 * end for the entry clip. Setting a parameter starts a clip in its slot, and update() moves the
 * slots on in order, so where two playing clips set the same property the later slot's value
 * stays.
 */
#include "platform/ui/Animator.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

const AnimationClip* Animator::clipNamed(const std::string& name) const {
  for (const AnimationClip& c : clips) {
    if (c.name == name) return &c;
  }
  Log::warning("animator: no clip \"" + name + "\" on '" + gameObject().path() + "'");
  return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    AnimatorParameter& p = parameters[i];
    if (p.name != name) continue;
    // Setting the value it already has does not restart the clip.
    if (p.value == value) return;
    p.value = value;
    const std::string& clipName = value ? p.whenTrue : p.whenFalse;
    if (clipName.empty()) return;
    // The list may not have been sized by start() yet when a parameter is set.
    if (playing_.size() < parameters.size() + 1) playing_.resize(parameters.size() + 1);
    // The new value is already stored, so a missing clip costs only the animation.
    if (const AnimationClip* c = clipNamed(clipName)) playing_[i].start(*c, gameObject());
    return;
  }
  Log::warning("animator: no parameter \"" + name + "\" on '" + gameObject().path() + "'");
}

bool Animator::GetBool(const std::string& name) const {
  for (const AnimatorParameter& p : parameters) {
    if (p.name == name) return p.value;
  }
  Log::warning("animator: no parameter \"" + name + "\" on '" + gameObject().path() + "'");
  return false;
}

bool Animator::isPlaying() const {
  for (const ClipPlayback& p : playing_) {
    if (p.playing()) return true;
  }
  return false;
}

void Animator::start() {
  playing_.resize(parameters.size() + 1);
  if (entryClip.empty()) return;
  if (const AnimationClip* c = clipNamed(entryClip)) playing_.back().start(*c, gameObject());
}

void Animator::update() {
  const Time& t = engine().time();
  float dt = unscaledTime ? t.unscaledDeltaTime() : t.deltaTime();
  for (ClipPlayback& p : playing_) p.advance(dt, gameObject());
}

}  // namespace engine
