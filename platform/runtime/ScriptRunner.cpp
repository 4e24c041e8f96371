/*
 * Plays a script, one command a line, between the frames of a running game. beforeFrame() reads
 * lines and passes them to run() until a command has to wait, then asks for frames and looks again
 * before each one; afterFrame() must follow the frame, to let go of keys pressed for it. Targets
 * go through resolve(), which check() and the commands share. A game that is not as expected and a
 * script that makes no sense are kept apart up to the returned Status, but an interactive session
 * answers both with a "fail" line and goes on.
 */
#include "platform/runtime/ScriptRunner.h"

#include "platform/ui/Gui.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/core/Quaternion.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/TextFormat.h"
#include "platform/joystick/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Seconds of unscaled time that an `until` without its own `timeout` may take.
constexpr double kDefaultUntilTimeout = 10.0;

/// Splits a line into words; "double quoted" words keep their spaces (\" and \\ escape).
std::optional<std::vector<std::string>> tokenize(std::string_view line, std::string& error) {
  // For example, `expect text Menu/Title "Say \"hi\"" # note` gives four words, the last one being
  // Say "hi" without its outer quotes.
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    char ch = line[i];
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      ++i;
      continue;
    }
    // A # opens a comment only where a word would begin; inside a word, as in `a#b`, it is an
    // ordinary character.
    if (ch == '#' ) break;
    std::string word;
    if (ch == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // The backslash gives way to whatever follows it, so \n is just the letter n and no line
        // break. A backslash that ends the line is kept as a character.
        if (c == '\\' && i < line.size()) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "unterminated quoted text";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    // An empty pair of quotes still counts as a word, so a script can expect an empty text. Text
    // right after a closing quote starts a new word.
    words.push_back(std::move(word));
  }
  return words;
}

