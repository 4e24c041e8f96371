#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "ServicesTestSupport.h"
#include "TestFolder.h"
#include "platform/core/Notification.h"
#include "platform/runtime/ScriptRunner.h"
#include "platform/services/ServiceScripts.h"

using engine::LocalAdMediation;
using engine::Notification;

TEST(Notification, HandlersRunInOrderAndStopWithTheirSubscription) {
  enginetest::QuietLog quiet;
  Notification n;
  std::vector<std::string> calls;
  engine::Subscription a = n.subscribe([&] { calls.push_back("a"); });
  // Declared ahead of b because b's handler captures it by reference. It stays empty until the
  // third subscribe call fills it, which keeps the handler order a, b, c, d.
  engine::Subscription c;
  engine::Subscription b = n.subscribe([&] {
    calls.push_back("b");
    c.reset();  // unsubscribing a later handler during the call skips it
    // The exception must stay inside notify: d still runs after it, and its text is found in the
    // log.
    throw std::runtime_error("handler trouble");
  });
  c = n.subscribe([&] { calls.push_back("c"); });
  engine::Subscription d = n.subscribe([&] { calls.push_back("d"); });
  n.notify();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_TRUE(quiet.contains("handler trouble"));
  a.reset();
  // Assigning an empty subscription ends the old one just as reset does. With a, b and c gone,
  // only d is left to be called and counted.
  b = engine::Subscription();
  calls.clear();
  n.notify();
  EXPECT_EQ(calls, std::vector<std::string>{"d"});
  EXPECT_EQ(n.subscriberCount(), 1u);
}

TEST(Notification, ASubscriptionMayOutliveItsNotificationAndADetachedOneStays) {
  engine::Subscription outliving;
  int calls = 0;
  {
    Notification n;
    outliving = n.subscribe([&] { ++calls; });
    // The returned subscription is a temporary that dies with this statement. Detaching leaves the
    // handler registered all the same, so one notify brings calls to 2.
    n.subscribe([&] { ++calls; }).detach();
    n.notify();
    EXPECT_EQ(calls, 2);
  }
  EXPECT_FALSE(outliving.subscribed());
  // The notification is already destroyed here, so the reset must do nothing rather than reach
  // back into it.
  outliving.reset();
}

TEST(LocalAdMediation, ARewardedVideoIsReadyAMomentAfterItsLoadAndCompletesAfterPlaying) {
  engine::ServiceLog log{{}};
  LocalAdMediation adverts(log);
  int completed = 0;
  engine::Subscription sub = adverts.rewardedVideoCompleted().subscribe([&] { ++completed; });
  // Sets the clock before the load, which is timed from the latest update. Counted from 0 instead,
  // the load would already be over at the first check, since it takes no more than a second.
  adverts.update(10.0);
  adverts.loadRewardedVideo(4);
  adverts.update(10.0 + LocalAdMediation::kLoadSeconds / 2);
  EXPECT_FALSE(adverts.isRewardedVideoReady(4));
  adverts.showRewardedVideo(4);  // not ready: nothing plays
  EXPECT_FALSE(adverts.rewardedVideoPlaying());
  adverts.update(10.0 + LocalAdMediation::kLoadSeconds);
  EXPECT_TRUE(adverts.isRewardedVideoReady(4));
  // Readiness belongs to one placement: loading 4 says nothing about 5.
  EXPECT_FALSE(adverts.isRewardedVideoReady(5));
  adverts.showRewardedVideo(4);
  EXPECT_TRUE(adverts.rewardedVideoPlaying());
  // Showing uses up the loaded video, so the placement is no longer ready while it plays.
  EXPECT_FALSE(adverts.isRewardedVideoReady(4));
  // Playing is timed from the update before the show, because showRewardedVideo itself takes no
  // time argument.
  const double shownAt = 10.0 + LocalAdMediation::kLoadSeconds;
  adverts.update(shownAt + LocalAdMediation::kPlaySeconds - 0.1);
  EXPECT_EQ(completed, 0);
  adverts.update(shownAt + LocalAdMediation::kPlaySeconds);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(adverts.rewardedVideoPlaying());
}

