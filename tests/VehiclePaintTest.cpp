/*
 * Checks five paint components that each replace one material of a seven-slot part with the colour
 * picked by the stored TruckSelected number. Each check stores a number, builds a part, lets one
 * frame run and compares material names. The engine and the preference folder are new for each
 * test, but parts built within one test share the stored number. The later tests cover a part with
 * no renderer, a colour list that is too short and a choice that changes after painting.
 */
#include <gtest/gtest.h>

#include <optional>

#include "EngineTestSupport.h"
#include "TestFolder.h"
#include "app/GameTypes.h"
#include "platform/core/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "vehicles/BackColor.h"
#include "vehicles/BackColorchange.h"
#include "vehicles/SideBarColorChange.h"
#include "vehicles/front_BodyColorChange.h"
#include "vehicles/truckcolor.h"

using namespace engine;
using namespace convoy;

namespace {

// The materials differ only in name, which is why comparing names is enough to see which slot was
// painted.
Material named(const std::string& n) { return Material{n, Color{0.5f, 0.5f, 0.5f, 1}, {}, false}; }

struct PaintFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();
  PreferenceStore prefs{folder / "prefs"};
  // Declared last so that it is destroyed first: it is given a pointer to prefs, which has to
  // outlive it.
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    engine = std::make_unique<Engine>(enginetest::testConfig());
    engine->setPrefs(&prefs);
    registerGameTypes(engine->types());
  }

  /// A part with seven slots "m0".."m6" carrying paint component `Paint`; runs its first frame.
  template <class Paint>
  GameObject& paintedPart(bool withRenderer = true, std::size_t colours = 3) {
    GameObject& part = engine->createObject("Part");
    // The part stays inactive until its materials and colours are filled in, so the paint
    // component does not start on empty lists.
    part.setActive(false);
    if (withRenderer) {
      auto& r = part.addComponent<MeshRenderer>();
      for (int i = 0; i < 7; ++i) r.materials.push_back(named("m" + std::to_string(i)));
    }
    auto& paint = part.addComponent<Paint>();
    for (std::size_t i = 0; i < colours; ++i) paint.colors.push_back(named("truck" + std::to_string(i)));
    part.setActive(true);
    engine->frame(0.02f);
    return part;
  }

  template <class Paint>
  void expectOnlySlotPainted(std::optional<int32_t> stored, const std::string& paint) {
    // Without a value nothing is written, which means "fresh install" only while no earlier call
    // has stored one. That is why the nullopt case has to stay first in the table.
    if (stored) prefs.setInt("TruckSelected", *stored);
    GameObject& part = paintedPart<Paint>();
    const auto& mats = part.getComponent<MeshRenderer>()->materials;
    ASSERT_EQ(mats.size(), 7u);
    for (std::size_t i = 0; i < mats.size(); ++i) {
      std::string want = i == Paint::kSlot ? paint : "m" + std::to_string(i);
      EXPECT_EQ(mats[i].name, want) << Paint::kTypeName << " slot " << i;
    }
    // The component's own list must match the renderer's after painting, including the slots it
    // did not touch.
    EXPECT_EQ(part.getComponent<Paint>()->mats, mats);
  }
};

}  // namespace

TEST_F(PaintFixture, EachMemberPaintsOnlyItsOwnSlotWithTheChosenTruck) {
  struct Case {
    std::optional<int32_t> stored;
    const char* paint;
  };
  // Numbers outside 0 to 2, such as 3, -1 and 1000, fall back to the first colour.
  const Case cases[] = {{std::nullopt, "truck0"}, {0, "truck0"}, {1, "truck1"}, {2, "truck2"},
                        {3, "truck0"},            {-1, "truck0"}, {1000, "truck0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : std::string("fresh install"));
    expectOnlySlotPainted<truckcolor>(c.stored, c.paint);
    expectOnlySlotPainted<front_BodyColorChange>(c.stored, c.paint);
    expectOnlySlotPainted<BackColorchange>(c.stored, c.paint);
    expectOnlySlotPainted<SideBarColorChange>(c.stored, c.paint);
    expectOnlySlotPainted<BackColor>(c.stored, c.paint);
  }
}

TEST_F(PaintFixture, SlotsOfTheFamily) {
  EXPECT_EQ(truckcolor::kSlot, 0u);
  EXPECT_EQ(front_BodyColorChange::kSlot, 1u);
  EXPECT_EQ(BackColorchange::kSlot, 3u);
  EXPECT_EQ(SideBarColorChange::kSlot, 4u);
  EXPECT_EQ(BackColor::kSlot, 6u);
}

TEST_F(PaintFixture, APartWithoutARendererIsLeftAlone) {
  prefs.setInt("TruckSelected", 1);
  GameObject& part = paintedPart<BackColor>(false);
  EXPECT_EQ(part.getComponent<MeshRenderer>(), nullptr);
  EXPECT_TRUE(part.getComponent<BackColor>()->mats.empty());
}

TEST_F(PaintFixture, AMissingColourIsReportedAndThePartKeepsItsMaterials) {
  prefs.setInt("TruckSelected", 2);
  // Two colours end at index 1, yet 2 is a valid choice. Unlike an unknown number it does not fall
  // back to the first colour: the slot stays as it was and the gap is logged.
  GameObject& part = paintedPart<front_BodyColorChange>(true, 2);
  EXPECT_EQ(part.getComponent<MeshRenderer>()->materials[1].name, "m1");
  EXPECT_TRUE(quiet.contains("colors[2]"));
}

TEST_F(PaintFixture, PaintIsAppliedOnceAChangeWaitsForTheNextLoad) {
  prefs.setInt("TruckSelected", 1);
  GameObject& part = paintedPart<truckcolor>();
  prefs.setInt("TruckSelected", 2);
  engine->frame(0.02f);
  part.setActive(false);
  // Switching the part off and on again must not paint it a second time, although the stored
  // number is now 2.
  part.setActive(true);
  engine->frame(0.02f);
  EXPECT_EQ(part.getComponent<MeshRenderer>()->materials[0].name, "truck1");
}