// Equal text passes first, which covers names and states. Numbers may then differ by 0.0001, or by
// that share of the expected value when it is larger than 1: for an expected 200 the allowance is
// 0.02.
bool sameValue(const std::string& seen, const std::string& expected) {
  if (seen == expected) return true;
  auto a = parseFloat(seen), b = parseFloat(expected);
  if (a && b) return std::abs(*a - *b) <= 1e-4f * std::max(1.0f, std::abs(*b));
  return false;
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// Holds all that lasts from one line of the script to the next. At most one command waits at a
// time, and no further line is read while it does.
struct ScriptRunner::Impl {
  // When `error` is set the other fields mean nothing and must not be reported as a result.
  // Otherwise `expected` and `seen` word the message for a check that did not hold.
  struct Check {
    bool ok = false;
    std::string expected;
    std::string seen;
    std::string error;  // a script error: the check cannot be made at all
  };
  // The pointers are for use at once: they are looked up again for each command or check and not
  // kept across frames, in which objects may go. `field` is set only together with `component`.
  struct Resolved {
    GameObject* object = nullptr;
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    std::optional<std::size_t> index;
    bool chained = false;  // .child[i] was applied
    std::string error;     // why nothing was found (a failed expectation)
    bool scriptError = false;
  };
  // Tells which fields count: Time uses `waitUntil`, Frames uses `framesLeft`, Until uses
  // `untilWords` with `deadline`. The others may hold leftovers of an earlier wait.
  enum class Waiting { None, Time, Frames, Until };

  // The engine and both streams are borrowed, so they must outlive the runner.
  Engine& engine;
  std::istream& in;
  std::string source;
  bool interactive;
  std::ostream& out;
  std::vector<Extension> extensions;
  int lineNo = 0;
  std::string line;
  Waiting waiting = Waiting::None;
  double waitUntil = 0.0;
  long framesLeft = 0;
  // The bare condition, without `until` and `timeout N`, ready to be passed to check() again
  // before each frame.
  std::vector<std::string> untilWords;
  double deadline = 0.0;
  // Keys given without `down` or `up`, held for one frame. The two lists stay apart because
  // physical keys are released through a different call.
  std::vector<Key> releaseAfterFrame;
  std::vector<Key> releasePhysicalAfterFrame;

  Impl(Engine& e, std::istream& i, std::string s, bool inter, std::ostream& o)
      : engine(e), in(i), source(std::move(s)), interactive(inter), out(o) {}

  // --- Targets --------------------------------------------------------------------------------

  Resolved resolve(const std::string& whole) {
    // Reads `Menu/List:Shop.items[2].child[0]` as the owner Menu/List, its component Shop, the
    // field items, element 2, and the first child of the object found there. Each failure fills
    // `error`; `scriptError` joins it when the text is malformed or names a field that the type
    // lacks, which playing on cannot mend.
    Resolved r;
    if (whole.starts_with("tag:")) {
      r.object = engine.findWithTag(whole.substr(4));
      if (!r.object) r.error = "no active object tagged " + whole.substr(4);
      return r;
    }
    // path/to/object:TYPE.FIELD names the component on that object (active or not).
    std::string owner;
    std::string text = whole;
    // The last colon divides, so the owner's path may contain colons itself.
    if (std::size_t colon = whole.rfind(':'); colon != std::string::npos) {
      owner = whole.substr(0, colon);
      text = whole.substr(colon + 1);
    }
    std::size_t dot = text.find('.');
    // What stands before the first dot is a type only when the registry knows it. Otherwise the
    // text is looked up as an object path, so names with dots in them still work.
    const TypeInfo* type = dot == std::string::npos ? nullptr : engine.types().find(text.substr(0, dot));
    if (!type) {
      r.object = engine.find(text);
      if (!r.object) r.error = "no object at " + text;
      return r;
    }
    std::string typeName = text.substr(0, dot);
    if (!owner.empty()) {
      GameObject* o = engine.find(owner);
      r.component = o ? o->getComponent(typeName) : nullptr;
      if (!r.component) {
        r.error = o ? owner + " has no " + typeName : "no object at " + owner;
        return r;
      }
    } else {
      // Without an owner there must be exactly one match; with two, the script would not say which
      // one it means.
      std::vector<Component*> found = engine.findComponentsByName(typeName);
      if (found.size() != 1) {
        r.error = found.empty() ? "no active " + typeName
                                : std::to_string(found.size()) + " active " + typeName + " components";
        return r;
      }
      r.component = found[0];
    }
    std::string_view rest = std::string_view(text).substr(dot + 1);
    // For `items[2].child[0]` the name is `items` and `[2].child[0]` is left over. With neither a
    // dot nor a bracket, the name is the whole rest.
    std::size_t end = rest.find_first_of(".[");
    std::string fieldName(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    r.field = type->field(fieldName);
    if (!r.field) {
      r.error = typeName + " has no field " + fieldName;
      r.scriptError = true;
      return r;
    }
    // Takes one `[N]` off the front of `rest`. On failure `rest` is left alone; an empty, negative
    // or partly numeric index such as `[2a]` fails.
    auto readIndex = [&](std::size_t& value) -> bool {
      if (!rest.starts_with("[")) return false;
      std::size_t close = rest.find(']');
      if (close == std::string_view::npos) return false;
      auto [p, ec] = std::from_chars(rest.data() + 1, rest.data() + close, value);
      if (ec != std::errc() || p != rest.data() + close) return false;
      rest.remove_prefix(close + 1);
      return true;
    };
    std::size_t index = 0;
    if (rest.starts_with("[")) {
      if (!readIndex(index)) {
        r.error = "bad index in " + text;
        r.scriptError = true;
        return r;
      }
      r.index = index;
      // A missing element is an unmet expectation and no script error, so `until` can wait for a
      // list to grow.
      if (index >= r.field->length(*r.component)) {
        r.error = typeName + "." + fieldName + " has no element " + std::to_string(index);
        return r;
      }
    }
    // An empty object is no error yet: `value` reads the field itself, and only a `.child` step or
    // a caller that needs an object objects to it.
    r.object = r.field->object(*r.component, r.index);
    while (!rest.empty()) {
      if (!rest.starts_with(".child")) {
        r.error = "cannot read \"" + std::string(rest) + "\" in " + text;
        r.scriptError = true;
        return r;
      }
      // Six characters, the length of ".child".
      rest.remove_prefix(6);
      if (!readIndex(index)) {
        r.error = "bad child index in " + text;
        r.scriptError = true;
        return r;
      }
      if (!r.object) {
        r.error = text + ": the reference is empty";
        return r;
      }
      if (index >= r.object->childCount()) {
        r.error = r.object->path() + " has no child " + std::to_string(index);
        r.object = nullptr;
        return r;
      }
      r.object = &r.object->child(index);
      // `field` and `index` still describe where the chain began. This flag tells show() to
      // describe the child instead.
      r.chained = true;
    }
    return r;
  }

  // The object's own Text wins over one below it, so a script can name a button and check its
  // label.
  static Text* textOf(GameObject& o) {
    if (Text* t = o.getComponent<Text>()) return t;
    return o.getComponentInChildren<Text>(true);
  }

  // A field shows its value. A plain object or a `.child` result shows its own Text, else whether
  // it is active; unlike textOf(), this does not search the children.
  std::string show(const Resolved& r) {
    if (r.field && !r.chained) {
      return r.index ? r.field->elementText(*r.component, *r.index) : r.field->text(*r.component);
    }
    if (!r.object) return "null";
    if (Text* t = r.object->getComponent<Text>()) return t->text;
    return r.object->activeInHierarchy() ? "active" : "inactive";
  }

  // --- Conditions -----------------------------------------------------------------------------

  std::optional<std::string> prefText(const std::string& key) {
    // Finds out the kind by asking twice with different fallbacks: answers that agree cannot both
    // be fallbacks, so the value is of that kind. A stored 5 gives 5 both times, while differing
    // answers send the search on to float and then to string. has() comes first, to tell a missing
    // key from an empty text.
    PreferenceStore& p = engine.prefs();
    if (!p.has(key)) return std::nullopt;
    if (p.getInt(key, INT_MIN) == p.getInt(key, INT_MAX)) return std::to_string(p.getInt(key, 0));
    if (p.getFloat(key, -1.0f) == p.getFloat(key, 1.0f)) return formatFloat(p.getFloat(key, 0.0f));
    return p.getString(key, "");
  }

  // Looks once, at this moment, and never waits; `until` gets its patience from beforeFrame()
  // calling this again. `w` begins with the condition's name, without `expect`.
  Check check(const std::vector<std::string>& w) {
    Check c;
    if (w.empty()) {
      c.error = "nothing to check";
      return c;
    }
    const std::string& what = w[0];
    // `n` counts the condition's own name, so needs(3) stands for two arguments, and the message
    // takes one off.
    auto needs = [&](std::size_t n) {
      if (w.size() != n) c.error = "expect " + what + " takes " + std::to_string(n - 1) + " argument(s)";
      return w.size() == n;
    };
    if (what == "active" || what == "inactive") {
      if (!needs(2)) return c;
      Resolved r = resolve(w[1]);
      if (r.scriptError) {
        c.error = r.error;
        return c;
      }
      bool active = r.object && r.object->activeInHierarchy();
      c.expected = what;
      c.seen = r.object ? (active ? "active" : "inactive") : r.error;
      // An object that cannot be found fails `inactive` as well as `active`, so a misspelt path
      // does not pass for a hidden object.
      c.ok = r.object && active == (what == "active");
      return c;
    }
    if (what == "value") {
      if (!needs(3)) return c;
      Resolved r = resolve(w[1]);
      // An object that was found but named without a field has no value to compare, which is a
      // script error. A target that is not there yet stays a plain failure, so that `until` can
      // wait for it.
      if (r.scriptError || (!r.field && r.error.empty())) {
        c.error = r.error.empty() ? w[1] + " is not a TYPE.FIELD" : r.error;
        return c;
      }
      c.expected = w[2];
      c.seen = r.error.empty() ? show(r) : r.error;
      c.ok = r.error.empty() && sameValue(c.seen, w[2]);
      return c;
    }
    if (what == "text") {
      if (!needs(3)) return c;
      Resolved r = resolve(w[1]);
      if (r.scriptError) {
        c.error = r.error;
        return c;
      }
      c.expected = inQuotes(w[2]);
      Text* t = r.object ? textOf(*r.object) : nullptr;
      c.seen = t ? inQuotes(t->text) : (r.object ? r.object->path() + " shows no text" : r.error);
      // Texts must match exactly, without the allowance for numbers: "10" is not "10.0" here.
      c.ok = t && t->text == w[2];
      return c;
    }
    if (what == "pref") {
      if (!needs(3)) return c;
      auto v = prefText(w[1]);
      c.expected = w[2];
      c.seen = v ? *v : "(no such key)";
      c.ok = v && sameValue(*v, w[2]);
      return c;
    }
    if (what == "scene") {
      if (!needs(2)) return c;
      c.expected = w[1];
      c.seen = engine.activeSceneName();
      c.ok = c.seen == w[1];
      return c;
    }
    if (what == "timescale") {
      if (!needs(2)) return c;
      c.expected = w[1];
      c.seen = formatFloat(engine.time().timeScale());
      c.ok = sameValue(c.seen, w[1]);
      return c;
    }
    if (what == "drawn" || what == "undrawn") {
      // The immediate-mode GUI of the last frame drew (or did not draw) this picture.
      if (!needs(2)) return c;
      std::size_t n = 0;
      for (const GuiCommand& g : engine.gui().commands()) n += g.kind == GuiCommand::Kind::Texture && g.texture.path == w[1];
      c.expected = what == "drawn" ? w[1] + " drawn" : w[1] + " not drawn";
      c.seen = std::to_string(n) + " time(s)";
      c.ok = what == "drawn" ? n > 0 : n == 0;
      return c;
    }
    if (what == "log") {
      if (!needs(2)) return c;
      c.expected = "a log line containing " + inQuotes(w[1]);
      c.seen = "none";
      // Any captured line counts, including one logged before this command; the first match is the
      // one reported.
      for (const auto& l : Log::captured()) {
        if (l.find(w[1]) != std::string::npos) {
          c.seen = inQuotes(l);
          c.ok = true;
          break;
        }
      }
      return c;
    }
    // Conditions added by later layers ("event", "advert") arrive through extensions.
    CommandContext ctx;
    ctx.words = w;
    // Conditions and commands go to the same extensions; the leading `expect` lets one tell a
    // check from a command of the same name.
    ctx.words.insert(ctx.words.begin(), "expect");
    for (auto& ext : extensions) {
      // The first extension to return true owns the words and the rest are not asked. Its `error`,
      // then its `failure`, decides the result; with both empty the check holds.
      if (ext(ctx)) {
        if (!ctx.error.empty()) {
          c.error = ctx.error;
        } else if (!ctx.failure.empty()) {
          c.expected = w[0];
          c.seen = ctx.failure;
        } else {
          c.ok = true;
        }
        return c;
      }
    }
    c.error = "unknown check \"" + what + "\"";
    return c;
  }

  // --- Commands -------------------------------------------------------------------------------

  enum class Outcome { Ok, Wait, Fail, Error };
  // Fail means the game is not as the script wants, Error that the script itself is wrong. Wait
  // means run() has set `waiting` and the command is not finished.
  struct Result {
    Outcome outcome = Outcome::Ok;
    std::string text;  // reply for Ok, message for Fail and Error
  };
  static Result ok(std::string reply = "") { return {Outcome::Ok, std::move(reply)}; }
  static Result fail(std::string m) { return {Outcome::Fail, std::move(m)}; }
  static Result error(std::string m) { return {Outcome::Error, std::move(m)}; }

  // `object` is written only when the result is Ok, so callers must look at the outcome before
  // using it.
  Result objectTarget(const std::string& text, GameObject*& object) {
    Resolved r = resolve(text);
    if (r.scriptError) return error(r.error);
    // A field whose reference is empty resolves without an error text and still yields no object.
    if (!r.object) return fail(r.error.empty() ? text + " names no object" : r.error);
    object = r.object;
    return ok();
  }

  // Refuses a button that is hidden, switched off or not interactable. `release` does not come
  // through here, so a button that became inactive while held can still be let go.
  Result buttonTarget(const std::string& text, Button*& button) {
    GameObject* o = nullptr;
    Result r = objectTarget(text, o);
    if (r.outcome != Outcome::Ok) return r;
    button = o->getComponent<Button>();
    if (!button) return fail(o->path() + " has no button");
    if (!o->activeInHierarchy()) return fail(o->path() + " is inactive");
    if (!button->interactable || !button->enabled()) return fail(o->path() + " is not clickable");
    return ok();
  }

  // `w` must have at least one word; beforeFrame() skips empty lines for this reason.
  Result run(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    // Counts arguments without the command's name: args(1, 2) accepts two or three words.
    auto args = [&](std::size_t min, std::size_t max) { return w.size() >= min + 1 && w.size() <= max + 1; };
    if (cmd == "expect") {
      Check c = check({w.begin() + 1, w.end()});
      if (!c.error.empty()) return error(c.error);
      if (!c.ok) return fail("expected " + c.expected + "\n  seen     " + c.seen);
      return ok();
    }
    if (cmd == "until") {
      std::vector<std::string> cond(w.begin() + 1, w.end());
      double timeout = kDefaultUntilTimeout;
      // `until scene Menu timeout 5` leaves the condition `scene Menu` and a limit of 5 seconds.
      if (cond.size() >= 2 && cond[cond.size() - 2] == "timeout") {
        auto t = parseSeconds(cond.back());
        if (!t) return error("bad timeout " + cond.back() + " (seconds from 0 to " + formatFloat(kLongestSeconds) + ")");
        timeout = *t;
        cond.resize(cond.size() - 2);
      }
      // The first look comes at once: a condition that already holds costs no frame, and a
      // malformed one is reported now and not at the deadline.
      Check c = check(cond);
      if (!c.error.empty()) return error(c.error);
      if (c.ok) return ok();
      untilWords = cond;
      deadline = engine.time().unscaledTime() + timeout;
      waiting = Waiting::Until;
      return {Outcome::Wait, ""};
    }
    if (cmd == "wait") {
      if (!args(1, 1)) return error("wait SECONDS");
      auto s = parseSeconds(w[1]);
      if (!s) return error("bad number of seconds " + w[1] + " (from 0 to " + formatFloat(kLongestSeconds) + ")");
      // Unscaled time, so the wait also ends while the game stands still at a time scale of 0.
      waitUntil = engine.time().unscaledTime() + *s;
      waiting = Waiting::Time;
      return {Outcome::Wait, ""};
    }
    if (cmd == "frames") {
      if (!args(1, 1)) return error("frames N");
      long n = 0;
      auto [p, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), n);
      if (ec != std::errc() || p != w[1].data() + w[1].size() || n < 0) return error("bad frame count " + w[1]);
      // `frames 0` waits too, but beforeFrame() finds nothing left to count and goes on without
      // playing a frame.
      framesLeft = n;
      waiting = Waiting::Frames;
      return {Outcome::Wait, ""};
    }
    if (cmd == "call") {
      if (!args(1, 2)) return error("call TYPE.OPERATION [ARG]");
      std::size_t dot = w[1].find('.');
      const TypeInfo* type = dot == std::string::npos ? nullptr : engine.types().find(w[1].substr(0, dot));
      if (!type) return error("unknown component type in " + w[1]);
      const OperationInfo* op = type->operation(w[1].substr(dot + 1));
      if (!op) return error(type->name + " has no operation " + w[1].substr(dot + 1));
      Value arg;
      // The argument is examined before the component is looked for, so a wrong script is an Error
      // even when the component is absent as well.
      if (op->arg != ArgKind::None) {
        if (w.size() != 3) return error(w[1] + " takes a " + argKindName(op->arg) + " argument");
        auto parsed = parseValue(w[2], op->arg);
        if (!parsed) return error("\"" + w[2] + "\" is not a " + argKindName(op->arg));
        arg = *parsed;
      } else if (w.size() != 2) {
        return error(w[1] + " takes no argument");
      }
      std::vector<Component*> found = engine.findComponentsByName(type->name);
      if (found.size() != 1) {
        return fail(found.empty() ? "no active " + type->name : std::to_string(found.size()) + " active " + type->name);
      }
      // The call's own result is not looked at here; a failure during it shows as a change in this
      // count.
      int before = engine.failureCount();
      engine.callOperation(*found[0], op->name, arg);
      if (engine.failureCount() != before) return fail(w[1] + " stopped with an error (see the log)");
      return ok();
    }
    if (cmd == "click" || cmd == "press" || cmd == "release") {
      if (!args(1, 1)) return error(cmd + " TARGET");
      Button* b = nullptr;
      if (cmd == "release") {
        GameObject* o = nullptr;
        Result r = objectTarget(w[1], o);
        if (r.outcome != Outcome::Ok) return r;
        b = o->getComponent<Button>();
        if (!b) return fail(o->path() + " has no button");
        if (!b->pressed()) return fail(o->path() + " is not pressed");
        engine.input().noteInput("release " + o->path());
        b->pointerUp(true);
        return ok();
      }
      Result r = buttonTarget(w[1], b);
      if (r.outcome != Outcome::Ok) return r;
      engine.input().noteInput(cmd + " " + b->gameObject().path());
      // `press` leaves the button down until `release`, while `click` lets it go within the same
      // command, with no frame between.
      b->pointerDown();
      if (cmd == "click") b->pointerUp(true);
      return ok();
    }
    if (cmd == "slider") {
      if (!args(2, 2)) return error("slider TARGET VALUE");
      GameObject* o = nullptr;
      Result r = objectTarget(w[1], o);
      if (r.outcome != Outcome::Ok) return r;
      Slider* s = o->getComponent<Slider>();
      if (!s) return fail(o->path() + " has no slider");
      if (!o->activeInHierarchy() || !s->interactable) return fail(o->path() + " cannot be moved");
      auto v = parseFloat(w[2]);
      if (!v) return error("bad slider value " + w[2]);
      s->setValue(*v);
      return ok();
    }
    if (cmd == "joystick") {
      if (!(w.size() == 3 && w[2] == "release") && w.size() != 4) return error("joystick TARGET X Y | joystick TARGET release");
      GameObject* o = nullptr;
      Result r = objectTarget(w[1], o);
      if (r.outcome != Outcome::Ok) return r;
      Joystick* stick = o->getComponent<Joystick>();
      if (!stick) return fail(o->path() + " has no joystick");
      if (w.size() == 3) {
        // Letting go works on an inactive object too; holding the stick, below, does not.
        stick->pointerUp();
        return ok();
      }
      auto x = parseFloat(w[2]), y = parseFloat(w[3]);
      if (!x || !y) return error("joystick offsets must be numbers");
      if (!o->activeInHierarchy()) return fail(o->path() + " is inactive");
      stick->holdAt(*x, *y);
      return ok();
    }
    if (cmd == "key") {
      if (!args(1, 2)) return error("key NAME [down|up]");
      auto key = keyFromName(w[1]);
      if (!key) return error("unknown key " + w[1]);
      // Without `down` or `up` the key is held for the coming frame and let go by afterFrame().
      // After `down` it stays until an `up`.
      if (w.size() == 2) {
        engine.input().pressKey(*key);
        releaseAfterFrame.push_back(*key);
      } else if (w[2] == "down") {
        engine.input().pressKey(*key);
      } else if (w[2] == "up") {
        engine.input().releaseKey(*key);
      } else {
        return error("key NAME [down|up]");
      }
      return ok();
    }
    // The player's own keyboard: through the key bindings, as the window's keys come.
    if (cmd == "keyboard") {
      if (!args(1, 2)) return error("keyboard NAME [down|up]");
      auto key = keyFromName(w[1]);
      if (!key) return error("unknown key " + w[1]);
      if (w.size() == 2 || w[2] == "down") {
        engine.input().pressPhysicalKey(*key);
        if (w.size() == 2) releasePhysicalAfterFrame.push_back(*key);
      } else if (w[2] == "up") {
        engine.input().releasePhysicalKey(*key);
      } else {
        return error("keyboard NAME [down|up]");
      }
      return ok();
    }
    if (cmd == "teleport") {
      // `turned DEGREES` turns it further about the vertical, as a player who arrived another way.
      std::optional<float> turned = w.size() == 6 && w[4] == "turned" ? parseFloat(w[5]) : std::optional<float>(0.0f);
      if ((w.size() != 4 && w.size() != 6) || w[2] != "to" || !turned) {
        return error("teleport TARGET to TARGET [turned DEGREES]");
      }
      GameObject* what = nullptr;
      GameObject* where = nullptr;
      Result r = objectTarget(w[1], what);
      if (r.outcome != Outcome::Ok) return r;
      r = objectTarget(w[3], where);
      if (r.outcome != Outcome::Ok) return r;
      // Position and rotation are both read before anything is moved: `where` may lie below `what`
      // and would move along with it.
      Vector3 pos = where->transform().position();
      // The turn stands on the left, so it goes about the world's vertical even when the target is
      // tilted.
      Quaternion rot = Quaternion::angleAxis(*turned, Vector3::up()) * where->transform().rotation();
      what->transform().setPosition(pos);
      what->transform().setRotation(rot);
      if (PhysicsWorld* physics = engine.physics()) physics->teleport(*what, pos, rot);
      return ok();
    }
    if (cmd == "pref") {
      if (!args(2, 3)) return error("pref KEY [int|float|string] VALUE");
      // Without a kind the value decides: 5 is an int, 5.5 a float, yes a string. `pref KEY string
      // 5` keeps the digits as text, and `pref KEY int 5.5` is an error. A whole number that does
      // not fit 32 bits is not an int.
      std::string kind = w.size() == 4 ? w[2] : "";
      const std::string& v = w.back();
      int32_t i = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), i);
      bool isInt = ec == std::errc() && p == v.data() + v.size();
      auto f = parseFloat(v);
      if (kind.empty()) kind = isInt ? "int" : f ? "float" : "string";
      if (kind == "int" && isInt) engine.prefs().setInt(w[1], i);
      else if (kind == "float" && f) engine.prefs().setFloat(w[1], *f);
      else if (kind == "string") engine.prefs().setString(w[1], v);
      else return error("\"" + v + "\" is not a " + kind);
      return ok();
    }
    if (cmd == "print") {
      if (!args(1, 1)) return error("print TARGET");
      Resolved r = resolve(w[1]);
      if (r.scriptError) return error(r.error);
      if (!r.error.empty()) return fail(r.error);
      return ok(show(r));
    }
    if (cmd == "log") {
      std::string text;
      // Words are joined with one space each; wider gaps survive only inside quotes.
      for (std::size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
      Log::info("script: " + text);
      return ok();
    }
    CommandContext ctx;
    ctx.words = w;
    // Extensions come after the commands above and so cannot replace them; the first one to return
    // true settles the command.
    for (auto& ext : extensions) {
      if (ext(ctx)) {
        if (!ctx.error.empty()) return error(ctx.error);
        if (!ctx.failure.empty()) return fail(ctx.failure);
        return ok(ctx.reply);
      }
    }
    // Stands after the extensions so that one of them can take `screenshot`; this is reached when
    // none did.
    if (cmd == "screenshot") return error("screenshot needs the window (run without --headless)");
    return error("unknown command \"" + cmd + "\"");
  }

  void answer(const std::string& status, const std::string& text) {
    // One line per answer: a client reads exactly one line for each command it sends.
    std::string flat;
    for (char ch : text) {
      if (ch == '\n') flat += ";";
      else flat += ch;
    }
    out << status << (flat.empty() ? "" : " " + flat) << '\n';
    // Without the flush an answer could sit in the buffer while the client waits for it before
    // sending more.
    out.flush();
  }

  // Gives for example `menu.txt:12: until scene Menu`. During a wait `line` is still the waiting
  // command, because nothing more has been read, so a timeout names the right line.
  std::string where() const { return source + ":" + std::to_string(lineNo) + ": " + std::string(trim(line)); }
};

