#pragma once
// Routes the mouse and touches to the user interface. A press goes to the topmost element under
// the pointer that catches it; the first button, slider or pointer handler on that element or
// its parents takes the pointer until it is released. Anything else (a panel) swallows the press.
// Buttons get pointerDown and, on release, pointerUp with whether the pointer is still over them
// (a click); sliders follow the pointer along their track; handlers get every move. A panel
// with a PressGuard that has only just come up swallows presses.

#include <functional>
#include <map>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace engine {

class Button;
class Component;
class Engine;
class PointerHandler;
class Slider;
class UiLayout;

class UiPointer {
 public:
  explicit UiPointer(Engine& engine) : engine_(engine) {}

  /// Screen size in pixels, for the layout.
  void setScreenSize(Vector2 size) { screen_ = size; }
  Vector2 screenSize() const { return screen_; }

  void down(int pointerId, Vector2 screen);
  void move(int pointerId, Vector2 screen);
  void up(int pointerId, Vector2 screen);
  /// Lets go of everything without clicks (the window lost focus, say).
  void cancelAll();
  bool holding(int pointerId) const { return captures_.count(pointerId) != 0; }

  /// Told every pointer step as a line ("pointer down 480 320 0") while a run is recorded.
  std::function<void(const std::string&)> recorder;

 private:
  void note(const char* phase, int pointerId, Vector2 screen) const;
  struct Capture {
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<Component> handler;  // also a PointerHandler
  };
  void dragSlider(const UiLayout& layout, Slider& slider, Vector2 screen);
  void sendToHandler(const UiLayout& layout, Component& handler, int pointerId, Vector2 screen, int phase);

  Engine& engine_;
  Vector2 screen_{960, 640};
  std::map<int, Capture> captures_;
};

}  // namespace engine
