/*
 * Turns pointer steps into calls on buttons, sliders and handlers. `down` finds the receiver and
 * stores it in `captures_` under the pointer's id; `move` and `up` then serve that capture
 * wherever the pointer has gone, and do nothing but record the step when there is none. The layout
 * is computed afresh for each use, because callbacks and animation may have moved or removed
 * elements since the last step.
 */
#include "platform/ui/UiPointer.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PressGuard.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace engine {
namespace {
enum Phase { kDown, kDrag, kUp };
}

// Nine significant digits are enough to read a float back exactly, so a recorded line keeps the
// precise position.
void UiPointer::note(const char* phase, int pointerId, Vector2 screen) const {
  if (!recorder) return;
  char line[96];
  std::snprintf(line, sizeof line, "pointer %s %.9g %.9g %d", phase, screen.x, screen.y, pointerId);
  recorder(line);
}

void UiPointer::down(int pointerId, Vector2 screen) {
  // A second press with the same id first releases the old capture; overwriting it would leave a
  // button pressed for good. The recorder gets that "up" before this "down".
  if (captures_.count(pointerId)) up(pointerId, screen);
  note("down", pointerId, screen);
  UiLayout layout = UiLayout::compute(engine_, screen_);
  int index = layout.hit(screen);
  // A panel that has only just come up swallows the press: it was aimed at what was there before.
  if (index >= 0 && PressGuard::guards(*layout.nodes()[index].object)) return;
  for (int i = index; i >= 0; i = layout.nodes()[i].parent) {
    const UiNode& n = layout.nodes()[i];
    if (n.button) {
      // A locked button keeps the press to itself; one held by another finger ignores this one.
      if (!n.button->interactable || n.button->pressed()) return;
      // Captured before `pointerDown` runs, so `holding` is already true for whatever the button
      // calls.
      Capture c;
      c.button = n.button;
      captures_[pointerId] = c;
      n.button->pointerDown();
      return;
    }
    if (n.slider) {
      if (!n.slider->interactable) return;
      Capture c;
      c.slider = n.slider;
      captures_[pointerId] = c;
      dragSlider(layout, *n.slider, screen);
      return;
    }
    if (n.handler) {
      Capture c;
      c.handler = n.handlerComponent;
      captures_[pointerId] = c;
      sendToHandler(layout, *n.handlerComponent, pointerId, screen, kDown);
      return;
    }
  }
}

void UiPointer::move(int pointerId, Vector2 screen) {
  note("move", pointerId, screen);
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  // A held button needs nothing until release, which spares computing a layout on every move.
  if (!it->second.slider && !it->second.handler) return;
  UiLayout layout = UiLayout::compute(engine_, screen_);
  if (Slider* s = it->second.slider.get()) dragSlider(layout, *s, screen);
  if (Component* h = it->second.handler.get()) sendToHandler(layout, *h, pointerId, screen, kDrag);
}

void UiPointer::up(int pointerId, Vector2 screen) {
  note("up", pointerId, screen);
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  // Copied and erased before any callback, so code run by the release finds the pointer free and
  // cannot release the same capture again.
  Capture c = it->second;
  captures_.erase(it);
  UiLayout layout = UiLayout::compute(engine_, screen_);
  if (Button* b = c.button.get()) {
    // Still over the same button (or one of its children) counts as a click.
    bool inside = false;
    for (int i = layout.hit(screen); i >= 0 && !inside; i = layout.nodes()[i].parent) {
      inside = layout.nodes()[i].button == b;
      // The nearest button decides: a release over another button nested inside `b` is no click on
      // `b`.
      if (layout.nodes()[i].button) break;
    }
    b->pointerUp(inside);
  }
  if (Component* h = c.handler.get()) sendToHandler(layout, *h, pointerId, screen, kUp);
}

void UiPointer::cancelAll() {
  std::map<int, Capture> captures;
  // Emptied first, so callbacks that touch `captures_` do not disturb this loop.
  captures.swap(captures_);
  for (auto& [id, c] : captures) {
    if (Button* b = c.button.get()) b->pointerUp(false);
    if (Component* h = c.handler.get()) {
      UiLayout layout = UiLayout::compute(engine_, screen_);
      // A point far off the screen, so the handler sees the release well outside its element.
      sendToHandler(layout, *h, id, {-1e6f, -1e6f}, kUp);
    }
  }
}

void UiPointer::dragSlider(const UiLayout& layout, Slider& slider, Vector2 screen) {
  int i = layout.find(&slider.gameObject());
  if (i < 0 || !slider.interactable) return;
  const UiNode& n = layout.nodes()[i];
  if (n.rect.width <= 0) return;
  Vector2 local = n.toLocal(screen);
  // With a rectangle from x 100 and width 200, a local x of 150 gives 0.25. Past the ends the
  // share leaves 0 to 1, and `setValue` clamps the result.
  slider.setNormalizedValue((local.x - n.rect.x) / n.rect.width);
}

void UiPointer::sendToHandler(const UiLayout& layout, Component& handler, int pointerId, Vector2 screen,
                              int phase) {
  auto* h = dynamic_cast<PointerHandler*>(&handler);
  if (!h) return;
  PointerEvent e;
  e.pointerId = pointerId;
  e.screenPosition = screen;
  int i = layout.find(&handler.gameObject());
  // An element no longer laid out still gets its event, with the frame fields at their defaults,
  // so that a release is not lost.
  if (i >= 0) {
    const UiNode& n = layout.nodes()[i];
    e.rect = n.rect;
    e.position = n.toLocal(screen);
    e.fromPivot = e.position - n.pivot;
  }
  engine_.guard(handler, "pointer", [&] {
    if (phase == kDown) h->onPointerDown(e);
    else if (phase == kDrag) h->onDrag(e);
    else h->onPointerUp(e);
  });
}

}  // namespace engine
