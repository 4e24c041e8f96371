/*
 * Adds the playtest's own command words to a script runner: addPlaytestCommands registers one
 * extension that looks at the first word, and for expect at the second, and hands the command to
 * its handler. A handler checks the word count and the numbers first and puts the usage in
 * ctx.error when they are wrong. It then looks up the objects it needs and puts what is missing or
 * does not match in ctx.failure, while an answer goes to ctx.reply. An expectation that holds
 * writes nothing at all. The handlers keep no state between commands; they read the scene, the
 * save record and the Autopilot instance afresh each time.
 */
#include "levelplay/PlaytestCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "levelplay/Autopilot.h"
#include "levelplay/GuideCheck.h"
#include "levelplay/RoadNode.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/audio/AudioSource.h"
#include "platform/combat/EnemyAgent.h"
#include "platform/combat/FpsPlayer.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/ScriptRunner.h"
#include "platform/physics/Rigidbody.h"
#include "state/SaveLoadManager.h"
#include "vehicles/SubmarineController.h"

namespace convoy {
namespace {

using Context = engine::ScriptRunner::CommandContext;

/// How fast an object goes: its body's speed, or for a vessel moved by its controller (whose body's
/// velocity stays near 0) the speed it makes over the water.
float speedOf(const engine::GameObject& o) {
  if (auto* vessel = o.getComponent<SubmarineController>()) return vessel->shipSpeed;
  auto* body = o.getComponent<engine::Rigidbody>();
  // An object with neither the controller nor a body counts as standing still, so locate can
  // report on plain scenery too.
  return body ? body->velocity.length() : 0.0f;
}

// The reply is five numbers parted by spaces: x, y, z, yaw in degrees and speed. Scripts that read
// it depend on that order.
void locateCommand(engine::Engine& engine, Context& ctx) {
  const auto& w = ctx.words;
  if (w.size() != 2) {
    ctx.error = "locate TARGET (tag:NAME or a path)";
    return;
  }
  // The prefix tag: is four characters long, so tag:Player looks up the tag Player; a word without
  // it is taken as a path.
  engine::GameObject* o = w[1].starts_with("tag:") ? engine.findWithTag(w[1].substr(4)) : engine.find(w[1]);
  if (!o) {
    ctx.failure = "no object " + w[1];
    return;
  }
  const engine::Transform& t = o->transform();
  engine::Vector3 p = t.position();
  engine::Vector3 f = t.forward();
  // With x as the first argument the angle is 0 along +Z and grows towards +X. atan2 gives -180 to
  // 180, so a nose along -X comes out as -90 and is lifted to 270 by the next step.
  float yaw = std::atan2(f.x, f.z) * 57.2957795f;
  if (yaw < 0) yaw += 360.0f;
  float speed = speedOf(*o);
  char line[160];
  std::snprintf(line, sizeof line, "%.3f %.3f %.3f %.2f %.3f", p.x, p.y, p.z, yaw, speed);
  ctx.reply = line;
  engine::Log::info("locate " + w[1] + ": " + line);
}

/// `expect lane TARGET [near PLACE M]`: the object stands in the right-hand lane of the nearest road
/// of the road graph, facing along it, with no traffic near (and within M metres of PLACE across the
/// ground), as a reset puts a vehicle.
void expectLane(engine::Engine& engine, Context& ctx) {
  // The lane's middle lies 2.5 m right of the road's middle, and 1 m of slack accepts 1.5 to 3.5
  // m. The other two limits are degrees off the road's direction and metres to the closest traffic
  // vehicle.
  constexpr float kLane = 2.5f, kLaneSlack = 1.0f, kFacingSlack = 15.0f, kTrafficNear = 10.0f;
  const auto& w = ctx.words;
  // Stays empty unless all six words are there, the fourth is near and the last is a number. A
  // malformed tail is therefore caught by the next test, which lets an empty value through only
  // for the plain three-word form.
  std::optional<float> within = w.size() == 6 && w[3] == "near" ? engine::parseFloat(w[5]) : std::nullopt;
  if (w.size() != 3 && !within) {
    ctx.error = "expect lane TARGET [near PLACE M]";
    return;
  }
  auto find = [&](const std::string& name) {
    return name.starts_with("tag:") ? engine.findWithTag(name.substr(4)) : engine.find(name);
  };
  engine::GameObject* o = find(w[2]);
  // The place is looked up only when a distance was given, since w[4] does not exist in the
  // three-word form.
  engine::GameObject* place = within ? find(w[4]) : nullptr;
  if (!o || (within && !place)) {
    ctx.failure = "no object " + (o ? w[4] : w[2]);
    return;
  }
  const engine::Vector3 at = o->transform().position();
  const float fromPlace =
      place ? std::hypot(at.x - place->transform().position().x, at.z - place->transform().position().z) : 0.0f;
  engine::Vector3 facing = o->transform().forward();
  // The nose's pitch is dropped, so a vehicle standing on a slope is judged by its direction over
  // the ground.
  facing.y = 0.0f;
  std::optional<RoadNode::Place> road = RoadNode::nearestRoad(engine, at, facing);
  if (!road) {
    ctx.failure = "no road in the road graph";
    return;
  }
  const engine::Vector3 d = road->direction;
  // Signed distance to the right of the road's direction. Heading along +Z, d is (0, 0, 1), and an
  // object 2.5 m further along +X gives 2.5; on the other side it gives -2.5, which is 5 m from
  // the lane's middle and fails.
  const float right = (at.x - road->point.x) * d.z - (at.z - road->point.z) * d.x;
  // The clamp matters because rounding can push the dot product just past 1, where acos gives NaN,
  // and a NaN would slip through the comparison with the slack below. An object pointing straight
  // up or down has no direction on the ground and counts as 180 degrees off, so it fails.
  const float off = facing.lengthSquared() > 0.0f
                        ? std::acos(std::clamp(dot(facing.normalized(), d), -1.0f, 1.0f)) * 57.2957795f
                        : 180.0f;
  // With no other path follower in the scene this stays huge and the traffic test passes.
  float nearest = 1e9f;
  for (engine::PathFollower* f : engine.findObjectsOfType<engine::PathFollower>()) {
    // The object may carry a path follower itself, and would otherwise be found 0 m from traffic.
    if (&f->gameObject() == o) continue;
    engine::Vector3 v = f->transform().position();
    nearest = std::min(nearest, std::hypot(v.x - at.x, v.z - at.z));
  }
  // snprintf cuts a message with a very long path short at the buffer's end.
  char line[200];
  // Only the first mismatch is told, in the order lane, facing, traffic, place. The last branch
  // returns before ctx.failure is set, which is how the command passes.
  if (std::abs(right - kLane) > kLaneSlack) {
    std::snprintf(line, sizeof line, "%s stands %.2f m right of the road's middle, not in its lane (%.1f m)",
                  w[2].c_str(), right, kLane);
  } else if (off > kFacingSlack) {
    std::snprintf(line, sizeof line, "%s faces %.1f degrees off the road", w[2].c_str(), off);
  } else if (nearest < kTrafficNear) {
    std::snprintf(line, sizeof line, "%s stands %.1f m from a traffic vehicle", w[2].c_str(), nearest);
  } else if (within && fromPlace > *within) {
    std::snprintf(line, sizeof line, "%s stands %.1f m from %s", w[2].c_str(), fromPlace, w[4].c_str());
  } else {
    return;
  }
  ctx.failure = line;
}

/// `expect save gun N owned|locked`: entry N - 1 of the record's guns.
void expectSavedGun(Context& ctx) {
  const auto& w = ctx.words;
  int32_t n = 0;
  // The number must fill the whole word: for 3x the parse stops at the x and the command is
  // refused. A number too large for int32_t leaves n at 0, so the test for n below 1 refuses it
  // too, and also keeps n - 1 from going below the first entry.
  if (w.size() != 5 || (w[4] != "owned" && w[4] != "locked") ||
      std::from_chars(w[3].data(), w[3].data() + w[3].size(), n).ptr != w[3].data() + w[3].size() || n < 1) {
    ctx.error = "expect save gun N owned|locked";
    return;
  }
  std::optional<GameData> record = SaveLoadManager::LoadData();
  // The order matters: the record, its gun list, the list's length and the entry itself are each
  // checked before the next is touched. Gun 1 is entry 0, so n may equal the size.
  if (!record || !record->Guns || static_cast<std::size_t>(n) > record->Guns->size() || !(*record->Guns)[n - 1]) {
    ctx.failure = "the save file holds no gun " + w[3];
    return;
  }
  bool owned = (*record->Guns)[n - 1]->isUnlock;
  if (owned != (w[4] == "owned")) ctx.failure = "gun " + w[3] + " is " + (owned ? "owned" : "locked") + " in the save file";
}

/// `look DX DY`: the mouse moves by that many pixels in the next frame.
void lookCommand(engine::Engine& engine, Context& ctx) {
  const auto& w = ctx.words;
  char* end = nullptr;
  float dx = w.size() == 3 ? std::strtof(w[1].c_str(), &end) : 0.0f;
  // Kept now because the second parse reuses end. Each word must be read to its last character, so
  // 12px is refused.
  bool okX = end && *end == '\0';
  float dy = w.size() == 3 ? std::strtof(w[2].c_str(), &end) : 0.0f;
  // The word count is tested first: with a wrong count neither parse runs, end is still null and
  // must not be read.
  if (w.size() != 3 || !okX || *end != '\0') {
    ctx.error = "look DX DY (mouse pixels)";
    return;
  }
  engine.input().addMouseMotion(dx, dy);
}

/// The living enemy nearest the player that the player can see, else the nearest living one.
engine::GameObject* nearestEnemy(engine::Engine& engine, engine::FpsPlayer& player) {
  // Sight is measured from the view when the player has one, otherwise from the player's own
  // position.
  engine::Vector3 eye = player.view ? player.view->transform().position() : player.transform().position();
  engine::GameObject* best = nullptr;
  float bestScore = 1e30f;
  engine::RaycastFilter filter;
  // The ray starts at the player, whose own body would otherwise block it.
  filter.ignore = player.gameObject().getComponent<engine::Rigidbody>();
  for (engine::EnemyAgent* e : engine.findObjectsOfType<engine::EnemyAgent>()) {
    if (e->dead()) continue;
    engine::Vector3 chest = e->transform().position() + engine::Vector3{0, 1.2f, 0};
    float d = engine::distance(eye, chest);
    bool seen = false;
    if (engine::PhysicsWorld* world = engine.physics()) {
      // The ray runs 1 m past the chest point so that it does not stop short of the enemy's
      // collider. The enemy is seen only if what the ray hits belongs to it, and searching the
      // parents lets a collider on a child object count.
      auto hit = world->raycast(eye, chest - eye, d + 1.0f, filter);
      seen = hit && hit->collider->gameObject().getComponentInParent<engine::EnemyAgent>() == e;
    }
    // The penalty puts those out of sight behind those in sight: one seen at 80 m scores 80, one
    // hidden at 5 m scores 10005. Without a physics world nobody is seen, and plain distance
    // decides. This holds while distances stay below 10000 m.
    float score = d + (seen ? 0.0f : 10000.0f);
    if (score < bestScore) {
      bestScore = score;
      best = &e->gameObject();
    }
  }
  // Null when no enemy is alive.
  return best;
}

/// `face TARGET`: the first-person player turns to look at an object's middle (about 1.2 m up);
/// `face enemy` picks the nearest living enemy in sight (or, with none in sight, the nearest).
void faceCommand(engine::Engine& engine, Context& ctx) {
  const auto& w = ctx.words;
  if (w.size() != 2) {
    ctx.error = "face TARGET (tag:NAME, a path or enemy)";
    return;
  }
  auto* player = engine.findObjectOfType<engine::FpsPlayer>();
  if (w[1] == "enemy") {
    // Having no player or no living enemy is not a failure here: the reply is then none, so a
    // script can use it to tell that the fight is over. Otherwise the reply is the path of the
    // enemy faced.
    engine::GameObject* e = player ? nearestEnemy(engine, *player) : nullptr;
    if (e) player->lookAt(e->transform().position() + engine::Vector3{0, 1.2f, 0});
    ctx.reply = e ? e->path() : "none";
    return;
  }
  engine::GameObject* o = w[1].starts_with("tag:") ? engine.findWithTag(w[1].substr(4)) : engine.find(w[1]);
  if (!o || !player) {
    ctx.failure = !o ? "no object " + w[1] : "no first-person player is playing";
    return;
  }
  player->lookAt(o->transform().position() + engine::Vector3{0, 1.2f, 0});
}

// `expect save coins N`: the loaded record holds exactly N coins. The gun form is split off first
// because it has one word more and its own usage text.
void expectSave(Context& ctx) {
  const auto& w = ctx.words;
  if (w.size() >= 3 && w[2] == "gun") {
    expectSavedGun(ctx);
    return;
  }
  int32_t want = 0;
  if (w.size() != 4 || w[2] != "coins" ||
      std::from_chars(w[3].data(), w[3].data() + w[3].size(), want).ptr != w[3].data() + w[3].size()) {
    ctx.error = "expect save coins N";
    return;
  }
  std::optional<GameData> record = SaveLoadManager::LoadData();
  if (!record) {
    ctx.failure = "the save file " + SaveLoadManager::filePath() + " holds no record";
  } else if (record->coins != want) {
    ctx.failure = "the save file holds " + std::to_string(record->coins) + " coins, not " + w[3];
  }
}

// `expect audio PATH playing|paused|stopped`: the state of the audio source on that very object.
// The object is named by path only; tag: is not understood here.
void expectAudio(engine::Engine& engine, Context& ctx) {
  const auto& w = ctx.words;
  if (w.size() != 4 || (w[3] != "playing" && w[3] != "paused" && w[3] != "stopped")) {
    ctx.error = "expect audio PATH playing|paused|stopped";
    return;
  }
  engine::GameObject* o = engine.find(w[2]);
  engine::AudioSource* source = o ? o->getComponent<engine::AudioSource>() : nullptr;
  if (!source) {
    ctx.failure = "no audio source at " + w[2];
    return;
  }
  // Stopped is whatever is neither playing nor paused, so a source that was never started counts
  // as stopped.
  std::string state = source->isPlaying() ? "playing" : source->isPaused() ? "paused" : "stopped";
  if (state != w[3]) ctx.failure = w[2] + " is " + state + ", not " + w[3];
}

// `expect enabled PATH TYPE` and `expect disabled PATH TYPE`: the component's own switch, whether
// or not its object is active. Which of the two is wanted is read from w[1].
void expectEnabled(engine::Engine& engine, Context& ctx) {
  const auto& w = ctx.words;
  if (w.size() != 4) {
    ctx.error = "expect " + w[1] + " PATH TYPE";
    return;
  }
  engine::GameObject* o = engine.find(w[2]);
  if (!o) {
    ctx.failure = "no object at " + w[2];
    return;
  }
  for (const auto& c : o->components()) {
    // The first component with exactly this type name decides, and later ones of the same type are
    // not looked at. A missing component fails both forms, so disabled cannot stand for absent.
    if (c->typeName() != w[3]) continue;
    bool want = w[1] == "enabled";
    if (c->enabled() != want) ctx.failure = w[3] + " on " + w[2] + " is " + (c->enabled() ? "enabled" : "disabled");
    return;
  }
  ctx.failure = "no " + w[3] + " on " + w[2];
}

/// `expect field PATH TYPE FIELD VALUE`: a field of the component of that type on that object,
/// active or not (several enemies of one type, the paused player).
void expectField(engine::Engine& engine, Context& ctx) {
  const auto& w = ctx.words;
  if (w.size() != 6) {
    ctx.error = "expect field PATH TYPE FIELD VALUE";
    return;
  }
  engine::GameObject* o = engine.find(w[2]);
  engine::Component* c = o ? o->getComponent(w[3]) : nullptr;
  const engine::TypeInfo* type = engine.types().find(w[3]);
  const engine::FieldInfo* field = type ? type->field(w[4]) : nullptr;
  // The message names the outermost thing missing: the object, then the component, then the field.
  if (!c || !field) {
    ctx.failure = !o ? "no object at " + w[2] : !c ? "no " + w[3] + " on " + w[2] : "no field " + w[4] + " on " + w[3];
    return;
  }
  std::string seen = field->text(*c);
  char* end = nullptr;
  double want = std::strtod(w[5].c_str(), &end);
  // True only when the whole wanted word is a number; otherwise just the exact text can match, as
  // for names and words.
  bool number = end && *end == '\0' && !w[5].empty();
  double got = std::strtod(seen.c_str(), &end);
  // The slack is 0.001 for values up to 1 and a thousandth of the value above that: for a wanted
  // 250 anything from 249.75 to 250.25 passes. The field's text must be a number to its end as
  // well.
  bool close = number && end && *end == '\0' && std::abs(got - want) <= 1e-3 * std::max(1.0, std::abs(want));
  if (seen != w[5] && !close) ctx.failure = w[2] + " " + w[3] + "." + w[4] + " is " + seen + ", not " + w[5];
}

/// `expect speed TARGET below|above V`: the speed of the object's body (m/s).
void expectSpeed(engine::Engine& engine, Context& ctx) {
  const auto& w = ctx.words;
  std::optional<float> parsed = w.size() == 5 ? engine::parseFloat(w[4]) : std::nullopt;
  bool number = parsed.has_value();
  float limit = parsed.value_or(0.0f);
  if (!number || (w[3] != "below" && w[3] != "above")) {
    ctx.error = "expect speed TARGET below|above V";
    return;
  }
  engine::GameObject* o = w[2].starts_with("tag:") ? engine.findWithTag(w[2].substr(4)) : engine.find(w[2]);
  // A body is required even for a vessel, although speedOf then takes the speed from its
  // controller.
  engine::Rigidbody* body = o ? o->getComponent<engine::Rigidbody>() : nullptr;
  if (!body) {
    ctx.failure = "no physics body at " + w[2];
    return;
  }
  float speed = speedOf(*o);
  bool below = w[3] == "below";
  // Both limits are strict, so a speed of exactly 5 is neither below nor above 5. Written as a
  // negation, the test also fails a speed that is NaN, which a plain reversed comparison would let
  // pass.
  if (below ? !(speed < limit) : !(speed > limit)) {
    char line[120];
    std::snprintf(line, sizeof line, "%s moves at %.3f m/s, not %s %s", w[2].c_str(), speed, w[3].c_str(), w[4].c_str());
    ctx.failure = line;
  }
}

/// `expect heading TARGET DEGREES [within D]`: the object's nose points that way on the ground
/// (0 along +Z, 90 along +X, as `locate` has it), within D degrees (15 unless given).
void expectHeading(engine::Engine& engine, Context& ctx) {
  const auto& w = ctx.words;
  std::optional<float> wanted = w.size() >= 4 ? engine::parseFloat(w[3]) : std::nullopt;
  // Six words must end in within and a number, four words get the default, and any other count
  // leaves this empty and so ends in the usage error.
  std::optional<float> within = w.size() == 6 && w[4] == "within" ? engine::parseFloat(w[5])
                                : w.size() == 4               ? std::optional<float>(15.0f)
                                                              : std::nullopt;
  if (!wanted || !within) {
    ctx.error = "expect heading TARGET DEGREES [within D]";
    return;
  }
  engine::GameObject* o = w[2].starts_with("tag:") ? engine.findWithTag(w[2].substr(4)) : engine.find(w[2]);
  if (!o) {
    ctx.failure = "no object " + w[2];
    return;
  }
  engine::Vector3 f = o->transform().forward();
  float yaw = std::atan2(f.x, f.z) * 57.2957795f;
  // remainder folds the difference into -180 to 180, so headings on both sides of the wrap compare
  // rightly: a yaw of -179 against a wanted 178 differs by -357, which becomes 3.
  float off = std::abs(std::remainder(yaw - *wanted, 360.0f));
  if (off > *within) {
    char line[160];
    std::snprintf(line, sizeof line, "%s heads %.1f degrees, %.1f off %s", w[2].c_str(), yaw < 0 ? yaw + 360 : yaw,
                  off, w[3].c_str());
    ctx.failure = line;
  }
}

}  // namespace

// The extension keeps a reference to the engine, so the engine must outlive the runner's use of
// it. It returns true for each command it recognises, even one with wrong arguments, whose usage
// is then in ctx.error; false means the words are not its own.
void addPlaytestCommands(engine::Engine& engine, engine::ScriptRunner& runner) {
  runner.addExtension([&engine](Context& ctx) {
    const auto& w = ctx.words;
    if (w.empty()) return false;
    if (w[0] == "autopilot") {
      // The game plays the running transport level itself, with the player's inputs.
      // `autopilot clumsy` plays on with a newcomer's mistakes, drawn from the run's seed.
      // `autopilot advise` tells what it would do and does nothing.
      if (w.size() != 2 || (w[1] != "on" && w[1] != "off" && w[1] != "clumsy" && w[1] != "exact" && w[1] != "advise")) {
        ctx.error = "autopilot on|off|clumsy|exact|advise";
      } else if (w[1] == "advise") {
        Autopilot::instance(engine).setAdvising();
      } else if (w[1] == "clumsy" || w[1] == "exact") {
        // Exact is the opposite of clumsy and goes through the same call with false.
        Autopilot::instance(engine).setClumsy(w[1] == "clumsy", engine.config().seed);
      } else {
        Autopilot::instance(engine).setOn(w[1] == "on");
      }
      return true;
    }
    if (w[0] == "clock") {
      // Simulated seconds so far, for long runs that count their play time.
      if (w.size() != 1) ctx.error = "clock";
      else ctx.reply = std::to_string(engine.time().unscaledTime());
      return true;
    }
    if (w[0] == "look") {
      lookCommand(engine, ctx);
      return true;
    }
    if (w[0] == "face") {
      faceCommand(engine, ctx);
      return true;
    }
    if (w[0] == "locate") {
      locateCommand(engine, ctx);
      return true;
    }
    // The size is checked before w[1] is read, since a bare expect has no second word. Each form
    // of expect is matched separately, so one not listed here falls through to the final false.
    if (w[0] == "expect" && w.size() >= 2 && w[1] == "speed") {
      expectSpeed(engine, ctx);
      return true;
    }
    if (w[0] == "expect" && w.size() >= 2 && w[1] == "heading") {
      expectHeading(engine, ctx);
      return true;
    }
    if (w[0] == "expect" && w.size() >= 2 && w[1] == "lane") {
      expectLane(engine, ctx);
      return true;
    }
    // The check returns an empty text when everything agrees, so assigning it leaves ctx.failure
    // empty on success.
    if (w[0] == "expect" && w.size() >= 2 && w[1] == "guide") {
      // `expect guide`: the 3D arrows, the minimap and the edge arrow show the one target now.
      if (w.size() != 2) ctx.error = "expect guide";
      else ctx.failure = GuideCheck::disagreement(engine);
      return true;
    }
    if (w[0] == "expect" && w.size() >= 2 && w[1] == "save") {
      expectSave(ctx);
      return true;
    }
    if (w[0] == "expect" && w.size() >= 2 && w[1] == "field") {
      expectField(engine, ctx);
      return true;
    }
    if (w[0] == "expect" && w.size() >= 2 && w[1] == "audio") {
      expectAudio(engine, ctx);
      return true;
    }
    if (w[0] == "expect" && w.size() >= 2 && (w[1] == "enabled" || w[1] == "disabled")) {
      expectEnabled(engine, ctx);
      return true;
    }
    return false;
  });
}

}  // namespace convoy
