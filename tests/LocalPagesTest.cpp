// The game's own pages (its privacy policy and terms) open in the browser from the assets, and
// nothing else of the disk does.

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "TestFolder.h"
#include "platform/services/LocalDevice.h"
#include "services/GameSettings.h"

TEST(LocalPages, TheGamesOwnPagesOpenFromItsAssetsAndNothingElseOfTheDisk) {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();
  std::filesystem::path opener = folder / "opener";
  testfiles::write(opener, "#!/bin/sh\nprintf '%s' \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  struct Case {
    std::string address;
    bool opens;
  } cases[] = {
      {std::string(convoy::settings::kPrivacyPolicyLink), true},
      {std::string(convoy::settings::kTermConditionsLink), true},
      {"pages/no-such-page.html", false},
      {"pages/../scenes/build.json", false},
      {"scenes/build.json", false},  // a file of the assets, but not a page
      {"/etc/passwd", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    std::filesystem::remove(folder / "opened");
    engine::ServiceLog log{{}};
    engine::LocalDevice device(log, /*headless=*/false, opener.string());
    device.setAssets(CONVOY_SOURCE_DIR "/assets");
    EXPECT_EQ(device.openUrl(c.address), c.opens);
    device.waitForOpeners();
    if (c.opens) {
      EXPECT_EQ(testfiles::read(folder / "opened"), "file://" CONVOY_SOURCE_DIR "/assets/" + c.address);
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder / "opened"));
      EXPECT_EQ(log.entries().size(), 1u) << "a toast says the page could not be opened";
    }
  }
  EXPECT_EQ(engine::LocalDevice::fileAddress("/home/a b/ü%.html"), "file:///home/a%20b/%C3%BC%25.html");
}
