/*
 * Turns the controller's state into pointer presses, joystick deflections and the Escape key.
 * step() computes one layout and hands it to the bindings, the sticks, the drags and last the menu
 * focus; the first two report whether a live control uses the left stick, which then does not move
 * the focus. What is held is remembered by its place in the binding tables, so that a later step
 * can release it under the same pointer id. last_ keeps the previous step's pad until the end of
 * step(), because new presses are found by comparing with it.
 */
#include "platform/gamepad/GamepadMapper.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TextFormat.h"
#include "platform/gamepad/GamepadBindings.h"
#include "platform/joystick/Joystick.h"
#include "platform/runtime/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointer.h"

namespace engine {
namespace {

constexpr float kStickDeadZone = 0.2f;
constexpr float kStickNavigate = 0.55f;  // the stick past this moves the focus
constexpr float kFirstRepeat = 0.45f;    // a held direction moves again after this...
constexpr float kRepeat = 0.18f;         // ...and then this often
// Ids must not overlap, or one press would release another: binding i uses kFirstPointer + i, the
// focus click 1500 and drag i 1600 + i, which leaves room for 500 bindings.
constexpr int kClickPointer = GamepadMapper::kFirstPointer + 500;
constexpr int kFirstDragPointer = GamepadMapper::kFirstPointer + 600;
constexpr float kDragReach = 120.0f;  // a dragged finger starts again from the middle this far out
constexpr Color kFocusColour{0.98f, 0.78f, 0.28f, 1.0f};

Vector2 centreOf(const UiNode& n) {
  return n.toScreen.apply({n.rect.x + n.rect.width * 0.5f, n.rect.y + n.rect.height * 0.5f});
}

Rect screenBounds(const UiNode& n) {
  Vector2 corners[4] = {n.toScreen.apply({n.rect.x, n.rect.y}), n.toScreen.apply({n.rect.xMax(), n.rect.y}),
                        n.toScreen.apply({n.rect.x, n.rect.yMax()}), n.toScreen.apply({n.rect.xMax(), n.rect.yMax()})};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool handles(const SceneEvent& event, std::string_view control) {
  for (const EventBinding& b : event.bindings) {
    // The length test comes first: it keeps the index of the dot in range and stops the two names
    // from overlapping. "ControlPanel.SpeedUpPressed" needs 12 + 1 + 14 = 27 characters.
    if (control.size() == b.component.size() + 1 + b.operation.size() && control.starts_with(b.component) &&
        control[b.component.size()] == '.' && control.ends_with(b.operation)) {
      return true;
    }
  }
  return false;
}

/// The node is the control a binding names: by its object's name, or by the operation its
/// press or its click calls ("ControlPanel.SpeedUpPressed").
bool isControl(const UiNode& n, std::string_view control) {
  if (n.object->name() == control) return true;
  if (!n.button || control.find('.') == std::string_view::npos) return false;
  return handles(n.button->onPress, control) || handles(n.button->onClick, control);
}

bool isBound(const UiNode& n) {
  for (const PadBinding& b : padBindings()) {
    if (isControl(n, b.control)) return true;
  }
  return false;
}

bool takesStick(const PadInput& input) {
  return input.kind != PadInput::Kind::Button && (input.axis == PadAxis::LeftX || input.axis == PadAxis::LeftY);
}

}  // namespace

// The per-binding vectors are sized here once and indexed by table position, so the binding tables
// must not grow while the mapper lives.
GamepadMapper::GamepadMapper(Engine& engine, UiPointer& pointer)
    : engine_(engine), pointer_(pointer), held_(padBindings().size(), false), heldAt_(padBindings().size()),
      stickHeld_(padStickBindings().size()), drags_(padDragBindings().size()) {}

// Climbs from the node hit at the point through its parents, so a hit on a label inside a button
// still counts as the button. No hit gives false.
bool GamepadMapper::uncovered(const UiLayout& layout, int node, Vector2 centre) const {
  for (int i = layout.hit(centre); i >= 0; i = layout.nodes()[static_cast<std::size_t>(i)].parent) {
    if (i == node) return true;
  }
  return false;
}

GamepadMapper::Live GamepadMapper::liveControl(const UiLayout& layout, std::string_view control) const {
  const auto& nodes = layout.nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& n = nodes[i];
    if (!isControl(n, control)) continue;
    if (n.button && !n.button->interactable) continue;
    Vector2 c = centreOf(n);
    if (uncovered(layout, static_cast<int>(i), c)) return {static_cast<int>(i), c};
  }
  return {};
}

void GamepadMapper::step(float seconds) {
  // The buttons as the player bound them.
  const GamepadState pad = engine_.input().boundGamepad();
  if (!pad.connected || engine_.input().gamepadListened()) {
    // last_ is updated on this path too, so a button held through the pause is not taken for a new
    // press afterwards.
    releaseAll();
    last_ = pad;
    return;
  }
  UiLayout layout = UiLayout::compute(engine_, pointer_.screenSize());
  bool steeringTaken = false;
  workBindings(layout, pad, steeringTaken);
  workSticks(layout, pad, steeringTaken);
  workDrags(layout, pad, seconds);
  navigate(layout, pad, !steeringTaken, seconds);

  bool back = pad.button(PadButton::B);
  if (back && !backHeld_) engine_.input().pressKey(Key::Escape);
  if (!back && backHeld_) engine_.input().releaseKey(Key::Escape);
  backHeld_ = back;
  last_ = pad;
}

void GamepadMapper::workBindings(const UiLayout& layout, const GamepadState& pad, bool& steeringTaken) {
  auto bindings = padBindings();
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const PadBinding& b = bindings[i];
    int id = kFirstPointer + static_cast<int>(i);
    bool want = b.input.active(pad);
    Live live = liveControl(layout, b.control);
    // A live control claims the stick even while it is centred, so the focus does not jump when
    // the player starts to steer.
    if (live.node >= 0 && takesStick(b.input)) steeringTaken = true;
    if (b.action == PadAction::Tap) {
      // A tap needs the input to start while the control is live; an input already held when the
      // control appears does nothing. A held action, below, takes hold in that case.
      if (want && !b.input.active(last_) && live.node >= 0) {
        pointer_.down(id, live.centre);
        pointer_.up(id, live.centre);
      }
      continue;
    }
    // A held control lets go when the input does, and also when a panel comes over it.
    if (held_[i] && (!want || live.node < 0)) {
      pointer_.up(id, heldAt_[i]);
      held_[i] = false;
    }
    if (want && !held_[i] && live.node >= 0) {
      pointer_.down(id, live.centre);
      // If the press did not take hold, held_ stays false and the next step presses again while
      // the input lasts.
      held_[i] = pointer_.holding(id);
      heldAt_[i] = live.centre;
    }
  }
}

