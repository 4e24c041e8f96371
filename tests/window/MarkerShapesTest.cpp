// Markers that the game tells apart by colour are told apart by shape too, for players who do not
// see the colours: the ship radar's blips and the marks on the transport map.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

/// A picture's shape: which of n x n cells over it are mostly opaque.
std::vector<bool> mask(const std::string& asset, int n = 18) {
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load((CONVOY_SOURCE_DIR "/assets/" + asset).c_str(), &w, &h, &channels, 4), stbi_image_free);
  EXPECT_TRUE(pixels) << asset;
  std::vector<bool> cells(static_cast<std::size_t>(n * n), false);
  if (!pixels) return cells;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      int px = (2 * x + 1) * w / (2 * n), py = (2 * y + 1) * h / (2 * n);
      cells[static_cast<std::size_t>(y * n + x)] = pixels.get()[(py * w + px) * 4 + 3] > 128;
    }
  }
  return cells;
}

/// The share of the two shapes' cells that both cover (1: the same shape).
float overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
}

TEST(MarkerShapes, TheRadarsBlipsDifferInShapeNotOnlyInColour) {
  const std::vector<std::string> blips = {"ui/radar/blip_target.png", "ui/radar/blip_boat.png",
                                          "ui/radar/blip_landmark.png"};
  for (std::size_t i = 0; i < blips.size(); ++i) {
    for (std::size_t j = i + 1; j < blips.size(); ++j) {
      EXPECT_LT(overlap(mask(blips[i]), mask(blips[j])), 0.7f) << blips[i] << " and " << blips[j] << " look alike";
    }
  }
}

const nlohmann::json* child(const nlohmann::json& list, const std::string& name) {
  for (const auto& o : list) {
    if (o.value("name", "") == name) return &o;
  }
  return nullptr;
}

/// What a mark looks like apart from its colour: its turn, its rounding, its size and the
/// same of its pieces.
std::string shapeOf(const nlohmann::json& mark) {
  std::string shape;
  if (mark.contains("rotation")) shape += "turned " + mark["rotation"].dump() + " ";
  for (const auto& c : mark["components"]) {
    if (c["type"] == "UiRect") shape += "size " + c["sizeDelta"].dump() + " ";
    if (c["type"] == "Image") shape += c.contains("cornerRadius") ? "round " : "sharp ";
  }
  if (mark.contains("children")) {
    for (const auto& piece : mark["children"]) shape += "[" + shapeOf(piece) + "]";
  }
  return shape;
}

TEST(MarkerShapes, EveryMarkOnTheTransportMapHasAShapeOfItsOwn) {
  std::ifstream in(CONVOY_SOURCE_DIR "/assets/scenes/Level1.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  const nlohmann::json* plan = child(scene["objects"], "HUD");
  for (const char* step : {"MapTransport", "Plan"}) plan = plan ? child((*plan)["children"], step) : nullptr;
  ASSERT_NE(plan, nullptr) << "the map moved: update this test";
  std::map<std::string, std::string> byShape;
  for (const char* name : {"Base", "Jail", "Helipad", "Camp", "Depot", "TargetMarker", "PlayerMarker"}) {
    const nlohmann::json* mark = child((*plan)["children"], name);
    ASSERT_NE(mark, nullptr) << name;
    std::string shape = shapeOf(*mark);
    EXPECT_FALSE(byShape.contains(shape)) << name << " has the shape of " << byShape[shape] << ": " << shape;
    byShape[shape] = name;
  }
}

}  // namespace
