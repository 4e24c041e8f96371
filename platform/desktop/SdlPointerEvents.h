#pragma once
// The mouse and the fingers as SDL reports them, into the engine's pointer and input, for every
// backend that takes its events from SDL (the desktop window and the web page): the left button
// is pointer 0, each finger a pointer of its own from 1 up; while a first-person view captures
// the mouse, its buttons are keys and its motion turns the view.

#include <cstdint>
#include <map>

#include "platform/core/Vector2.h"

union SDL_Event;

namespace engine {

class Input;
class UiPointer;

class SdlPointerEvents {
 public:
  /// Takes a mouse, wheel or finger event; false for any other. Mouse positions come in window
  /// units and are multiplied by `mouseScale` into pixels of the drawing area, `drawable`.
  bool handle(const SDL_Event& e, Input& input, UiPointer& pointer, bool captured, Vector2 mouseScale, Vector2 drawable);
  /// Forgets the fingers on the screen (their pointers were cancelled).
  void forgetFingers() { fingers_.clear(); }

 private:
  std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id
};

}  // namespace engine
