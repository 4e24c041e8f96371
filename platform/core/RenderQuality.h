#pragma once
// How much the window spends on the picture. Low lights per vertex and casts no shadows (what a
// slow software renderer keeps up with at any size); medium lights every pixel, with a highlight
// on what moves, glass and water, and a sun tinted by the sky; high adds the sun's shadows near
// the camera, with soft edges.

#include <optional>
#include <string_view>

namespace engine {

enum class RenderQuality { Low = 0, Medium = 1, High = 2 };

/// "low", "medium" or "high"; none for any other text.
std::optional<RenderQuality> parseRenderQuality(std::string_view text);
std::string_view renderQualityName(RenderQuality quality);

}  // namespace engine
