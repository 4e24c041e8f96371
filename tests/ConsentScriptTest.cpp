/*
 * Drives the consent prompt through a headless game world and judges it by the advert requests,
 * stored preferences and log lines that come out. A click on an answer hides the panel, stores
 * that the question was answered and starts the advert service with that answer; the rewarded
 * video is requested only after the service reports back. A second world on the same data folder
 * plays the part of the next program start. Further tests replace the scene before or after that
 * report, override the privacy address and leave the panel out.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "TestFolder.h"
#include "platform/ui/Button.h"
#include "services/BigBannerAd.h"
#include "services/ConsentScript.h"
#include "services/GameSettings.h"

using convoy::AdsUtility;
using convoy::BigBannerAd;
using convoy::ConsentScript;
using convoy::GameConstants;

namespace {

// The panel starts inactive, so seeing it active proves that the script opened it. Both buttons
// name their target and operation as text, so renaming either side breaks the click without a
// compile error.
constexpr const char* kStartScene = R"({"objects": [
  {"name": "ConsentPrompt", "components": [{"type": "ConsentScript"}], "children": [
    {"name": "Panel", "active": false, "children": [
      {"name": "Yes", "components": [{"type": "Button", "onClick": [{"target": "ConsentPrompt", "component": "ConsentScript", "operation": "Yes"}]}]},
      {"name": "No", "components": [{"type": "Button", "onClick": [{"target": "ConsentPrompt", "component": "ConsentScript", "operation": "No"}]}]}]}]},
  {"name": "BigBanner", "components": [{"type": "BigBannerAd"}]}
]})";

struct Consent : ::testing::Test {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();

  static ConsentScript& prompt(servicestest::GameWorld& w) { return *w.engine().findObjectOfType<ConsentScript>(); }
  static bool panelShown(servicestest::GameWorld& w) { return w.engine().find("ConsentPrompt/Panel")->activeSelf(); }
  // Goes through the button's press and release instead of calling Yes or No directly, so the
  // onClick wiring in the scene is tested too.
  static void click(servicestest::GameWorld& w, const char* path) {
    engine::Button* b = w.engine().find(path)->getComponent<engine::Button>();
    b->pointerDown();
    b->pointerUp(true);
  }
};

}  // namespace

TEST_F(Consent, FirstRunAsksThenEveryLaterRunStartsTheAdvertsAtOnceWithConsent) {
  struct Case {
    const char* answer;
    bool consent;
  };
  for (const Case& c : {Case{"Yes", true}, Case{"No", false}}) {
    SCOPED_TRACE(c.answer);
    // Each answer gets its own folder, or the answer stored for Yes would hide the panel in the No
    // case. The inner block ends the first world before the second opens the same data.
    std::filesystem::path data = testfiles::freshFolder(c.answer);
    {
      servicestest::GameWorld first(data);
      ASSERT_TRUE(first.load("Splash", kStartScene));
      EXPECT_TRUE(panelShown(first));
      EXPECT_TRUE(first.adverts("initialise").empty());
      EXPECT_EQ(prompt(first).PrivacyPolicyLink, convoy::settings::kPrivacyPolicyLink);

      click(first, (std::string("ConsentPrompt/Panel/") + c.answer).c_str());
      EXPECT_FALSE(panelShown(first));
      EXPECT_EQ(first.prefs().getInt(GameConstants::ConsentAcceptedKey, 0), 1);
      // The whole list is compared, so a second initialise from the same click would fail here as
      // well.
      EXPECT_EQ(first.adverts("initialise"),
                std::vector<std::string>{std::string(R"({"kind":"initialise","consent":)") +
                                         (c.consent ? "true" : "false") + "}"});
      EXPECT_EQ(BigBannerAd::Instance()->m_consent, c.consent);
      // The rewarded video is loaded once the service reports that it has started.
      EXPECT_TRUE(first.adverts("loadRewardedVideo").empty());
      first.frames(1);
      EXPECT_EQ(first.adverts("loadRewardedVideo"), std::vector<std::string>{R"({"kind":"loadRewardedVideo","placement":4})"});
      AdsUtility::showBigBanner(convoy::BigBannerPosition::Right);
      // A refusal has to travel with the banner request itself: Yes sends empty extras, No sends
      // npa set to 1.
      EXPECT_EQ(first.adverts("bigBanner").back(),
                c.consent ? R"({"kind":"bigBanner","extras":{}})" : R"({"kind":"bigBanner","extras":{"npa":"1"}})");
    }
    servicestest::GameWorld second(data);
    ASSERT_TRUE(second.load("Splash", kStartScene));
    EXPECT_FALSE(panelShown(second));
    // Both answers were stored alike, so the next start always grants consent.
    EXPECT_EQ(second.adverts("initialise"), std::vector<std::string>{R"({"kind":"initialise","consent":true})"});
    EXPECT_TRUE(BigBannerAd::Instance()->m_consent);
    second.frames(1);
    EXPECT_EQ(second.adverts("loadRewardedVideo").size(), 1u);
  }
}

TEST_F(Consent, TheRewardedVideoIsLoadedEvenWhenTheServiceStartsAfterThePromptIsGone) {
  servicestest::GameWorld run(folder);
  // With an answer already stored no click is needed: the script starts the service from its own
  // start.
  run.prefs().setInt(GameConstants::ConsentAcceptedKey, 1);
  ASSERT_TRUE(run.engine().loadSceneFromText("Splash", kStartScene));
  run.engine().frame(1.0f / 60.0f);  // start: initialise; the service answers during this frame
  ASSERT_TRUE(run.load("Main_Menu", R"({"objects": []})"));
  EXPECT_EQ(run.adverts("loadRewardedVideo").size(), 1u);

  // And when the answer comes only after the scene was replaced.
  servicestest::GameWorld late(testfiles::freshFolder("late"));
  ASSERT_TRUE(late.load("Splash", kStartScene));
  // Nothing is stored in this folder, so the prompt is still waiting and this static call is what
  // starts the service. The scene goes before the next frame delivers the report.
  convoy::ConsentScript::Initialise(true);
  ASSERT_TRUE(late.engine().loadSceneFromText("Main_Menu", R"({"objects": []})"));
  late.frames(1);
  EXPECT_EQ(late.adverts("loadRewardedVideo").size(), 1u);
}

TEST_F(Consent, AScenePrivacyAddressIsKeptAndTheLinksOpenOnlyAsLogLinesHeadless) {
  servicestest::GameWorld run(folder);
  std::string scene = kStartScene;
  // Swaps the first bare ConsentScript component for one with its own address. If the spacing in
  // kStartScene changes, find returns npos and replace throws out_of_range.
  scene.replace(scene.find(R"({"type": "ConsentScript"})"), std::string(R"({"type": "ConsentScript"})").size(),
                R"({"type": "ConsentScript", "PrivacyPolicyLink": "https://convoy.example.com/own-policy"})");
  ASSERT_TRUE(run.load("Splash", scene));
  run.engine().callOperation(prompt(run), "openPrivacyPolicy");
  run.engine().callOperation(prompt(run), "openTermPolicy");
  EXPECT_TRUE(quiet.contains("open address https://convoy.example.com/own-policy (headless: not opened)"));
  EXPECT_TRUE(quiet.contains(std::string("open address ") + std::string(convoy::settings::kTermConditionsLink)));
}

TEST_F(Consent, APromptWithoutItsPanelStopsAndStartsNothing) {
  servicestest::GameWorld run(folder);
  // A stored answer would normally start the adverts at once, so the empty list below shows that
  // the missing panel stopped the script first.
  run.prefs().setInt(GameConstants::ConsentAcceptedKey, 1);
  ASSERT_TRUE(run.load("Splash", R"({"objects": [{"name": "ConsentPrompt", "components": [{"type": "ConsentScript"}]}]})"));
  EXPECT_EQ(run.engine().failureCount(), 1);
  EXPECT_TRUE(run.adverts("initialise").empty());
  EXPECT_TRUE(quiet.contains("missing reference"));
}
