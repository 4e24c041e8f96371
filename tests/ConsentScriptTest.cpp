/*
 * Plays small JSON scenes in a GameWorld and follows the advert consent from the question to the
 * requests it causes. A click on Yes or No stores the answer in the preferences, hides the panel,
 * starts the advert service with that consent and passes it to the big banner. The service reports
 * back during a later frame, and only then is the rewarded video requested, so the tests step
 * frames before they look for it. A later start of the game is a new GameWorld on the same folder,
 * which finds the answer stored there.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "TestFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/BigBannerAd.h"
#include "services/ConsentScript.h"
#include "services/GameSettings.h"

using convoy::AdsUtility;
using convoy::BigBannerAd;
using convoy::ConsentScript;
using convoy::GameConstants;

namespace {

// Panel starts inactive, so it shows only if ConsentScript turns it on; the buttons reach the
// script's operations by name.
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
  // Press and release go straight to the component, so no pointer position is involved; path must
  // name an object with a Button.
  static void click(servicestest::GameWorld& w, const char* path) {
    engine::Button* b = w.engine().find(path)->getComponent<engine::Button>();
    b->pointerDown();
    b->pointerUp(true);
  }
};

}  // namespace

TEST_F(Consent, FirstRunAsksThenEveryLaterRunStartsTheAdvertsAtOnceWithTheStoredAnswer) {
  struct Case {
    const char* answer;
    bool consent;
  };
  for (const Case& c : {Case{"Yes", true}, Case{"No", false}}) {
    SCOPED_TRACE(c.answer);
    // One folder for each answer, so the No case does not start with Yes already stored.
    std::filesystem::path data = testfiles::freshFolder(c.answer);
    {
      // Destroyed at the end of the block, before the later worlds open the same folder.
      servicestest::GameWorld first(data);
      ASSERT_TRUE(first.load("Splash", kStartScene));
      EXPECT_TRUE(panelShown(first));
      EXPECT_TRUE(first.adverts("initialise").empty());
      EXPECT_EQ(prompt(first).PrivacyPolicyLink, convoy::settings::kPrivacyPolicyLink);

      click(first, (std::string("ConsentPrompt/Panel/") + c.answer).c_str());
      EXPECT_FALSE(panelShown(first));
      // This key is 1 after Yes and No alike: it says that the prompt was answered, not how.
      EXPECT_EQ(first.prefs().getInt(GameConstants::ConsentAcceptedKey, 0), 1);
      EXPECT_EQ(first.adverts("initialise"),
                std::vector<std::string>{std::string(R"({"kind":"initialise","consent":)") +
                                         (c.consent ? "true" : "false") + "}"});
      EXPECT_EQ(BigBannerAd::Instance()->m_consent, c.consent);
      // The rewarded video is loaded once the service reports that it has started.
      EXPECT_TRUE(first.adverts("loadRewardedVideo").empty());
      first.frames(1);
      EXPECT_EQ(first.adverts("loadRewardedVideo"), std::vector<std::string>{R"({"kind":"loadRewardedVideo","placement":4})"});
      AdsUtility::showBigBanner(convoy::BigBannerPosition::Right);
      // The npa extra of 1 asks for non-personalised adverts; with consent the extras stay empty.
      EXPECT_EQ(first.adverts("bigBanner").back(),
                c.consent ? R"({"kind":"bigBanner","extras":{}})" : R"({"kind":"bigBanner","extras":{"npa":"1"}})");
    }
    // No means no at every later start, not only in the run that asked.
    for (int later = 0; later < 2; ++later) {
      SCOPED_TRACE(later == 0 ? "second start" : "third start");
      servicestest::GameWorld next(data);
      ASSERT_TRUE(next.load("Splash", kStartScene));
      EXPECT_FALSE(panelShown(next));
      const std::vector<std::string> initialised = next.adverts("initialise");
      ASSERT_FALSE(initialised.empty());
      EXPECT_EQ(initialised.back(), std::string(R"({"kind":"initialise","consent":)") + (c.consent ? "true" : "false") + "}");
      EXPECT_EQ(BigBannerAd::Instance()->m_consent, c.consent);
      next.frames(1);
      EXPECT_EQ(next.adverts("loadRewardedVideo").size(), 1u);
    }
  }
}

// An install from before the answer was kept has "ConsentAccepted" 1 and no answer: it is asked
// once more rather than given a consent it may never have given.
TEST_F(Consent, AnAnsweredPromptWithoutAStoredAnswerAsksOnceMore) {
  {
    servicestest::GameWorld old(folder);
    // Set before the load, since the prompt decides whether to ask when its scene starts.
    old.prefs().setInt(GameConstants::ConsentAcceptedKey, 1);
    ASSERT_TRUE(old.load("Splash", kStartScene));
    EXPECT_TRUE(panelShown(old));
    EXPECT_TRUE(old.adverts("initialise").empty());
    click(old, "ConsentPrompt/Panel/No");
    // The default of -1 tells a stored No, which is 0, from no answer at all.
    EXPECT_EQ(old.prefs().getInt(GameConstants::ConsentAnswerKey, -1), 0);
  }
  servicestest::GameWorld next(folder);
  ASSERT_TRUE(next.load("Splash", kStartScene));
  EXPECT_FALSE(panelShown(next));
  EXPECT_EQ(next.adverts("initialise"), std::vector<std::string>{R"({"kind":"initialise","consent":false})"});
}

// The settings show the stored answer and change it: the services and the big banner follow at
// once, and the next start uses the new answer.
TEST_F(Consent, TheSettingsShowAndChangeTheAnswer) {
  // This scene has no ConsentScript object, so a changed answer has to reach the services and the
  // banner by way of ConsentSetting.
  constexpr const char* kSettings = R"({"objects": [
    {"name": "Settings", "active": false, "children": [
      {"name": "Consent", "components": [{"type": "ConsentSetting", "label": "Settings/Consent/Label"},
        {"type": "Button", "onClick": [{"target": "Settings/Consent", "component": "ConsentSetting", "operation": "ToggleConsent"}]}],
       "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]},
    {"name": "BigBanner", "components": [{"type": "BigBannerAd"}]}]})";
  {
    servicestest::GameWorld run(folder);
    ConsentScript::storeAnswer(run.prefs(), false);
    ASSERT_TRUE(run.load("Main_Menu", kSettings));
    // The label is read right after this with no frame stepped in between, so its text must be in
    // place as soon as the settings open.
    run.engine().find("Settings")->setActive(true);
    auto label = [&] { return run.engine().find("Settings/Consent/Label")->getComponent<engine::Text>()->text; };
    EXPECT_EQ(label(), "PERSONALISED ADS: OFF");
    click(run, "Settings/Consent");
    EXPECT_EQ(label(), "PERSONALISED ADS: ON");
    EXPECT_EQ(run.prefs().getInt(GameConstants::ConsentAnswerKey, -1), 1);
    EXPECT_EQ(run.adverts("initialise").back(), R"({"kind":"initialise","consent":true})");
    EXPECT_TRUE(BigBannerAd::Instance()->m_consent);
    // From ON, two clicks go to OFF and back to ON, so each click toggles just once; the click
    // after them leaves OFF stored for the next start.
    click(run, "Settings/Consent");
    click(run, "Settings/Consent");
    EXPECT_EQ(label(), "PERSONALISED ADS: ON");
    click(run, "Settings/Consent");
    EXPECT_EQ(label(), "PERSONALISED ADS: OFF");
    EXPECT_FALSE(BigBannerAd::Instance()->m_consent);
  }
  servicestest::GameWorld next(folder);
  ASSERT_TRUE(next.load("Splash", kStartScene));
  EXPECT_FALSE(panelShown(next));
  EXPECT_EQ(next.adverts("initialise"), std::vector<std::string>{R"({"kind":"initialise","consent":false})"});
}

// Loading the video must not depend on the prompt object still existing, whichever comes first:
// the service's answer or the change of scene.
TEST_F(Consent, TheRewardedVideoIsLoadedEvenWhenTheServiceStartsAfterThePromptIsGone) {
  servicestest::GameWorld run(folder);
  ConsentScript::storeAnswer(run.prefs(), true);
  // Loads and steps the engine directly, so that the scene can be replaced right after the single
  // frame that starts the service.
  ASSERT_TRUE(run.engine().loadSceneFromText("Splash", kStartScene));
  run.engine().frame(1.0f / 60.0f);  // start: initialise; the service answers during this frame
  ASSERT_TRUE(run.load("Main_Menu", R"({"objects": []})"));
  EXPECT_EQ(run.adverts("loadRewardedVideo").size(), 1u);

  // And when the answer comes only after the scene was replaced.
  servicestest::GameWorld late(testfiles::freshFolder("late"));
  // The new folder has no stored answer, so the prompt only waits, and the one video request
  // counted below comes from the explicit Initialise.
  ASSERT_TRUE(late.load("Splash", kStartScene));
  convoy::ConsentScript::Initialise(true);
  ASSERT_TRUE(late.engine().loadSceneFromText("Main_Menu", R"({"objects": []})"));
  late.frames(1);
  EXPECT_EQ(late.adverts("loadRewardedVideo").size(), 1u);
}

TEST_F(Consent, AScenePrivacyAddressIsKeptAndTheLinksOpenOnlyAsLogLinesHeadless) {
  servicestest::GameWorld run(folder);
  std::string scene = kStartScene;
  // Swaps the component's text in place, so kStartScene must contain it exactly: otherwise find
  // returns npos and replace throws.
  scene.replace(scene.find(R"({"type": "ConsentScript"})"), std::string(R"({"type": "ConsentScript"})").size(),
                R"({"type": "ConsentScript", "PrivacyPolicyLink": "https://convoy.example.com/own-policy"})");
  ASSERT_TRUE(run.load("Splash", scene));
  run.engine().callOperation(prompt(run), "openPrivacyPolicy");
  run.engine().callOperation(prompt(run), "openTermPolicy");
  // The scene's own address wins over the default that the first test sees, while the terms link,
  // which the scene does not set, keeps its default.
  EXPECT_TRUE(quiet.contains("open address https://convoy.example.com/own-policy (headless: not opened)"));
  EXPECT_TRUE(quiet.contains(std::string("open address ") + std::string(convoy::settings::kTermConditionsLink)));
}

TEST_F(Consent, APromptWithoutItsPanelStopsAndStartsNothing) {
  servicestest::GameWorld run(folder);
  // With a stored answer the script would otherwise start the adverts at once, so the empty list
  // below is due to the absent panel.
  ConsentScript::storeAnswer(run.prefs(), true);
  ASSERT_TRUE(run.load("Splash", R"({"objects": [{"name": "ConsentPrompt", "components": [{"type": "ConsentScript"}]}]})"));
  EXPECT_EQ(run.engine().failureCount(), 1);
  EXPECT_TRUE(run.adverts("initialise").empty());
  EXPECT_TRUE(quiet.contains("missing reference"));
}
