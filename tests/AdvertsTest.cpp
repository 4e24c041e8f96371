/*
 * Calls the static advert, banner and analytics functions inside a test world and checks what they
 * leave behind, mainly the JSON lines appended to adverts.jsonl and analytics.jsonl. A fixture
 * builds a world over a fresh folder, so the order of lines in a log is the order in which
 * requests went out. Tests that loop over cases build a further world per case, and the static
 * functions then reach that newest world. Time passes through the world's wait and frames calls.
 * The banner geometry is checked apart from this, as plain arithmetic without a world.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "TestFolder.h"
#include "services/AdsUtility.h"
#include "services/BigBannerAd.h"
#include "services/CustomAnalytics.h"
#include "services/GameSettings.h"

using convoy::AdsUtility;
using convoy::BigBannerAd;
using convoy::BigBannerPosition;

namespace {

// Members are built in the order written: log capture first, then the folder, then the world that
// needs it. They are destroyed in reverse, so the capture outlives the world.
struct Adverts : ::testing::Test {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();
  servicestest::GameWorld world{folder};
  // The class name is static and one test replaces it. Without this reset, later tests in the same
  // process would lose the exit dialog and the toast.
  void TearDown() override { AdsUtility::fullClassName = std::string(convoy::settings::kPlatformUtilityClass); }

  /// Lines of a file in the data folder.
  std::vector<std::string> lines(const char* file) {
    std::vector<std::string> out;
    std::istringstream in(testfiles::read(folder / file));
    // getline drops the newline, so entries compare equal to bare JSON text.
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
};

constexpr const char* kBannerScene = R"({"objects": [{"name": "BigBanner", "components": [{"type": "BigBannerAd"}]}]})";

}  // namespace

// The third and sixth requests of a world go out with placement 0 whatever was asked: 2, 3, 2, 3,
// 2, 3, 2 becomes 2, 3, 0, 3, 2, 0, 2. Exit adverts share the same count, so two normal requests
// followed by an exit advert also complete a group of three.
TEST_F(Adverts, EveryThirdInterstitialRequestUsesPlacementZero) {
  constexpr int kExit = -1;  // showExitAd instead of showAd
  struct Case {
    std::vector<int> calls;
    std::vector<int> placements;
  };
  const Case cases[] = {
      {{5, 5, 5, 5}, {5, 5, 0, 5}},
      {{2, 3, 2, 3, 2, 3, 2}, {2, 3, 0, 3, 2, 0, 2}},
      {{5, 5, kExit, 3}, {5, 5, 0, 3}},
      {{kExit, kExit, kExit}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The distance from the start of the array is the case's index, which gives each case its own
    // folder and log. The expected lists also need the count to start from zero here: the first
    // case ends one request into a new group.
    servicestest::GameWorld fresh(testfiles::freshFolder(std::to_string(&c - cases)));
    for (int call : c.calls) {
      if (call == kExit) AdsUtility::showExitAd();
      else AdsUtility::showAd(call);
    }
    EXPECT_EQ(servicestest::interstitialPlacements(fresh.services()), c.placements);
  }
}

TEST_F(Adverts, ExitAdShowsTheDialogFirstAndCountsLikeAnyRequest) {
  AdsUtility::showAd(5);
  AdsUtility::showAd(5);
  AdsUtility::showExitAd();
  // The two normal requests bring the count to 2; the exit advert is the third and wraps it to 0.
  EXPECT_EQ(AdsUtility::ad_Counter, 0);
  EXPECT_EQ(lines("adverts.jsonl"), (std::vector<std::string>{R"({"kind":"interstitial","placement":5})",
                                                              R"({"kind":"interstitial","placement":5})",
                                                              R"({"kind":"exitDialog"})",
                                                              R"({"kind":"interstitial","placement":0})"}));
}

// The dialog and the toast go through the named class and are dropped with a log line, while the
// interstitial and the video load go to the mediation service and still arrive.
TEST_F(Adverts, AnUnknownUtilityClassReachesNothingButTheAdvertStillGoes) {
  AdsUtility::fullClassName = "com.elsewhere.Utility";
  AdsUtility::showExitAd();
  AdsUtility::showRewardedVideo();
  EXPECT_TRUE(world.adverts("exitDialog").empty());
  EXPECT_TRUE(world.adverts("toast").empty());
  EXPECT_EQ(world.adverts("interstitial").size(), 1u);
  EXPECT_EQ(world.adverts("loadRewardedVideo").size(), 1u);
  EXPECT_TRUE(quiet.contains("no platform utility class \"com.elsewhere.Utility\""));
}

TEST_F(Adverts, BannerGoesToTheMediationServiceByPlacement) {
  AdsUtility::showBanner(0);
  EXPECT_EQ(lines("adverts.jsonl"), std::vector<std::string>{R"({"kind":"banner","placement":0})"});
}

TEST_F(Adverts, RewardedVideoWatchedToTheEndRewardsOnceAndTheNextIsLoaded) {
  int rewards = 0;
  // Declared after the counter, so it is destroyed before the counter its callback refers to.
  engine::Subscription sub = world.services().adverts().rewardedVideoCompleted().subscribe([&] { ++rewards; });

  AdsUtility::showRewardedVideo();  // nothing loaded yet: a load and the toast
  EXPECT_EQ(world.adverts("toast"), std::vector<std::string>{R"({"kind":"toast","text":"No Video is Availble, Please Try Later."})"});
  EXPECT_TRUE(world.adverts("rewardedVideo").empty());
  world.wait(engine::LocalAdMediation::kLoadSeconds + 0.1);

  AdsUtility::showRewardedVideo();
  EXPECT_EQ(world.adverts("rewardedVideo"), std::vector<std::string>{R"({"kind":"rewardedVideo","placement":4})"});
  EXPECT_EQ(world.adverts("loadRewardedVideo").size(), 2u);  // the first, and the next one at once
  // Stops half a second before the end of the video; the next wait ends half a second after it.
  // The reward is thus pinned to the end of play, not to the moment of showing.
  world.wait(engine::LocalAdMediation::kPlaySeconds - 0.5);
  EXPECT_EQ(rewards, 0);
  world.wait(1.0);
  EXPECT_EQ(rewards, 1);
  // Another whole play length shows that the reward is not repeated and that the video loaded
  // meanwhile does not start by itself.
  world.wait(engine::LocalAdMediation::kPlaySeconds + 1);
  EXPECT_EQ(rewards, 1);
  // The next video was loaded while the first played.
  EXPECT_TRUE(world.services().adverts().isRewardedVideoReady(AdsUtility::kRewardedVideoPlacement));
}

TEST_F(Adverts, RewardedVideoClosedEarlyOrUnavailableRewardsNothing) {
  struct Case {
    const char* what;
    bool unavailable;  // else: shown and closed
  };
  for (const Case& c : {Case{"closed", false}, Case{"unavailable", true}}) {
    SCOPED_TRACE(c.what);
    servicestest::GameWorld run(testfiles::freshFolder(c.what));
    int rewards = 0;
    engine::Subscription sub = run.services().adverts().rewardedVideoCompleted().subscribe([&] { ++rewards; });
    // Set before the load is requested, so in the unavailable case there is no video to show and
    // the player gets the toast instead.
    run.services().localAdverts().setRewardedVideosAvailable(!c.unavailable);
    run.services().adverts().loadRewardedVideo(4);
    run.wait(1);
    AdsUtility::showRewardedVideo();
    if (!c.unavailable) run.services().localAdverts().endRewardedVideo(engine::LocalAdMediation::Ending::Close);
    // Runs past the time at which the video would have ended, so a reward that came late after
    // closing would be counted too.
    run.wait(engine::LocalAdMediation::kPlaySeconds + 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(run.adverts("toast").size(), c.unavailable ? 1u : 0u);
    EXPECT_EQ(run.adverts("rewardedVideoClosed").size(), c.unavailable ? 0u : 1u);
  }
}

TEST_F(Adverts, AnalyticsEventsGoOutWithUnderscoresForSpaces) {
  convoy::CustomAnalytics::logDesignEvent("User_Started_TransportMode" + std::to_string(2));
  // Spaces are replaced one for one: the double space gives two underscores and the trailing space
  // gives one, with no trimming or merging.
  convoy::CustomAnalytics::logDesignEvent("Back to  MainManu ");
  EXPECT_EQ(lines("analytics.jsonl"), (std::vector<std::string>{R"({"event":"User_Started_TransportMode2"})",
                                                                R"({"event":"Back_to__MainManu_"})"}));
  EXPECT_TRUE(world.services().localAnalytics().sent("User_Started_TransportMode2"));
}

// Sizes are in dp, which is pixels divided by dpi / 160, truncated. For 1080 x 1920 at 480 dpi the
// screen is 360 x 640 dp, so the banner is 120 x 320, 360 / 20 = 18 in from the left, or at 360 -
// 120 - 18 = 222 on the right. It is centred vertically: (640 - 320) / 2 = 160. In the truncating
// case the height is 639, the banner 319, and (639 - 319) / 2 is still 160. An unknown position
// keeps the size but leaves x and y at 0.
TEST(BigBannerGeometry, IsAThirdWideHalfHighAndATwentiethInFromTheEdge) {
  struct Case {
    const char* what;
    engine::ScreenMetrics screen;
    BigBannerPosition position;
    engine::BannerRect rect;  // x, y, width, height
  };
  const Case cases[] = {
      {"1080 x 1920 at 480 dpi, left", {1080, 1920, 480}, BigBannerPosition::Left, {18, 160, 120, 320}},
      {"1080 x 1920 at 480 dpi, right", {1080, 1920, 480}, BigBannerPosition::Right, {222, 160, 120, 320}},
      {"every step truncates", {1079, 1919, 480}, BigBannerPosition::Right, {223, 160, 119, 319}},
      {"landscape at 160 dpi", {1920, 1080, 160}, BigBannerPosition::Left, {96, 270, 640, 540}},
      {"no density: pixels count as dp", {1080, 1920, 0}, BigBannerPosition::Left, {54, 480, 360, 960}},
      {"no density, right", {1080, 1920, 0}, BigBannerPosition::Right, {666, 480, 360, 960}},
      {"negative density", {1080, 1920, -3}, BigBannerPosition::Left, {54, 480, 360, 960}},
      {"another position", {1080, 1920, 480}, static_cast<BigBannerPosition>(2), {0, 0, 120, 320}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::BannerRect r = AdsUtility::bigBannerRect(c.screen, c.position);
    EXPECT_EQ(r.x, c.rect.x);
    EXPECT_EQ(r.y, c.rect.y);
    EXPECT_EQ(r.width, c.rect.width);
    EXPECT_EQ(r.height, c.rect.height);
  }
  // A density so small that the sizes leave the int range stays at its end.
  engine::BannerRect huge = AdsUtility::bigBannerRect({1080, 1920, 1e-30f}, BigBannerPosition::Left);
  // The screen width is held at the int maximum before the division by three, so the result is a
  // third of it, 715827882, rather than the maximum itself.
  EXPECT_EQ(huge.width, 2147483647 / 3);
}

TEST_F(Adverts, BigBannerReplacesItsViewAndAsksForNonPersonalisedAdvertsWithoutConsent) {
  ASSERT_TRUE(world.load("Main_Menu", kBannerScene));
  // Must come before the first banner: the x values 222 and 18 expected below are worked out from
  // this screen.
  world.services().localDevice().setScreen({1080, 1920, 480});
  AdsUtility::showBigBanner(BigBannerPosition::Right);
  BigBannerAd* banner = BigBannerAd::Instance();
  ASSERT_NE(banner, nullptr);
  // The first request went out without consent and carries npa 1. From here on the extras must be
  // empty.
  banner->m_consent = true;
  AdsUtility::showBigBanner(BigBannerPosition::Left);
  world.frames(1);
  EXPECT_EQ(world.services().localBigBanner().viewCount(), 1u);
  AdsUtility::hideBigBanner();
  AdsUtility::hideBigBanner();  // no view: nothing more
  EXPECT_EQ(banner->bannerView, nullptr);
  // The order matters: the old view is destroyed before the new one is made, and hiding also
  // destroys. The second hide adds no line.
  EXPECT_EQ(lines("adverts.jsonl"),
            (std::vector<std::string>{
                R"({"kind":"bigBannerView","unit":"convoy-big-banner","x":222,"y":160,"width":120,"height":320})",
                R"({"kind":"bigBanner","extras":{"npa":"1"}})",
                R"({"kind":"destroyBigBanner"})",
                R"({"kind":"bigBannerView","unit":"convoy-big-banner","x":18,"y":160,"width":120,"height":320})",
                R"({"kind":"bigBanner","extras":{}})",
                R"({"kind":"hideBigBanner"})",
                R"({"kind":"destroyBigBanner"})"}));
  EXPECT_TRUE(quiet.contains("big banner loaded"));
}

TEST_F(Adverts, OneBigBannerHolderSurvivesSceneLoadsAndLaterOnesRemoveThemselves) {
  ASSERT_TRUE(world.load("Splash", kBannerScene));
  BigBannerAd* first = BigBannerAd::Instance();
  ASSERT_NE(first, nullptr);
  // This scene brings a holder of its own. After one frame the instance must still be the same
  // pointer and the newcomer must be gone.
  ASSERT_TRUE(world.load("Main_Menu", kBannerScene));
  world.frames(1);
  EXPECT_EQ(BigBannerAd::Instance(), first);
  EXPECT_EQ(world.engine().findObjectsOfType<BigBannerAd>().size(), 1u);
}

// With no holder in the scene there is nothing to carry a view, so neither call may reach the log,
// not even as a hide or destroy entry.
TEST_F(Adverts, WithoutAHolderBigBannerRequestsDoNothing) {
  ASSERT_TRUE(world.load("Main_Menu", R"({"objects": []})"));
  AdsUtility::showBigBanner(BigBannerPosition::Right);
  AdsUtility::hideBigBanner();
  EXPECT_TRUE(world.services().advertLog().entries().empty());
}