// An ending asked for while a video plays applies to that video and returns true. Asked for with
// nothing playing, it returns false and is kept for the next show. Only Complete notifies the
// reward handlers; Close ends the video without them.
TEST(LocalAdMediation, ScriptedEndingsApplyToThePlayingVideoOrElseTheNextOne) {
  struct Case {
    const char* what;
    LocalAdMediation::Ending ending;
    bool beforeShow;
    int completed;
  };
  const Case cases[] = {
      {"complete while playing", LocalAdMediation::Ending::Complete, false, 1},
      {"close while playing", LocalAdMediation::Ending::Close, false, 0},
      {"complete the next", LocalAdMediation::Ending::Complete, true, 1},
      {"close the next", LocalAdMediation::Ending::Close, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ServiceLog log{{}};
    LocalAdMediation adverts(log);
    int completed = 0;
    engine::Subscription sub = adverts.rewardedVideoCompleted().subscribe([&] { ++completed; });
    adverts.loadRewardedVideo(4);
    adverts.update(1.0);
    if (c.beforeShow) {
      EXPECT_FALSE(adverts.endRewardedVideo(c.ending));
    }
    adverts.showRewardedVideo(4);
    if (!c.beforeShow) {
      EXPECT_TRUE(adverts.endRewardedVideo(c.ending));
    }
    adverts.update(1.1);  // well before the video would end by itself
    EXPECT_EQ(completed, c.completed);
    EXPECT_FALSE(adverts.rewardedVideoPlaying());
  }
}

// Switching availability off discards a video that was already loaded, and a load tried meanwhile
// fails for good: switching back on does not revive it, so a new load is needed.
TEST(LocalAdMediation, UnavailableDropsTheLoadedVideoAndFailsLoadsUntilAvailableAgain) {
  engine::ServiceLog log{{}};
  LocalAdMediation adverts(log);
  adverts.loadRewardedVideo(4);
  adverts.update(1.0);
  adverts.setRewardedVideosAvailable(false);
  EXPECT_FALSE(adverts.isRewardedVideoReady(4));
  adverts.loadRewardedVideo(4);
  adverts.update(5.0);
  EXPECT_FALSE(adverts.isRewardedVideoReady(4));
  adverts.setRewardedVideosAvailable(true);
  adverts.loadRewardedVideo(4);
  // Leaves the clock at 5.0, so the new load is still under way; the step to 6.0 gives it the full
  // second.
  adverts.update(5.0);
  adverts.update(6.0);
  EXPECT_TRUE(adverts.isRewardedVideoReady(4));
  // The fixed index checks the order as well as the content: one more entry logged by an earlier
  // step would move the failure away from position 3.
  EXPECT_EQ(log.entries()[3].dump(), R"({"kind":"rewardedVideoLoadFailed","placement":4})");
}

// Initialise only asks for the start; the handlers hear of it from update. The second update shows
// that success is announced once and not on each frame.
TEST(LocalAdMediation, InitialisationSucceedsOnTheNextUpdate) {
  engine::ServiceLog log{{}};
  LocalAdMediation adverts(log);
  int started = 0;
  engine::Subscription sub = adverts.initialisationSucceeded().subscribe([&] { ++started; });
  adverts.initialise(false);
  EXPECT_EQ(started, 0);
  adverts.update(0.0);
  adverts.update(1.0);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(adverts.initialised());
}

// Accepted addresses have an http or https scheme with something after it, and no space, double
// quote or line break. The "--help" row matters because a program given it as an argument could
// take it for an option.
TEST(OpenUrl, OnlyPlainWebAddressesMayBeOpened) {
  struct Case {
    const char* address;
    bool ok;
  };
  const Case cases[] = {
      {"https://convoy.example.com/privacy", true},
      {"http://example.com/a?b=c&d=e#f", true},
      {"https://example.com/a;b$(c)", true},  // harmless: no shell reads it
      {"", false},
      {"https://", false},
      {"ftp://example.com/", false},
      {"file:///etc/passwd", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"quoted\"", false},
      {"https://example.com/\nsecond line", false},
      {"javascript:alert(1)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::LocalDevice::isOpenableAddress(c.address), c.ok) << c.address;
}

// Headless, a well-formed address still returns true although no program starts, so callers behave
// as they would with a display. The log line is the only trace of the request.
TEST(OpenUrl, HeadlessOnlyLogsAndABadAddressIsRefused) {
  enginetest::QuietLog quiet;
  servicestest::GameWorld world(testfiles::freshFolder());
  EXPECT_TRUE(engine::openUrl("https://convoy.example.com/terms"));
  EXPECT_TRUE(quiet.contains("open address https://convoy.example.com/terms (headless: not opened)"));
  EXPECT_FALSE(engine::openUrl("file:///etc/passwd"));
  EXPECT_TRUE(quiet.contains("not opening \"file:///etc/passwd\""));
}

TEST(OpenUrl, TheAddressReachesTheOpenerAsOneArgumentThatNoShellReads) {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();
  // A stand-in for xdg-open that writes down the argument it was given.
  std::filesystem::path opener = folder / "opener";
  // The script writes its argument count, a bar and its first argument to a file beside itself, so
  // a split address would show as a count other than 1.
  testfiles::write(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened\"\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  engine::ServiceLog log{{}};
  // Headless must be off here, or no process would start and there would be nothing to read.
  engine::LocalDevice device(log, /*headless=*/false, opener.string());
  std::string address = "https://example.com/x;touch${IFS}" + (folder / "pwned").string() + "&$(id)|`id`";
  // Takes out the backticks: remove moves the kept characters forward and returns the new end, and
  // erase cuts off the rest. The tail becomes &$(id)|id, which still holds characters that a shell
  // would act on.
  address.erase(std::remove(address.begin(), address.end(), '`'), address.end());
  ASSERT_TRUE(engine::LocalDevice::isOpenableAddress(address));
  ASSERT_TRUE(device.openUrl(address));
  // The opener is a separate process, so its file can be read only once it has finished.
  device.waitForOpeners();
  EXPECT_EQ(testfiles::read(folder / "opened"), "1|" + address);
  // This file would exist if a shell had run the touch command embedded in the address.
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));

  engine::LocalDevice missing(log, false, (folder / "no-such-opener").string());
  EXPECT_FALSE(missing.openUrl("https://example.com/"));
  EXPECT_TRUE(quiet.contains("cannot start"));
}

// Opening can fail at two moments. A refused address or a missing program makes openUrl return
// false at once, while an opener that starts and then exits with an error has already returned
// true. The player gets a toast in both cases.
TEST(OpenUrl, AnAddressThatCannotBeOpenedIsShownToThePlayerInAToast) {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();
  // Writes an executable script that does nothing but exit with the given status, named after it,
  // so status 3 gives opener3. Two rows share opener0, which is simply written twice with the same
  // content.
  const auto openerExiting = [&](int status) {
    std::filesystem::path opener = folder / ("opener" + std::to_string(status));
    testfiles::write(opener, "#!/bin/sh\nexit " + std::to_string(status) + "\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    return opener.string();
  };
  struct Case {
    const char* what;
    std::string opener;
    const char* address;
    bool started;
    bool toast;
  };
  const Case cases[] = {
      {"opened", openerExiting(0), "https://convoy.example.com/about", true, false},
      {"the opener finds no browser", openerExiting(3), "https://convoy.example.com/rate", true, true},
      {"no opener installed", (folder / "no-such-opener").string(), "https://convoy.example.com/privacy", false, true},
      {"an address that is never opened", openerExiting(0), "file:///etc/passwd", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ServiceLog log{{}};
    engine::LocalDevice device(log, /*headless=*/false, c.opener);
    EXPECT_EQ(device.openUrl(c.address), c.started);
    device.waitForOpeners();
    // Collects every toast instead of looking for one, so a message shown twice fails too.
    std::vector<std::string> toasts;
    for (const auto& e : log.entries()) {
      if (e.value("kind", std::string()) == "toast") toasts.push_back(e.value("text", std::string()));
    }
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{std::string("Could not open ") + c.address}
                              : std::vector<std::string>{});
  }
}

TEST(Toast, AnyCodeCanShowOneAndHeadlessItIsLogged) {
  enginetest::QuietLog quiet;
  servicestest::GameWorld world(testfiles::freshFolder());
  engine::showToast("Progress cannot be saved");
  const auto& entries = world.services().advertLog().entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().value("kind", std::string()), "toast");
  EXPECT_EQ(entries.back().value("text", std::string()), "Progress cannot be saved");
  EXPECT_TRUE(quiet.contains("device: toast \"Progress cannot be saved\""));
}

namespace {

struct ServiceScript : ::testing::Test {
  enginetest::QuietLog quiet;
  servicestest::GameWorld world{testfiles::freshFolder()};
  std::ostringstream out;

  // Runs a script to its end on the fixture's world and returns how it ended. Each call makes a
  // new runner, but the world stays, so a script sees adverts and events from before it started.
  // The message is filled only when the runner itself stops; at the frame limit the result is
  // Error and the message is left as it was.
  engine::ScriptRunner::Status play(const std::string& text, std::string* message = nullptr) {
    std::istringstream in(text);
    engine::ScriptRunner runner(world.engine(), in, "test", false, out);
    engine::addServiceScriptCommands(world.engine(), runner);
    // The limit keeps a script that never ends from hanging the test: 10000 frames of 1/60 second
    // are about 167 seconds of game time.
    for (int frames = 0; frames < 10000; ++frames) {
      engine::ScriptRunner::Status s = runner.beforeFrame();
      if (s != engine::ScriptRunner::Status::RunFrame) {
        if (message) *message = runner.message();
        return s;
      }
      world.engine().frame(1.0f / 60.0f);
      runner.afterFrame();
    }
    return engine::ScriptRunner::Status::Error;
  }
};

}  // namespace

TEST_F(ServiceScript, ExpectationsSeeThisRunsRequestsAndEvents) {
  convoy::AdsUtility::showAd(5);
  convoy::AdsUtility::showBanner(0);
  world.services().analytics().logEvent("Back_to_MainManu");
  EXPECT_EQ(play("expect advert interstitial 5\nexpect advert interstitial\nexpect advert banner 0\n"
                 "expect event Back_to_MainManu\nuntil event Back_to_MainManu timeout 1\n"),
            engine::ScriptRunner::Status::Passed);
}

// Failed means that the script was understood but an expectation did not hold, while Error means
// that the script itself is wrong. Messages are matched as substrings, so a row may give just the
// telling part.
TEST_F(ServiceScript, FailuresSayWhatWasSeenAndMistakesAreScriptErrors) {
  convoy::AdsUtility::showAd(5);
  world.services().analytics().logEvent("WatchVideo_Button_Clicked");
  struct Case {
    const char* script;
    engine::ScriptRunner::Status status;
    const char* message;
  };
  const Case cases[] = {
      {"expect advert interstitial 0\n", engine::ScriptRunner::Status::Failed,
       R"(no advert request interstitial for placement 0 in this run; seen {"kind":"interstitial","placement":5})"},
      {"expect advert rewardedVideo\n", engine::ScriptRunner::Status::Failed, "no advert request rewardedVideo"},
      {"expect event Back_to_MainManu\n", engine::ScriptRunner::Status::Failed,
       "no analytics event Back_to_MainManu was sent; sent: WatchVideo_Button_Clicked"},
      {"expect advert interstitial five\n", engine::ScriptRunner::Status::Error, "bad placement five"},
      {"expect event\n", engine::ScriptRunner::Status::Error, "expect event NAME"},
      {"advert skip\n", engine::ScriptRunner::Status::Error, "advert complete|close|unavailable|available"},
  };
  for (const Case& c : cases) {
    std::string message;
    EXPECT_EQ(play(c.script, &message), c.status) << c.script;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

TEST_F(ServiceScript, AdvertCommandsSteerTheRewardedVideo) {
  int rewards = 0;
  engine::Subscription sub = world.services().adverts().rewardedVideoCompleted().subscribe([&] { ++rewards; });
  world.services().adverts().loadRewardedVideo(4);
  world.wait(1);
  convoy::AdsUtility::showRewardedVideo();
  // The one frame is needed because an ending takes effect in the next update, not in the command.
  EXPECT_EQ(play("advert complete\nframes 1\n"), engine::ScriptRunner::Status::Passed);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(play("advert unavailable\nwait 1\n"), engine::ScriptRunner::Status::Passed);
  convoy::AdsUtility::showRewardedVideo();
  // With videos unavailable the request ends in a toast. The wait lets frames pass in which a
  // wrongly granted reward would show up in the count.
  EXPECT_EQ(play("expect advert toast\nwait 4\n"), engine::ScriptRunner::Status::Passed);
  EXPECT_EQ(rewards, 1);
}