void GamepadMapper::workSticks(const UiLayout& layout, const GamepadState& pad, bool& steeringTaken) {
  auto sticks = padStickBindings();
  for (std::size_t i = 0; i < sticks.size(); ++i) {
    const PadStickBinding& b = sticks[i];
    Joystick* stick = liveJoystick(layout, b.control);
    if (stick && (b.x == PadAxis::LeftX || b.y == PadAxis::LeftY)) steeringTaken = true;
    GameObject* was = stickHeld_[i].get();
    float x = pad.axis(b.x), y = -pad.axis(b.y);  // the on-screen stick counts y upwards
    // The dead zone is round: 0.15 on both axes gives 0.21 and counts as deflected, though neither
    // axis alone passes 0.2.
    bool deflected = std::hypot(x, y) > kStickDeadZone;
    if (was && (!deflected || !stick || &stick->gameObject() != was)) {
      if (Joystick* j = was->getComponent<Joystick>()) j->pointerUp();
      stickHeld_[i] = nullptr;
    }
    if (deflected && stick) {
      // Half a push with a MovementRange of 100 gives holdAt 50 pixels, which the joystick
      // publishes as 0.5.
      stick->holdAt(x * stick->MovementRange, y * stick->MovementRange);
      stickHeld_[i] = &stick->gameObject();
    }
  }
}

