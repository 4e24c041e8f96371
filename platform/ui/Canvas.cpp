/*
 * Supplies the interface layout with two things: the components each element carries, looked up
 * once and cached, and the factor from design pixels to screen pixels. The cache lives until the
 * engine's component change counter moves, then is rebuilt element by element on demand.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace engine {
namespace {

template <class T>
T* enabledComponent(const GameObject& o) {
  T* c = o.getComponent<T>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

}  // namespace

const Canvas::Parts& Canvas::partsOf(const GameObject& object) {
  uint64_t stamp = engine().componentChanges();
  if (stamp != partsStamp_) {
    parts_.clear();
    partsStamp_ = stamp;
  }
  // A single lookup both finds a cached entry and reserves a new one; an element with no parts is
  // cached too.
  auto [it, added] = parts_.try_emplace(&object);
  Parts& p = it->second;
  if (!added) return p;
  p.rect = object.getComponent<UiRect>();
  p.image = enabledComponent<Image>(object);
  p.text = enabledComponent<Text>(object);
  p.button = enabledComponent<Button>(object);
  p.slider = enabledComponent<Slider>(object);
  // The first enabled handler in component order wins. Both pointers refer to that same object,
  // seen as a handler and as a component.
  for (const auto& c : object.components()) {
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) {
      p.handler = h;
      p.handlerComponent = c.get();
      break;
    }
  }
  return p;
}

float Canvas::scaleFor(Vector2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // Interpolating the logarithms keeps a 2x wider screen and a 2x taller one symmetric.
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float byWidth = std::log2(screen.x / referenceResolution.x);
  float byHeight = std::log2(screen.y / referenceResolution.y);
  // A 1920 x 640 screen on the 960 x 640 design has logarithms 1 and 0; a match of 0.5 gives
  // 2^0.5, about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

}  // namespace engine
