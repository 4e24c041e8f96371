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

// Runs an engine with its local services over an empty scene, asks for interstitials, rewarded
// videos and toasts, and checks after a counted number of frames what the card's objects show. The
// tests move time on by calling frames, at 60 frames a second, so 70 frames are about 1.17 s. The
// card is made before the first scene is loaded and its pointer is not fetched again, so it has to
// outlive scene loads. Rewards are counted through a subscription that the fixture holds for as
// long as the test runs.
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
  // Paths are taken from the card's own root object. Inactive objects are found too, which the
  // tests need to see that the card is down.
  engine::GameObject& object(const char* path) {
    engine::GameObject* o = engine.find(std::string(LocalAdvertCard::kObjectName) + "/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  std::string text(const char* path) { return object(path).getComponent<engine::Text>()->text; }
  // Presses the button directly instead of going through the engine's input, so no pointer
  // position is needed. A failed ASSERT leaves only this helper; the calling test goes on.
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

TEST_F(CardFixture, AnInterstitialShowsItsPlacementAndCountsDownToClosingItself) {
  EXPECT_FALSE(object("Card").activeSelf());
  adverts().showInterstitial(5);
  frames(1);
  EXPECT_EQ(card->showing(), LocalAdvertCard::Showing::Interstitial);
  EXPECT_TRUE(object("Card").activeInHierarchy());
  EXPECT_EQ(text("Card/Frame/Inside/Kind"), "Interstitial advert");
  EXPECT_NE(text("Card/Frame/Inside/Detail").find("placement 5"), std::string::npos);
  EXPECT_EQ(text("Card/Frame/Inside/Countdown"), "Closes in 3 s");
  // One frame has already run, so this makes 71, about 1.18 s. Of three seconds about 1.82 remain,
  // shown rounded up as 2.
  frames(70);
  EXPECT_EQ(text("Card/Frame/Inside/Countdown"), "Closes in 2 s");
  EXPECT_TRUE(object("Card").activeSelf());
}

TEST_F(CardFixture, AnInterstitialNeverStaysInThePlayersWay) {
  // Each way an interstitial goes: by itself after a few seconds (also while the game is
  // paused), at once by its close control, and with the scene it came up over, as the one asked
  // for when a level starts does when the level replaces the menu.
  enum class Way { Wait, WaitPaused, Close, NewScene, SameSceneAgain };
  struct Case {
    const char* what;
    Way way;
    // Counted after the first frame with the card up. 0 means that the card must be down as soon
    // as the action returns.
    int framesUpAtMost;
  };
  // A number of frames, not of seconds: the card's time multiplied by 60.
  const int seconds = static_cast<int>(LocalAdvertCard::kInterstitialSeconds * 60);
  const Case cases[] = {
      {"left alone", Way::Wait, seconds + 1},
      {"left alone while paused", Way::WaitPaused, seconds + 1},
      {"closed", Way::Close, 0},
      {"the level replaced the menu", Way::NewScene, 1},
      {"the level started again", Way::SameSceneAgain, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew for each case, so the pause does not leak into the next one. The paused case has
    // the same frame limit as the unpaused one, so the card's countdown must not follow the scaled
    // game time.
    engine.time().setTimeScale(c.way == Way::WaitPaused ? 1e-5f : 1.0f);
    adverts().showInterstitial(2);
    frames(1);
    ASSERT_TRUE(object("Card").activeSelf());
    if (c.way == Way::Close) clickClose();
    if (c.way == Way::NewScene) {
      ASSERT_TRUE(engine.loadSceneFromText("Level", R"({"objects": []})"));
    }
    if (c.way == Way::SameSceneAgain) {
      ASSERT_TRUE(engine.loadSceneFromText("Empty", R"({"objects": []})"));
    }
    int up = 0;
    // The upper bound ends the loop when a card never goes, so that the test fails below instead
    // of hanging.
    while (object("Card").activeSelf() && up <= seconds + 60) {
      frames(1);
      ++up;
    }
    EXPECT_LE(up, c.framesUpAtMost);
    if (c.way == Way::Wait) {
      EXPECT_GE(up, seconds - 2) << "up for a few seconds, not a flash";
    }
    EXPECT_EQ(card->showing(), LocalAdvertCard::Showing::Nothing);
  }
  engine.time().setTimeScale(1.0f);
}

TEST_F(CardFixture, ARewardedVideoStaysOverASceneLoadUntilItEnds) {
  showRewardedVideo();
  ASSERT_TRUE(engine.loadSceneFromText("Other", R"({"objects": []})"));
  frames(60);
  EXPECT_EQ(card->showing(), LocalAdvertCard::Showing::RewardedVideo);
  // With the frames before it this makes 211, about 3.5 s, which is past the end of the three
  // second countdown.
  frames(150);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(object("Card").activeSelf());
}

TEST_F(CardFixture, ARewardedVideoCountsDownAndPaysAtItsEnd) {
  showRewardedVideo();
  EXPECT_EQ(card->showing(), LocalAdvertCard::Showing::RewardedVideo);
  EXPECT_EQ(text("Card/Frame/Inside/Countdown"), "Reward in 3 s");
  frames(70);
  EXPECT_EQ(text("Card/Frame/Inside/Countdown"), "Reward in 2 s");
  EXPECT_EQ(rewards, 0);
  // 191 frames in all, about 3.2 s, so the video has just ended and must have paid exactly once.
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
  // Four more seconds, longer than the whole video, so that a reward still on its way would be
  // counted.
  frames(240);
  EXPECT_EQ(rewards, 0);
}

TEST_F(CardFixture, WhileACardIsUpTheGameUnderItStandsStillAndGetsNoInput) {
  // A phone stops the game under an advert: no game time passes, no key or mouse reaches it and
  // the pointer is not captured (so that it can reach the card's close control). What the player
  // holds when the card goes reads as held again.
  enum class Kind { Interstitial, RewardedVideo };
  for (Kind kind : {Kind::Interstitial, Kind::RewardedVideo}) {
    SCOPED_TRACE(kind == Kind::Interstitial ? "interstitial" : "rewarded video");
    engine::Input& input = engine.input();
    input.setMouseCaptureWanted(true);
    input.pressKey(engine::Key::W);
    if (kind == Kind::Interstitial) {
      adverts().showInterstitial(3);
      frames(1);
    } else {
      showRewardedVideo();
    }
    ASSERT_TRUE(object("Card").activeSelf());
    frames(1);
    // Read after a further frame with the card up. The comparison 60 frames later is exact because
    // not even a small step may be added.
    const double gameTime = engine.time().time();
    input.pressKey(engine::Key::MouseLeft);
    input.addMouseMotion(40, 0);
    EXPECT_TRUE(engine.playHeld());
    EXPECT_FALSE(input.key(engine::Key::W));
    EXPECT_FALSE(input.key(engine::Key::MouseLeft));
    EXPECT_FALSE(input.keyDown(engine::Key::MouseLeft));
    EXPECT_EQ(input.mouseDeltaX(), 0.0f);
    EXPECT_FALSE(input.mouseCaptureWanted());
    frames(60);
    EXPECT_EQ(engine.time().time(), gameTime);
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    // Let go under the card, while W stays down throughout. That is why only W is expected to read
    // as held afterwards.
    input.releaseKey(engine::Key::MouseLeft);
    // The interstitial is closed by hand; the video is left to run out within the 240 frames that
    // follow.
    if (kind == Kind::Interstitial) clickClose();
    frames(240);
    ASSERT_FALSE(object("Card").activeSelf());
    EXPECT_FALSE(engine.playHeld());
    EXPECT_TRUE(input.key(engine::Key::W));
    EXPECT_TRUE(input.mouseCaptureWanted());
    EXPECT_GT(engine.time().time(), gameTime);
    // Both kinds share one engine, so the key must be up again before the next pass presses it.
    input.releaseKey(engine::Key::W);
  }
}

TEST_F(CardFixture, AToastShowsForAMoment) {
  engine.services()->device().showToast("No Video is Availble, Please Try Later.");
  frames(1);
  EXPECT_TRUE(object("Toast").activeInHierarchy());
  EXPECT_EQ(text("Toast/Text"), "No Video is Availble, Please Try Later.");
  EXPECT_FALSE(object("Card").activeSelf());
  // Two frames beyond the toast's time, so that rounding in the summed frame times cannot leave it
  // up.
  frames(static_cast<int>(LocalAdvertCard::kToastSeconds * 60) + 2);
  EXPECT_FALSE(object("Toast").activeSelf());
}
