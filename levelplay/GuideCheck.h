#pragma once
// GuideCheck: whether everything that shows a transport level's player the way agrees, as a
// playtest checks it at each stage's start (`expect guide`): the 3D guide arrows over the driven
// vehicle (the yellow guide, level 8's green checkpoint arrow), the minimap's target marker and the
// way drawn to it, and the arrow at the screen's edge all show the one target the mission asks for
// now, and point the same way.

#include <string>

namespace engine {
class Engine;
}

namespace convoy {

class GuideCheck {
 public:
  /// How far a 3D arrow may point off its target, seen from above (degrees).
  static constexpr float kArrowSlack = 6.0f;
  /// How far the minimap's marker and the end of its way may lie from the target (m).
  static constexpr float kMapSlack = 2.0f;

  /// What disagrees, said as a player would see it; empty when all agree.
  static std::string disagreement(engine::Engine& engine);
};

}  // namespace convoy
