#pragma once
// RadarSystem: the square radar the ship mission draws over the game view: a background, a blip
// for every object with one of its tags within range (kept inside the disc), a compass and a
// sweep. Geometry is in GUI pixels (origin top-left, y down), authored for a 960 x 640 screen and
// rescaled once before the first frame. The level flow switches it off while the game is paused
// or over; switched off, it neither lays out nor draws. It is not drawn while a panel of the
// gameplay controller or an advert card is up.

#include <array>
#include <string>
#include <vector>

#include "platform/core/AssetRef.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace convoy {

enum class AlignmentOfRadar : int32_t { None = 0, LeftTop = 1, RightTop = 2, LeftBot = 3, RightBot = 4, MiddleTop = 5, MiddleBot = 6 };

}  // namespace convoy

template <>
struct engine::EnumNames<convoy::AlignmentOfRadar> {
  static constexpr std::array<std::string_view, 7> names{"None", "LeftTop", "RightTop", "LeftBot",
                                                         "RightBot", "MiddleTop", "MiddleBot"};
};

namespace convoy {

class RadarSystem : public engine::Component {
  CONVOY_COMPONENT(RadarSystem)
  static void describe(engine::TypeBuilder<RadarSystem>& t);

  engine::Vector2 inposition;           ///< Top-left corner of the radar square; laid out every frame.
  float Size = 400.0f;                  ///< Side of the square and diameter of the disc (pixels).
  float Distance = 100.0f;              ///< Range: targets within Distance x Scale world units.
  std::vector<engine::AssetRef> Navtexture;  ///< Blip picture of each EnemyTag entry.
  std::vector<std::string> EnemyTag;    ///< Tags of the objects shown.
  engine::AssetRef NavCompass;          ///< Compass overlay at the centre (none: skipped).
  engine::AssetRef radarRotate;         ///< Sweep overlay over the square (none: skipped).
  engine::AssetRef NavBG;               ///< Background of the square (none: skipped).
  engine::Vector2 PositionOffset;       ///< From the anchor, in design pixels until rescaled.
  AlignmentOfRadar PositionAlignment = AlignmentOfRadar::None;
  float Scale = 1.0f;                   ///< World units per radar pixel; 0 or less becomes 1.
  float ScaleIndicator = 1.0f;          ///< Size factor of the blips.
  bool MapRotation = false;             ///< Heading-up map with a spinning sweep.
  engine::Ref<engine::GameObject> Player;  ///< Centre of the radar; empty: the radar's own object.
  bool Show = true;                     ///< When false nothing is drawn.
  engine::Color ColorMult{1, 1, 1, 1};  ///< Tint of everything drawn.

  /// The sweep angle in degrees, shared by every radar.
  static int32_t rotationAngle;

  static constexpr float kDesignWidth = 960.0f;
  static constexpr float kDesignHeight = 640.0f;

  /// Blip position on screen of a world position; (0, 0) while Player is empty.
  engine::Vector2 ConvertToNavPosition(const engine::Vector3& world) const;
  /// Draws the blips of one tag's objects.
  void DrawNav(const std::vector<engine::GameObject*>& objects, const engine::AssetRef& texture);

  /// The start-up rescaling to a screen of width x height pixels.
  void rescaleTo(float width, float height);
  /// The anchor of the square for an alignment; false for a value outside the list.
  static bool anchorFor(AlignmentOfRadar alignment, float width, float height, float size, engine::Vector2& anchor);
  /// Centre of the radar on screen.
  engine::Vector2 centre() const { return {inposition.x + Size * 0.5f, inposition.y + Size * 0.5f}; }
  /// A blip of `textureWidth` pixels at `blip` lies inside the disc.
  bool insideDisc(engine::Vector2 blip, float textureWidth) const;

  void start() override;
  void update() override;
  void onGui() override;

 private:
  void layout();
  std::vector<engine::GameObject*> found_;
};

}  // namespace convoy