void GamepadMapper::workDrags(const UiLayout& layout, const GamepadState& pad, float seconds) {
  auto drags = padDragBindings();
  for (std::size_t i = 0; i < drags.size(); ++i) {
    const PadDragBinding& b = drags[i];
    Drag& d = drags_[i];
    int id = kFirstDragPointer + static_cast<int>(i);
    Live live = liveControl(layout, b.control);
    float x = pad.axis(b.x), y = pad.axis(b.y);
    bool deflected = std::hypot(x, y) > kStickDeadZone;
    if (d.held && (!deflected || live.node < 0)) {
      pointer_.up(id, d.at);
      d.held = false;
    }
    if (!deflected || live.node < 0) continue;
    float scale = layout.nodes()[static_cast<std::size_t>(live.node)].canvasScale;
    if (!d.held) {
      pointer_.down(id, live.centre);
      d = {pointer_.holding(id), live.centre, live.centre};
      if (!d.held) continue;
    }
    // Scaled by time and canvas, so the speed does not depend on the frame rate: half a push at
    // speed 400, scale 2 and 0.016 s moves 6.4 pixels.
    d.at = {d.at.x + x * b.speed * scale * seconds, d.at.y + y * b.speed * scale * seconds};
    pointer_.move(id, d.at);
    // Lifting and pressing again at the starting point keeps the finger near the control however
    // long the stick is pushed; at scale 2 this happens past 240 pixels.
    if (std::hypot(d.at.x - d.centre.x, d.at.y - d.centre.y) > kDragReach * scale) {
      pointer_.up(id, d.at);
      pointer_.down(id, d.centre);
      d.at = d.centre;
    }
  }
}

Joystick* GamepadMapper::liveJoystick(const UiLayout& layout, std::string_view control) const {
  for (Joystick* j : engine_.findObjectsOfType<Joystick>()) {
    if (!j->isActiveAndEnabled()) continue;
    if (!control.empty() && j->gameObject().name() != control) continue;
    // A stick need not catch the pointer itself; only something other than it over it covers it.
    int node = layout.find(&j->gameObject());
    if (node >= 0) {
      Vector2 c = centreOf(layout.nodes()[static_cast<std::size_t>(node)]);
      int hit = layout.hit(c);
      // With the base as the stick's parent, a hit on the base fails uncovered(), but the walk up
      // from the stick then meets it and clears `under`. A panel elsewhere in the tree is not met,
      // so the joystick is passed over.
      bool under = hit >= 0 && !uncovered(layout, node, c);
      // ...and not the stick's own base, which it sits on.
      for (int up = node; under && up >= 0; up = layout.nodes()[static_cast<std::size_t>(up)].parent) {
        if (up == hit) under = false;
      }
      if (under) continue;
    }
    return j;
  }
  return nullptr;
}

