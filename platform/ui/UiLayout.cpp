/*
 * Flattens the canvases' object trees into one list of nodes, each with a rectangle in its own
 * frame and a transform to screen pixels. `compute` lays down a root for each outermost active
 * canvas and `addChildren` recurses from it, parents before children. `hit` depends on this
 * drawing order, `covered` on the parent indices. Nodes hold plain pointers into the scene, so a
 * layout is for immediate use and goes stale when objects change.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

void attachComponents(UiNode& n, Canvas& canvas) {
  const Canvas::Parts& p = canvas.partsOf(*n.object);
  n.image = p.image;
  n.text = p.text;
  n.button = p.button;
  n.slider = p.slider;
  n.handler = p.handler;
  n.handlerComponent = p.handlerComponent;
}

// A canvas below another is laid out as a child of the outer one; as a root too, its elements
// would appear twice.
bool insideAnotherCanvas(const Canvas& canvas) {
  for (GameObject* p = canvas.gameObject().parent(); p; p = p->parent()) {
    if (p->getComponent<Canvas>()) return true;
  }
  return false;
}

}  // namespace

bool UiNode::catchesPointer() const {
  return (image && image->raycastTarget) || button || slider || handler;
}

UiLayout UiLayout::compute(Engine& engine, Vector2 screen) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine.liveComponentsInSceneOrder<Canvas>()) {
    if (c->isActiveAndEnabled() && !insideAnotherCanvas(*c)) canvases.push_back(c);
  }
  // Stable, so canvases with equal `sortOrder` keep their scene order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  UiLayout layout;
  for (Canvas* canvas : canvases) {
    UiNode root;
    root.object = &canvas->gameObject();
    root.canvasScale = canvas->scaleFor(screen);
    root.rect = {0, 0, screen.x / root.canvasScale, screen.y / root.canvasScale};
    root.toScreen = Affine2::scaling({root.canvasScale, root.canvasScale});
    root.pivot = root.rect.center();
    attachComponents(root, *canvas);
    layout.nodes_.push_back(root);
    layout.addChildren(*canvas, *root.object, static_cast<int>(layout.nodes_.size() - 1));
  }
  return layout;
}

void UiLayout::addChildren(Canvas& canvas, GameObject& object, int parentIndex) {
  for (const auto& child : object.children()) {
    if (!child->activeInHierarchy()) continue;
    // Fetched anew for each child: the push_back and the recursion below can reallocate `nodes_`
    // and leave an older reference dangling.
    const UiNode& parent = nodes_[parentIndex];
    UiNode n;
    n.object = child.get();
    n.parent = parentIndex;
    n.canvasScale = parent.canvasScale;
    const UiRect* r = canvas.partsOf(*child).rect;
    n.rect = r ? r->placeIn(parent.rect) : parent.rect;
    n.pivot = r ? r->pivotIn(parent.rect) : parent.rect.center();
    const Transform& t = child->transform();
    Vector3 angles = t.localEulerAngles();
    // A control tilted about x or y (a pressed pedal) is seen flat on: it looks shorter or narrower.
    Vector2 s{t.localScale().x * std::cos(angles.y * kDegToRad), t.localScale().y * std::cos(angles.x * kDegToRad)};
    float turn = angles.z;
    n.toScreen = parent.toScreen;
    if (s != Vector2{1, 1} || turn != 0.0f) {
      // Read from the right: the pivot moves to the origin, scale and turn act there, and the
      // pivot moves back. With pivot (50, 20) and scale 0.5, the point (70, 20) goes to (20, 0),
      // (10, 0) and then (60, 20).
      n.toScreen = n.toScreen * Affine2::translation(n.pivot) * Affine2::rotation(turn) * Affine2::scaling(s) *
                   Affine2::translation(-n.pivot);
    }
    attachComponents(n, canvas);
    nodes_.push_back(n);
    addChildren(canvas, *child, static_cast<int>(nodes_.size() - 1));
  }
}

// Searches backwards, since later nodes are drawn over earlier ones.
int UiLayout::hit(Vector2 screen) const {
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    const UiNode& n = nodes_[i];
    if (n.catchesPointer() && n.contains(screen)) return i;
  }
  return -1;
}

bool UiLayout::covered(const GameObject& object) const {
  int own = find(&object);
  if (own < 0) return false;
  const UiNode& node = nodes_[static_cast<std::size_t>(own)];
  // Climbs from what a press at the centre hits; meeting `own` on the way means it landed on the
  // object or a descendant.
  for (int i = hit(node.toScreen.apply(node.rect.center())); i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent) {
    if (i == own) return false;
  }
  return true;
}

int UiLayout::find(const GameObject* object) const {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].object == object) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
