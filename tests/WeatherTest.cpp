/*
 * Runs the weather, rain and rotation components inside an engine, frame by frame, and checks what
 * they leave in the scene's RenderSettings and on their objects. The fixture supplies the engine,
 * a preference store and the starting look. Tests that loop create fresh objects, run a frame,
 * compare the shared look and destroy the objects again. The look itself outlives those rounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "EngineTestSupport.h"
#include "TestFolder.h"
#include "app/GameTypes.h"
#include "environment/SnowFalling.h"
#include "environment/WeatherSystem.h"
#include "environment/rotatingyaxis.h"
#include "environment/skyrotatingscript.h"
#include "platform/core/PreferenceStore.h"
#include "platform/render/RenderSettings.h"

using namespace engine;
using namespace convoy;

namespace {

// Member order matters: prefs needs folder when it is built, and engine, which is handed a pointer
// to prefs, is destroyed before it.
struct WeatherFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();
  PreferenceStore prefs{folder / "prefs"};
  Engine engine{enginetest::testConfig()};
  RenderSettings* look = nullptr;

  WeatherFixture() {
    engine.setPrefs(&prefs);
    registerGameTypes(engine.types());
    look = &engine.createObject("Environment").addComponent<RenderSettings>();
    look->sky.name = "SceneSky";
    // These differ slot by slot from the 0.8, 0.4 and 0.2 the single-preset test expects, so a
    // colour left unreplaced shows up.
    look->setTrilightAmbient({0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.3f, 0.3f, 0.3f, 1});
  }

  // Sky, equator and ground get the shade, its half and its quarter: 0.8 gives 0.8, 0.4 and 0.2.
  // Halving a float is exact here, so the tests can compare with EXPECT_EQ.
  static Weather preset(const std::string& sky, float shade) {
    Weather w;
    w.skybox.name = sky;
    w.skyGradient = {shade, shade, shade, 1};
    w.equatorGradient = {shade / 2, shade / 2, shade / 2, 1};
    w.groundGradient = {shade / 4, shade / 4, shade / 4, 1};
    return w;
  }
};

}  // namespace

TEST_F(WeatherFixture, OnePresetIsAlwaysTheOneApplied) {
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    engine.random().seed(seed);
    // Otherwise the name left by the previous seed would pass the check even if nothing was
    // applied.
    look->sky.name = "SceneSky";
    GameObject& o = engine.createObject("Weather");
    o.addComponent<WeatherSystem>().weathers = {preset("Overcast", 0.8f)};
    engine.frame(0.02f);
    EXPECT_EQ(look->sky.name, "Overcast");
    EXPECT_EQ(look->fogColor, look->sky.horizon) << "the distance fades into the preset's horizon";
    EXPECT_EQ(look->ambientMode, AmbientMode::Trilight);
    EXPECT_EQ(look->ambientSkyColor, (Color{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_EQ(look->ambientEquatorColor, (Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_EQ(look->ambientGroundColor, (Color{0.2f, 0.2f, 0.2f, 1}));
    engine.destroy(o);
  }
}

TEST_F(WeatherFixture, EveryPresetComesUpAndEachAppliesItsOwnColours) {
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    engine.random().seed(seed);
    GameObject& o = engine.createObject("Weather");
    o.addComponent<WeatherSystem>().weathers = {preset("A", 0.2f), preset("B", 0.4f), preset("C", 0.6f)};
    engine.frame(0.02f);
    // A name other than A or B is taken for C here; the comparison of the whole set after the loop
    // catches a stranger such as "SceneSky".
    float shade = look->sky.name == "A" ? 0.2f : look->sky.name == "B" ? 0.4f : 0.6f;
    EXPECT_EQ(look->ambientSkyColor, (Color{shade, shade, shade, 1})) << look->sky.name;
    seen.insert(look->sky.name);
    engine.destroy(o);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(WeatherFixture, RainyLevelsTurnGreyAndWetOthersKeepTheirLook) {
  struct Case {
    std::optional<int32_t> level;
    bool rainy;
  };
  const Case cases[] = {{std::nullopt, false}, {1, false}, {2, true}, {3, false}, {7, false},
                        {8, true},             {10, false}, {15, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level ? std::to_string(*c.level) : std::string("no stored level"));
    if (c.level) prefs.setInt("SelectedLevelPrefTransport", *c.level);  // the first case runs before any is stored
    // A rainy round leaves "RainSky" and flat ambient behind, which would fail the dry round after
    // it, as when level 3 follows level 2.
    look->sky.name = "SceneSky";
    look->setTrilightAmbient({0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.3f, 0.3f, 0.3f, 1});
    GameObject& sun = engine.createObject("Sun");
    GameObject& rain = engine.createObject("RainCamera");
    // Sun on and rain camera off is the dry state, so a rainy level has to flip both.
    rain.setActive(false);
    GameObject& o = engine.createObject("Rain");
    auto& snow = o.addComponent<SnowFalling>();
    snow.DirectionalLightDay = &sun;
    snow.rainCamera = &rain;
    snow.rainSkybox.name = "RainSky";
    engine.frame(0.02f);
    EXPECT_EQ(sun.activeSelf(), !c.rainy);
    EXPECT_EQ(rain.activeSelf(), c.rainy);
    EXPECT_EQ(look->sky.name, c.rainy ? "RainSky" : "SceneSky");
    EXPECT_EQ(look->ambientMode, c.rainy ? AmbientMode::Flat : AmbientMode::Trilight);
    if (c.rainy) {
      EXPECT_EQ(look->ambientLight, (Color{0.5f, 0.5f, 0.5f, 1}));
    }
    engine.destroy(o);
    engine.destroy(sun);
    engine.destroy(rain);
    engine.frame(0.02f);
  }
}

// In the dish check, abs() is needed because a quaternion and its negative are the same rotation,
// so the dot product may come out as 1 or -1.
TEST_F(WeatherFixture, RotatorsSkyByGameTimeDecorationsByFrames) {
  GameObject& sky = engine.createObject("SkyDome");
  sky.addComponent<skyrotatingscript>();
  GameObject& dish = engine.createObject("RadarDish");
  dish.addComponent<rotatingyaxis>().x = 10;
  for (int i = 0; i < 20; ++i) engine.frame(0.1f);  // two seconds in twenty frames
  EXPECT_NEAR(sky.transform().localEulerAngles().z, 1.0f, 1e-3f);
  // The last frame set 10 + 19 and left 30 for the next one.
  EXPECT_NEAR(std::abs(dot(dish.transform().rotation(), Quaternion::euler(270, 29, 0))), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(dish.getComponent<rotatingyaxis>()->x, 30.0f);
}