ScriptRunner::ScriptRunner(Engine& engine, std::istream& in, std::string sourceName, bool interactive, std::ostream& out)
    : impl_(std::make_unique<Impl>(engine, in, std::move(sourceName), interactive, out)) {}

ScriptRunner::~ScriptRunner() = default;

// Extensions are asked in the order they were added.
void ScriptRunner::addExtension(Extension extension) { impl_->extensions.push_back(std::move(extension)); }

// Call it after each frame that beforeFrame() asked for; otherwise keys meant for one frame stay
// down. Clearing the lists keeps a later `down` of the same key from being undone.
void ScriptRunner::afterFrame() {
  for (Key k : impl_->releaseAfterFrame) impl_->engine.input().releaseKey(k);
  impl_->releaseAfterFrame.clear();
  for (Key k : impl_->releasePhysicalAfterFrame) impl_->engine.input().releasePhysicalKey(k);
  impl_->releasePhysicalAfterFrame.clear();
}

// Runs as many commands as it can in one call, so several may act before the same frame. RunFrame
// comes only from a wait that is not over; the other results end the script.
ScriptRunner::Status ScriptRunner::beforeFrame() {
  Impl& s = *impl_;
  for (;;) {
    if (s.waiting != Impl::Waiting::None) {
      bool done = false;
      double now = s.engine.time().unscaledTime();
      switch (s.waiting) {
        // The small allowance absorbs rounding in the summed frame times: sixty frames of 1/60 s
        // may add up to slightly less than 1 and would cost one frame more.
        case Impl::Waiting::Time: done = now + 1e-6 >= s.waitUntil; break;
        case Impl::Waiting::Frames:
          // Counts before the frame is played. `frames 2` returns RunFrame at 2 and at 1, and the
          // third call finds 0 and goes on to the next command.
          if (s.framesLeft > 0) {
            --s.framesLeft;
            return Status::RunFrame;
          }
          done = true;
          break;
        case Impl::Waiting::Until: {
          // The condition is tested before the deadline, so one that comes true at the last moment
          // still passes. Its target is resolved afresh, since the object may have appeared since
          // the last look.
          Impl::Check c = s.check(s.untilWords);
          if (c.ok) {
            done = true;
          } else if (now + 1e-6 >= s.deadline) {
            // Cleared before going on, or an interactive session would meet the same expired wait
            // again instead of reading the next line.
            s.waiting = Impl::Waiting::None;
            std::string m = "timed out: expected " + c.expected + "\n  seen     " + c.seen;
            if (s.interactive) {
              s.answer("fail", m);
              continue;
            }
            message_ = s.where() + "\n  " + m;
            return Status::Failed;
          }
          break;
        }
        case Impl::Waiting::None: break;
      }
      if (!done) return Status::RunFrame;
      s.waiting = Impl::Waiting::None;
      // The answer to a waiting command is sent here, when the wait is over; the Wait case below
      // sends none, so the client gets one line for it and not two.
      if (s.interactive) s.answer("ok", "");
    }
    // The end of the input is success, as nothing before it failed. On a live stream this call
    // blocks, so the game stands still between frames until the next command arrives.
    if (!std::getline(s.in, s.line)) return Status::Passed;
    ++s.lineNo;
    std::string tokError;
    auto words = tokenize(s.line, tokError);
    if (!words) {
      if (s.interactive) {
        s.answer("fail", tokError);
        continue;
      }
      message_ = s.where() + "\n  " + tokError;
      return Status::Error;
    }
    // Blank lines and comments get no answer, even in an interactive session.
    if (words->empty()) continue;
    Impl::Result r = s.run(*words);
    switch (r.outcome) {
      case Impl::Outcome::Ok:
        if (s.interactive) {
          s.answer("ok", r.text);
        } else if ((*words)[0] == "print") {
          // Out at once: whoever watches the output (a benchmark, a test) sees it when it happens.
          s.out << (*words)[1] << " = " << r.text << '\n';
          s.out.flush();
        }
        break;
      // Back at the top of the loop the new wait is examined at once, so one that is already over
      // needs no frame.
      case Impl::Outcome::Wait: break;
      case Impl::Outcome::Fail:
      case Impl::Outcome::Error:
        if (s.interactive) {
          s.answer("fail", r.text);
          // Leaves only the switch: an interactive session outlives a failed command and reads the
          // next one.
          break;
        }
        message_ = s.where() + "\n  " + r.text;
        return r.outcome == Impl::Outcome::Fail ? Status::Failed : Status::Error;
    }
  }
}

}  // namespace engine
