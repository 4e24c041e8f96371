#pragma once
// The user interface of the running scenes laid out on a screen: every element of every canvas in
// drawing order (a parent before its children, canvases by sort order), with where it lands in
// screen pixels. The window draws from it and the pointer hits against it; headless runs and
// tests use the same layout.

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Rect.h"

namespace engine {

class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class PointerHandler;
class Slider;
class Text;
class Component;

struct UiNode {
  GameObject* object = nullptr;
  Rect rect;               ///< Design pixels, in the node's own frame.
  Affine2 toScreen;        ///< From the node's frame to screen pixels.
  Vector2 pivot;           ///< The pivot point, in the node's frame.
  float canvasScale = 1;   ///< Screen pixels per design pixel.
  int parent = -1;         ///< Index of the parent node, -1 for a canvas.
  Image* image = nullptr;  ///< The enabled components that draw or take the pointer.
  Text* text = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  PointerHandler* handler = nullptr;
  Component* handlerComponent = nullptr;

  /// Catches the pointer (blocks what lies behind it).
  bool catchesPointer() const;
  /// Screen point to the node's frame.
  Vector2 toLocal(Vector2 screen) const { return toScreen.inverse().apply(screen); }
  bool contains(Vector2 screen) const { return toScreen.invertible() && rect.contains(toLocal(screen)); }
};

class UiLayout {
 public:
  /// Lays out every active canvas of `engine` on a screen of `screen` pixels.
  static UiLayout compute(Engine& engine, Vector2 screen);

  const std::vector<UiNode>& nodes() const { return nodes_; }
  /// The topmost node under a screen point that catches the pointer, or -1.
  int hit(Vector2 screen) const;
  /// The node of `object`, or -1 when it is not laid out.
  int find(const GameObject* object) const;
  /// `object` is laid out and a press at its centre would land on something else than it or its
  /// children (a panel over it). An element outside every canvas is covered by nothing.
  bool covered(const GameObject& object) const;

 private:
  void addChildren(Canvas& canvas, GameObject& object, int parentIndex);
  std::vector<UiNode> nodes_;
};

}  // namespace engine
