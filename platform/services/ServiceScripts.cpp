/*
 * Lets a playtest script steer rewarded videos and check what the advert and analytics services
 * were asked. One extension looks at the words of a command and returns false for those it does
 * not know; true means it was dealt with, even when it went wrong. The outcome travels in the
 * context: error for a malformed command or a run without services, failure for an expectation
 * that was not met, reply for a remark.
 */
#include "platform/services/ServiceScripts.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/runtime/ScriptRunner.h"
#include "platform/services/Services.h"

namespace engine {
namespace {

using Context = ScriptRunner::CommandContext;

bool advertCommand(Services& services, Context& ctx) {
  const auto& w = ctx.words;
  if (w.size() != 2) {
    ctx.error = "advert complete|close|unavailable|available";
    return true;
  }
  LocalAdMediation& adverts = services.localAdverts();
  if (w[1] == "complete" || w[1] == "close") {
    bool playing =
        adverts.endRewardedVideo(w[1] == "complete" ? LocalAdMediation::Ending::Complete : LocalAdMediation::Ending::Close);
    if (!playing) ctx.reply = "no rewarded video is playing: the next one shown ends so";
  } else if (w[1] == "unavailable") {
    adverts.setRewardedVideosAvailable(false);
  } else if (w[1] == "available") {
    adverts.setRewardedVideosAvailable(true);
  } else {
    ctx.error = "advert complete|close|unavailable|available, not \"" + w[1] + "\"";
  }
  return true;
}

bool expectEvent(Services& services, Context& ctx) {
  const auto& w = ctx.words;
  if (w.size() != 3) {
    ctx.error = "expect event NAME";
    return true;
  }
  // Asks the set of sent names, not the log, which keeps only its newest 256 entries and may have
  // lost an early event. The list in the failure text below does come from the log.
  if (services.localAnalytics().sent(w[2])) return true;
  std::string sent;
  for (const auto& e : services.analyticsLog().entries()) sent += (sent.empty() ? "" : ", ") + e.value("event", std::string());
  ctx.failure = "no analytics event " + w[2] + " was sent; sent: " + (sent.empty() ? "none" : sent);
  return true;
}

bool expectAdvert(Services& services, Context& ctx) {
  const auto& w = ctx.words;
  if (w.size() != 3 && w.size() != 4) {
    ctx.error = "expect advert KIND [PLACEMENT]";
    return true;
  }
  std::optional<int32_t> placement;
  if (w.size() == 4) {
    int32_t p = 0;
    auto [end, ec] = std::from_chars(w[3].data(), w[3].data() + w[3].size(), p);
    // The whole word has to be the number: "12x" parses as 12 but stops at the x, so it is
    // refused. A value too large for int32_t is caught by ec.
    if (ec != std::errc() || end != w[3].data() + w[3].size()) {
      ctx.error = "bad placement " + w[3];
      return true;
    }
    placement = p;
  }
  std::string seen;
  for (const auto& e : services.advertLog().entries()) {
    if (e.value("kind", std::string()) != w[2]) continue;
    // Without a placement the first entry of the right kind settles it.
    if (!placement) return true;
    // contains() has to come first, since operator[] on a const JSON object requires the key to
    // exist.
    if (e.contains("placement") && e["placement"] == *placement) return true;
    seen += (seen.empty() ? "" : ", ") + e.dump();
  }
  ctx.failure = "no advert request " + w[2] + (placement ? " for placement " + w[3] : std::string()) +
                " in this run" + (seen.empty() ? "" : "; seen " + seen);
  return true;
}

}  // namespace

void addServiceScriptCommands(Engine& engine, ScriptRunner& runner) {
  runner.addExtension([&engine](Context& ctx) {
    const auto& w = ctx.words;
    bool advert = !w.empty() && w[0] == "advert";
    // Any other "expect" is left alone by returning false below.
    bool expectation = w.size() >= 2 && w[0] == "expect" && (w[1] == "event" || w[1] == "advert");
    if (!advert && !expectation) return false;
    Services* services = engine.services();
    if (!services) {
      ctx.error = "this run has no advert or analytics services";
      return true;
    }
    if (advert) return advertCommand(*services, ctx);
    return w[1] == "event" ? expectEvent(*services, ctx) : expectAdvert(*services, ctx);
  });
}

}  // namespace engine
