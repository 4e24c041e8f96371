/*
 * Converts quality levels to names and back; parsing compares against the names the other function
 * returns, so the two cannot disagree, and case matters.
 */
#include "platform/core/RenderQuality.h"

namespace engine {

std::optional<RenderQuality> parseRenderQuality(std::string_view text) {
  for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
    if (text == renderQualityName(q)) return q;
  }
  return std::nullopt;
}

std::string_view renderQualityName(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Low: return "low";
    case RenderQuality::Medium: return "medium";
    case RenderQuality::High: return "high";
  }
  // Reached only by a value outside the three enumerators.
  return "low";
}

}  // namespace engine
