/*
 * Sorts SDL's mouse and touch events between the input's keys and motion and the interface's
 * pointers. The mouse is pointer 0; fingers take numbers from 1, kept in fingers_ from touch to
 * lift. While the view has captured the mouse, its presses and motion go to the input instead of
 * the pointer. The result is true for every event type listed, even when the event is then
 * ignored.
 */
#include "platform/desktop/SdlPointerEvents.h"

#include <SDL_events.h>

#include "platform/core/Input.h"
#include "platform/ui/UiPointer.h"

namespace engine {

bool SdlPointerEvents::handle(const SDL_Event& e, Input& input, UiPointer& pointer, bool captured, Vector2 mouseScale,
                              Vector2 drawable) {
  auto mouseAt = [&](int x, int y) { return Vector2{static_cast<float>(x) * mouseScale.x, static_cast<float>(y) * mouseScale.y}; };
  // SDL gives finger positions as fractions of the window, so 0.5 on a drawable 1280 wide becomes
  // 640.
  auto fingerAt = [&](const SDL_TouchFingerEvent& f) { return Vector2{f.x * drawable.x, f.y * drawable.y}; };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also synthesizes mouse events from touches; without this check one tap could press
      // both pointer 0 and a finger's pointer.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (captured) {
        if (e.button.button == SDL_BUTTON_LEFT) input.pressPhysicalKey(Key::MouseLeft);
        if (e.button.button == SDL_BUTTON_MIDDLE) input.pressPhysicalKey(Key::MouseMiddle);
      } else if (e.button.button == SDL_BUTTON_LEFT) {
        pointer.down(0, mouseAt(e.button.x, e.button.y));
      }
      // The right button clicks nothing of the interface: it is held as a key whether or not the
      // view has the mouse, so that a player who raises the aim before the controls come (the
      // intro's fly-over) is aiming when they do.
      if (e.button.button == SDL_BUTTON_RIGHT) input.pressPhysicalKey(Key::MouseRight);
      if (e.button.button == SDL_BUTTON_X1) input.pressKey(Key::Escape);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT) {
        input.releasePhysicalKey(Key::MouseLeft);
        // Releases don't look at captured, because it may have changed since the press: the key is
        // let go either way, and the pointer only if it was held.
        if (pointer.holding(0)) pointer.up(0, mouseAt(e.button.x, e.button.y));
      }
      if (e.button.button == SDL_BUTTON_RIGHT) input.releasePhysicalKey(Key::MouseRight);
      if (e.button.button == SDL_BUTTON_MIDDLE) input.releasePhysicalKey(Key::MouseMiddle);
      if (e.button.button == SDL_BUTTON_X1) input.releaseKey(Key::Escape);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (captured) {
        input.addMouseMotion(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      } else if (pointer.holding(0)) {
        pointer.move(0, mouseAt(e.motion.x, e.motion.y));
      }
      break;
    case SDL_MOUSEWHEEL:
      input.addWheel(e.wheel.y);
      break;
    case SDL_FINGERDOWN: {
      // The lowest number no finger on the screen holds.
      int id = 1;
      // With 1 and 2 in use, a new finger gets 3; if 1 has lifted, it gets 1 again.
      while (true) {
        bool used = false;
        for (const auto& [finger, pid] : fingers_) used = used || pid == id;
        if (!used) break;
        ++id;
      }
      fingers_[e.tfinger.fingerId] = id;
      pointer.down(id, fingerAt(e.tfinger));
      break;
    }
    case SDL_FINGERMOTION:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) pointer.move(it->second, fingerAt(e.tfinger));
      break;
    case SDL_FINGERUP:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        // The number is read from the entry, so the pointer goes up before the entry is erased and
        // its number freed.
        pointer.up(it->second, fingerAt(e.tfinger));
        fingers_.erase(it);
      }
      break;
    default: return false;
  }
  return true;
}

}  // namespace engine