// Returns a direction only in the steps where the focus should move: at once on a new direction,
// after 0.45 s when it stays held, then about every 0.18 s. Down is positive y.
std::optional<Vector2> GamepadMapper::direction(const GamepadState& pad, bool stickFree, float seconds) {
  Vector2 d{0, 0};
  if (pad.button(PadButton::DpadUp)) d.y -= 1;
  if (pad.button(PadButton::DpadDown)) d.y += 1;
  if (pad.button(PadButton::DpadLeft)) d.x -= 1;
  if (pad.button(PadButton::DpadRight)) d.x += 1;
  if (d.x == 0 && d.y == 0 && stickFree) {
    float x = pad.axis(PadAxis::LeftX), y = pad.axis(PadAxis::LeftY);
    if (std::abs(x) > kStickNavigate || std::abs(y) > kStickNavigate) {
      // The larger axis wins and a tie goes sideways, so the stick gives no diagonals: (-0.7, 0.6)
      // means left.
      if (std::abs(x) >= std::abs(y)) d.x = x > 0 ? 1.0f : -1.0f;
      else d.y = y > 0 ? 1.0f : -1.0f;
    }
  }
  if (d.x == 0 && d.y == 0) {
    lastDirection_.reset();
    return std::nullopt;
  }
  if (!lastDirection_ || lastDirection_->x != d.x || lastDirection_->y != d.y) {
    lastDirection_ = d;
    repeatIn_ = kFirstRepeat;
    return d;
  }
  repeatIn_ -= seconds;
  if (repeatIn_ > 0) return std::nullopt;
  // Time past the due moment is dropped, so a long step gives one move rather than a burst.
  repeatIn_ = kRepeat;
  return d;
}

void GamepadMapper::navigate(const UiLayout& layout, const GamepadState& pad, bool stickFree, float seconds) {
  struct Candidate {
    int node;
    Vector2 centre;
  };
  std::vector<Candidate> candidates;
  const auto& nodes = layout.nodes();
  int focusIndex = -1;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& n = nodes[i];
    if (!n.button || !n.button->interactable || isBound(n)) continue;
    Vector2 c = centreOf(n);
    if (!uncovered(layout, static_cast<int>(i), c)) continue;
    if (n.object == focus_.get()) focusIndex = static_cast<int>(candidates.size());
    candidates.push_back({static_cast<int>(i), c});
  }
  // Asked before the early return below, so the repeat timer and lastDirection_ keep up even while
  // there is nothing to focus.
  std::optional<Vector2> dir = direction(pad, stickFree, seconds);
  if (candidates.empty()) {
    // Kept in the history so that the focus can come back to it when buttons appear again; past 16
    // entries the oldest goes.
    if (GameObject* was = focus_.get()) history_.push_back(was);
    if (history_.size() > kHistory) history_.erase(history_.begin());
    focus_ = nullptr;
    return;
  }
  if (focusIndex < 0) {
    // The focused button went (its panel closed): back to the one focused before, if it is
    // there again, else the first one.
    focusIndex = 0;
    for (auto it = history_.rbegin(); it != history_.rend() && focusIndex == 0; ++it) {
      for (std::size_t k = 0; k < candidates.size(); ++k) {
        if (nodes[static_cast<std::size_t>(candidates[k].node)].object == it->get()) {
          focusIndex = static_cast<int>(k);
          break;
        }
      }
    }
  } else if (dir) {
    Vector2 from = candidates[static_cast<std::size_t>(focusIndex)].centre;
    float best = 1e30f;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      Vector2 d{candidates[k].centre.x - from.x, candidates[k].centre.y - from.y};
      float along = d.x * dir->x + d.y * dir->y;
      // Drops the focused button itself and whatever lies behind or level with it; if nothing
      // remains, the focus stays.
      if (along <= 1.0f) continue;
      float across = std::abs(d.x * dir->y - d.y * dir->x);
      // Sideways distance costs double. Pressing right, a button 100 across and 10 down scores 120
      // and beats one 60 across and 40 down, which scores 140.
      float score = along + 2.0f * across;
      if (score < best) {
        best = score;
        focusIndex = static_cast<int>(k);
      }
    }
  }
  const Candidate& f = candidates[static_cast<std::size_t>(focusIndex)];
  GameObject* now = nodes[static_cast<std::size_t>(f.node)].object;
  if (GameObject* was = focus_.get(); was && was != now) {
    history_.push_back(was);
    if (history_.size() > kHistory) history_.erase(history_.begin());
  }
  focus_ = now;
  focusRect_ = screenBounds(nodes[static_cast<std::size_t>(f.node)]);
  // Comes after the move, so A pressed together with a direction clicks the newly focused button.
  if (pad.button(PadButton::A) && !last_.button(PadButton::A)) {
    pointer_.down(kClickPointer, f.centre);
    pointer_.up(kClickPointer, f.centre);
  }
}

