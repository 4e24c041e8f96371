// The card through which the local advert service shows its adverts in the window.

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "TestFolder.h"
#include "app/GameTypes.h"
#include "platform/services/Services.h"
#include "platform/services/LocalAdvertCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using engine::LocalAdvertCard;

namespace {

struct CardFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  engine::Engine engine{enginetest::testConfig()};
  LocalAdvertCard* card = nullptr;
  int rewards = 0;
  engine::Subscription rewarded;

  void SetUp() override {
    registerGameTypes(engine.types());
    engine.setServices(std::make_unique<engine::Services>(engine.config()));
    card = &LocalAdvertCard::create(engine);
    ASSERT_TRUE(engine.loadSceneFromText("Empty", R"({"objects": []})"));
    rewarded = adverts().rewardedVideoCompleted().subscribe([this] { ++rewards; });
  }
  engine::LocalAdMediation& adverts() { return engine.services()->localAdverts(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
  }
  engine::GameObject& object(const char* path) {
    engine::GameObject* o = engine.find(std::string(LocalAdvertCard::kObjectName) + "/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  std::string text(const char* path) { return object(path).getComponent<engine::Text>()->text; }
  void clickClose() {
    engine::Button* close = object("Card/Frame/Inside/Close").getComponent<engine::Button>();
    ASSERT_TRUE(object("Card/Frame/Inside/Close").activeInHierarchy());
    close->pointerDown();
    close->pointerUp(true);
  }
  /// A rewarded video loaded, ready and shown.
  void showRewardedVideo() {
    adverts().loadRewardedVideo(4);
    frames(40);  // ready after half a second
    ASSERT_TRUE(adverts().isRewardedVideoReady(4));
    adverts().showRewardedVideo(4);
    frames(1);
  }
};

}  // namespace

TEST_F(CardFixture, AnInterstitialStaysUpOverSceneLoadsUntilClosed) {
  EXPECT_FALSE(object("Card").activeSelf());
  adverts().showInterstitial(5);
  frames(1);
  EXPECT_EQ(card->showing(), LocalAdvertCard::Showing::Interstitial);
  EXPECT_TRUE(object("Card").activeInHierarchy());
  EXPECT_EQ(text("Card/Frame/Inside/Kind"), "Interstitial advert");
  EXPECT_NE(text("Card/Frame/Inside/Detail").find("placement 5"), std::string::npos);
  ASSERT_TRUE(engine.loadSceneFromText("Other", R"({"objects": []})"));
  frames(120);
  EXPECT_TRUE(object("Card").activeInHierarchy());
  clickClose();
  EXPECT_FALSE(object("Card").activeSelf());
  frames(1);
  EXPECT_EQ(card->showing(), LocalAdvertCard::Showing::Nothing);
}

TEST_F(CardFixture, ARewardedVideoCountsDownAndPaysAtItsEnd) {
  showRewardedVideo();
  EXPECT_EQ(card->showing(), LocalAdvertCard::Showing::RewardedVideo);
  EXPECT_EQ(text("Card/Frame/Inside/Countdown"), "Reward in 3 s");
  frames(70);
  EXPECT_EQ(text("Card/Frame/Inside/Countdown"), "Reward in 2 s");
  EXPECT_EQ(rewards, 0);
  frames(120);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(object("Card").activeSelf());
}

TEST_F(CardFixture, ClosingARewardedVideoEndsItWithoutTheReward) {
  showRewardedVideo();
  frames(30);
  clickClose();
  frames(2);
  EXPECT_FALSE(adverts().rewardedVideoPlaying());
  EXPECT_FALSE(object("Card").activeSelf());
  frames(240);
  EXPECT_EQ(rewards, 0);
}

TEST_F(CardFixture, AToastShowsForAMoment) {
  engine.services()->device().showToast("No Video is Availble, Please Try Later.");
  frames(1);
  EXPECT_TRUE(object("Toast").activeInHierarchy());
  EXPECT_EQ(text("Toast/Text"), "No Video is Availble, Please Try Later.");
  EXPECT_FALSE(object("Card").activeSelf());
  frames(static_cast<int>(LocalAdvertCard::kToastSeconds * 60) + 2);
  EXPECT_FALSE(object("Toast").activeSelf());
}