// Runs at every step while there is no controller, so a second call must release nothing: what is
// held is cleared once its release is sent.
void GamepadMapper::releaseAll() {
  auto bindings = padBindings();
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    if (held_[i]) pointer_.up(kFirstPointer + static_cast<int>(i), heldAt_[i]);
    held_[i] = false;
  }
  for (auto& stick : stickHeld_) {
    if (GameObject* o = stick.get()) {
      if (Joystick* j = o->getComponent<Joystick>()) j->pointerUp();
    }
    stick = nullptr;
  }
  for (std::size_t i = 0; i < drags_.size(); ++i) {
    if (drags_[i].held) pointer_.up(kFirstDragPointer + static_cast<int>(i), drags_[i].at);
    drags_[i].held = false;
  }
  if (backHeld_) engine_.input().releaseKey(Key::Escape);
  backHeld_ = false;
  focus_ = nullptr;
  history_.clear();
  lastDirection_.reset();
}

void GamepadMapper::drawFocus(Gui& gui) const {
  if (!focus_.get()) return;
  gui.resetState();
  const Rect& r = focusRect_;
  // Six percent of the shorter side, at least 3: a 300 by 100 button gets 6, an 80 by 30 one gets
  // 3. The bars lie outside the button, and the top and bottom ones cover the corners.
  float t = std::max(3.0f, std::min(r.width, r.height) * 0.06f);
  gui.drawRect({r.x - t, r.y - t, r.width + 2 * t, t}, kFocusColour);
  gui.drawRect({r.x - t, r.yMax(), r.width + 2 * t, t}, kFocusColour);
  gui.drawRect({r.x - t, r.y, t, r.height}, kFocusColour);
  gui.drawRect({r.xMax(), r.y, t, r.height}, kFocusColour);
}

void addGamepadScriptCommands(Engine& engine, GamepadMapper& mapper, ScriptRunner& runner) {
  // The lambda holds references, so the engine and the mapper must outlive the runner's use of it.
  // Returning true claims the command even when it is malformed; false declines it.
  runner.addExtension([&engine, &mapper](ScriptRunner::CommandContext& ctx) {
    const auto& w = ctx.words;
    if (w.size() >= 2 && w[0] == "expect" && w[1] == "focus") {
      if (w.size() != 3) {
        ctx.error = "expect focus PATH|none";
        return true;
      }
      GameObject* f = mapper.focused();
      std::string seen = f ? f->path() : "none";
      if (seen != w[2]) ctx.failure = "the focus is on " + seen + ", not " + w[2];
      return true;
    }
    if (w.empty() || w[0] != "gamepad") return false;
    GamepadState& pad = engine.input().gamepad();
    if (w.size() == 2 && (w[1] == "connect" || w[1] == "disconnect")) {
      // Connecting clears as well, so a script starts with nothing pressed.
      pad.clear();
      pad.connected = w[1] == "connect";
    } else if (w.size() == 4 && w[1] == "button" && (w[3] == "down" || w[3] == "up")) {
      auto b = padButtonFromName(w[2]);
      if (!b) ctx.error = "no controller button " + w[2];
      else pad.setButton(*b, w[3] == "down");
    } else if (w.size() == 4 && w[1] == "axis") {
      auto a = padAxisFromName(w[2]);
      auto v = parseFloat(w[3]);
      if (!a || !v || *v < -1 || *v > 1) ctx.error = "gamepad axis NAME VALUE (-1 to 1)";
      else pad.setAxis(*a, *v);
    } else {
      ctx.error = "gamepad connect|disconnect, gamepad button NAME down|up, gamepad axis NAME VALUE";
    }
    return true;
  });
}

}  // namespace engine
