/*
 * Turns the JSON text of a scene into a tree of GameObjects with their components, and collects
 * problems in a report instead of stopping at the first. parse checks size and nesting before
 * parsing, then hands each entry of "objects" to one SceneBuilder, whose build calls itself for
 * children and buildComponent for components. References to other objects are queued meanwhile and
 * looked up by resolveAll once the roots are in place, since a path may name an object that comes
 * later in the file. The builder's counters and flags span the whole scene, not one root.
 */
#include "platform/core/SceneLoader.h"

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"

namespace engine {

// Gives "a.json: Door: message" for an object "Door", and "a.json: message" when the object is
// empty.
std::string SceneIssue::text() const {
  return file + (object.empty() ? "" : ": " + object) + ": " + message;
}

namespace {

using json = nlohmann::json;

// A reference read from a component field but not looked up yet. bind receives the object found
// and returns an error text, empty on success.
struct PendingRef {
  std::string path;
  GameObject* base;  // object whose component holds the reference (for relative paths)
  std::string where;  // object path for messages
  std::string field;
  std::function<std::string(GameObject*)> bind;
};

/// Where the text first nests deeper than `limit` arrays and objects, as "line L, /a/0/b/..."; ""
/// when it never does. Done before parsing because a deep enough document would exhaust the stack
/// of everything that walks it afterwards.
std::string tooDeepAt(std::string_view text, int limit) {
  // One open array or object: an array counts its commas in index, an object remembers its latest
  // key, and together the levels spell the reported path.
  struct Level {
    bool array = false;
    std::size_t index = 0;
    std::string key;
  };
  std::vector<Level> levels;
  std::size_t line = 1;
  std::string lastString;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') {
      ++line;
    } else if (c == '"') {
      // Strings are skipped whole, so brackets, commas and colons inside them do not count. A
      // backslash moves two characters, which passes an escaped quote but can step beyond the end
      // of a cut-off text; hence the min below.
      std::size_t start = ++i;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      lastString = std::string(text.substr(start, std::min(i, text.size()) - start));
    } else if (c == ':' && !levels.empty() && !levels.back().array) {
      levels.back().key = lastString;
    } else if (c == ',' && !levels.empty() && levels.back().array) {
      ++levels.back().index;
    } else if (c == '[' || c == '{') {
      if (static_cast<int>(levels.size()) >= limit) {
        std::string where;
        constexpr std::size_t kShown = 8;
        for (std::size_t k = 0; k < levels.size() && k < kShown; ++k) {
          where += "/" + (levels[k].array ? std::to_string(levels[k].index) : levels[k].key);
        }
        if (levels.size() > kShown) where += "/...";
        return "line " + std::to_string(line) + ", " + (where.empty() ? "/" : where);
      }
      levels.push_back({c == '[', 0, ""});
    } else if ((c == ']' || c == '}') && !levels.empty()) {
      // Either closing bracket ends the innermost level, matching or not; judging the syntax is
      // left to the parser.
      levels.pop_back();
    }
  }
  return "";
}

}  // namespace

// Builds one scene's objects; a friend of GameObject and Scene.
class SceneBuilder {
 public:
  SceneBuilder(Engine& engine, Scene& scene, const std::string& file, SceneReport& report, const json& prefabs)
      : engine_(engine), scene_(scene), file_(file), report_(report), prefabs_(prefabs) {}

  void issue(const std::string& object, const std::string& message) {
    report_.issues.push_back({file_, object, message});
  }
  // For values of the wrong JSON type: reported like any issue and also counted in wrongTypes.
  // Unknown names, missing assets and unresolved references go through issue() alone.
  void wrongType(const std::string& object, const std::string& message) {
    issue(object, message);
    ++report_.wrongTypes;
  }

  // Returns the finished subtree, or null when the entry is refused, which callers must leave out
  // of their lists. A bad value inside an object is reported and skipped; it does not cost the
  // object itself.
  std::unique_ptr<GameObject> build(const json& spec, GameObject* parent, int depth) {
    // Roots have depth 0, so depths 0 to 64 are built and 65 is refused. The nesting check on the
    // text cannot replace this one: a prefab that names itself among its children is shallow as
    // text but endless once expanded.
    if (depth > SceneLoader::kMaxObjectDepth) {
      // Said once: a prefab that holds itself would say it for every one of its copies.
      if (!tooDeep_) {
        issue(parent ? parent->path() : "", "objects nested more than " + std::to_string(SceneLoader::kMaxObjectDepth) +
                                                " deep; the deeper ones are left out");
      }
      tooDeep_ = true;
      return nullptr;
    }
    // The depth limit alone does not bound the count: a prefab holding two copies of itself
    // already makes 65535 objects in its first 16 levels.
    if (objects_ >= SceneLoader::kMaxObjects) {
      // Prefabs that hold copies of themselves multiply; one report, then nothing more is built.
      if (!tooMany_) {
        issue(parent ? parent->path() : "", "more than " + std::to_string(SceneLoader::kMaxObjects) +
                                                " objects in the scene (a prefab that holds copies of itself?); the rest is left out");
      }
      tooMany_ = true;
      return nullptr;
    }
    // Counted before the type check, so entries that are not objects use up the limit too.
    ++objects_;
    if (!spec.is_object()) {
      wrongType(parent ? parent->path() : "", "an object must be a JSON object");
      return nullptr;
    }
    // Only an object made from a prefab needs a copy of its own (the prefab with the object's
    // keys over it); any other is read where it stands, not copied with its whole subtree at
    // every level of the tree.
    json fromPrefab;
    bool usesPrefab = false;
    if (spec.contains("prefab")) {
      const json& name = spec["prefab"];
      // contains() must come first: operator[] on a const json may not be asked for a key that is
      // missing.
      if (!name.is_string() || !prefabs_.contains(name.get<std::string>())) {
        issue(parent ? parent->path() : "", "unknown prefab " + name.dump());
      } else if (!prefabs_[name.get<std::string>()].is_object()) {
        wrongType(parent ? parent->path() : "", "prefab " + name.dump() + " must be a JSON object");
      } else {
        usesPrefab = true;
        json& merged = fromPrefab;
        // Starts from the prefab and lays the object's keys over it. A prefab with tag "A" and
        // components [x], used with tag "B" and components [y], gives tag "B" and components [x,
        // y].
        merged = prefabs_[name.get<std::string>()];
        for (auto it = spec.begin(); it != spec.end(); ++it) {
          if (it.key() == "prefab") continue;
          const bool list = it.key() == "components" || it.key() == "children";
          // Lists on both sides add up. Where either is no list, neither is used: the null left
          // there is reported below as the list that it should have been.
          if (list && merged.contains(it.key())) {
            if (merged[it.key()].is_array() && it.value().is_array()) {
              for (const auto& e : it.value()) merged[it.key()].push_back(e);
            } else {
              merged[it.key()] = nullptr;
            }
          } else {
            merged[it.key()] = it.value();
          }
        }
      }
    }
    const json& merged = usesPrefab ? fromPrefab : spec;
    std::string name = "GameObject";
    // The report waits until the object exists, because the message needs its path; the object
    // keeps the name "GameObject".
    bool badName = false;
    if (merged.contains("name")) {
      if (merged["name"].is_string()) name = merged["name"].get<std::string>();
      else badName = true;
    }
    auto object = std::make_unique<GameObject>(engine_, name);
    object->parent_ = parent;
    std::string path = object->path();
    if (badName) wrongType(path, "name must be a string, not " + merged["name"].dump());
    // nlohmann::json keeps object keys sorted, so they come in alphabetical order, not file order.
    // Components and children are passed over here and built after the loop, when the object's own
    // values are set.
    for (auto it = merged.begin(); it != merged.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      if (key == "name" || key == "components" || key == "children" || key == "prefab" || key == "comment") {
        continue;
      } else if (key == "tag") {
        if (v.is_string()) object->setTag(v.get<std::string>());
        else wrongType(path, "tag must be a string");
      } else if (key == "active") {
        if (v.is_boolean()) object->activeSelf_ = v.get<bool>();
        else wrongType(path, "active must be a bool");
      } else if (key == "position" || key == "rotation" || key == "scale") {
        Vector3 vec;
        FieldLoad ctx;
        std::string err = FieldTraits<Vector3>::load(vec, v, ctx);
        if (!err.empty()) {
          wrongType(path, key + ": " + err);
        } else if (key == "position") {
          object->transform().setLocalPosition(vec);
        } else if (key == "rotation") {
          object->transform().setLocalEulerAngles(vec);
        } else {
          object->transform().setLocalScale(vec);
        }
      } else {
        issue(path, "unknown object key \"" + key + "\"");
      }
    }
    if (merged.contains("components")) {
      const json& comps = merged["components"];
      if (!comps.is_array()) wrongType(path, "components must be a list");
      else for (const auto& c : comps) buildComponent(*object, c);
    }
    if (merged.contains("children")) {
      const json& kids = merged["children"];
      if (!kids.is_array()) {
        wrongType(path, "children must be a list");
      } else {
        for (const auto& k : kids) {
          // A child joins the list only when its whole subtree is done.
          if (auto child = build(k, object.get(), depth + 1)) object->children_.push_back(std::move(child));
        }
      }
    }
    return object;
  }

  // Creates the component from its registered type and loads its fields one by one. A field that
  // is unknown or fails to load is reported and the others still load; without a known type
  // nothing is attached.
  void buildComponent(GameObject& object, const json& spec) {
    std::string path = object.path();
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
      wrongType(path, "a component needs a \"type\"");
      return;
    }
    std::string typeName = spec["type"].get<std::string>();
    const TypeInfo* type = engine_.types().find(typeName);
    if (!type) {
      issue(path, "unknown component " + typeName);
      return;
    }
    std::unique_ptr<Component> component = type->create();
    Component* c = component.get();
    bool enabled = true;
    for (auto it = spec.begin(); it != spec.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type" || key == "comment") continue;
      if (key == "enabled") {
        if (it.value().is_boolean()) enabled = it.value().get<bool>();
        else wrongType(path, typeName + ".enabled must be a bool");
        continue;
      }
      const FieldInfo* field = type->field(key);
      if (!field) {
        issue(path, "unknown field " + typeName + "." + key);
        continue;
      }
      FieldLoad ctx;
      ctx.types = &engine_.types();
      ctx.field = key;
      GameObject* base = &object;
      // Called for a field that refers to another object: it only queues the path. The object's
      // path and the field's name are copied in, as they are needed for messages after this
      // function has returned.
      ctx.deferReference = [this, base, path, typeName, key](const std::string& refPath,
                                                            std::function<std::string(GameObject*)> bind) {
        pending_.push_back({refPath, base, path, typeName + "." + key, std::move(bind)});
      };
      // A path that AssetPath finds fault with is not looked for on disk. With no assets directory
      // configured, the existence check is left out as well.
      ctx.noteAsset = [this, path, typeName, key](const std::string& asset) {
        if (std::string problem = AssetPath::problem(asset); !problem.empty()) {
          issue(path, typeName + "." + key + ": asset " + asset + " is " + problem);
          return;
        }
        std::filesystem::path full = engine_.config().assetsDir / asset;
        if (!engine_.config().assetsDir.empty() && !std::filesystem::exists(full)) {
          issue(path, typeName + "." + key + ": missing asset " + asset);
        }
      };
      std::string err;
      try {
        err = field->load(*c, it.value(), ctx);
      } catch (const json::exception& e) {
        // A value of a type the field's reader did not expect; the field keeps its default.
        err = "a value of the wrong type (" + it.value().dump().substr(0, 80) + "): " + e.what();
      }
      if (!err.empty()) wrongType(path, typeName + "." + key + " (" + field->kind + "): " + err);
    }
    // Attached only after its fields are loaded. enabled is held back until now because it is set
    // on what addComponent returns; it stays true if the key is absent or not a bool.
    object.addComponent(std::move(component), type->callbacks).setEnabled(enabled);
  }

  // Paths starting with a dot step are relative to the object holding the reference, others start
  // at a root's name. Null means that nothing was found.
  GameObject* resolve(const PendingRef& ref) {
    std::string_view p = ref.path;
    GameObject* node = nullptr;
    if (p.starts_with("./") || p == "." || p.starts_with("../") || p == "..") {
      node = ref.base;
      // Takes the leading steps one at a time. From Room/Switch, "../Door/Handle" moves to Room
      // and leaves "Door/Handle" for findChild. Stepping above a root makes node null and ends the
      // search.
      while (node && (p.starts_with("./") || p.starts_with("../") || p == "." || p == "..")) {
        if (p.starts_with("../") || p == "..") node = node->parent();
        p.remove_prefix(std::min<std::size_t>(p.size(), p.starts_with("../") || p == ".." ? 3 : 2));
      }
      if (!node) return nullptr;
      return p.empty() ? node : node->findChild(p);
    }
    std::size_t slash = p.find('/');
    std::string_view rootName = p.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    for (auto& root : scene_.roots_) {
      // Roots may share a name: if the first match lacks the rest of the path, the next one is
      // tried.
      if (root->name() == rootName) {
        if (GameObject* g = root->findChild(rest)) return g;
      }
    }
    return nullptr;
  }

  // Must run after the last root has joined the scene, since resolve searches the scene's roots. A
  // reference that fails is reported and the rest are still bound.
  void resolveAll() {
    for (const PendingRef& ref : pending_) {
      GameObject* target = resolve(ref);
      if (!target) {
        issue(ref.where, ref.field + ": unresolved reference \"" + ref.path + "\"");
        continue;
      }
      std::string err = ref.bind(target);
      if (!err.empty()) issue(ref.where, ref.field + ": \"" + ref.path + "\": " + err);
    }
  }

 private:
  Engine& engine_;
  Scene& scene_;
  const std::string& file_;
  SceneReport& report_;
  // Refers into the parsed document or to an empty object, so whichever it is must outlive the
  // builder.
  const json& prefabs_;
  std::vector<PendingRef> pending_;
  std::size_t objects_ = 0;
  bool tooMany_ = false;
  bool tooDeep_ = false;
};

// Returns null in three cases: text too large, nested too deep, or not a JSON object. Each adds
// one issue. Otherwise a scene comes back even if it has problems, so the caller has to look at
// the report.
std::unique_ptr<Scene> SceneLoader::parse(Engine& engine, const std::string& name, int buildIndex,
                                          std::string_view text, const std::string& file, SceneReport& report) {
  if (text.size() > kMaxFileBytes) {
    report.issues.push_back({file, "", "not a scene: larger than " + std::to_string(kMaxFileBytes) + " bytes"});
    return nullptr;
  }
  if (std::string at = tooDeepAt(text, kMaxJsonDepth); !at.empty()) {
    report.issues.push_back({file, "", "not a scene: arrays and objects nested more than " +
                                           std::to_string(kMaxJsonDepth) + " deep at " + at});
    return nullptr;
  }
  // With exceptions off, a syntax error yields a discarded value instead of a throw, so broken
  // text and valid JSON such as [] end in the same message.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    report.issues.push_back({file, "", "not a scene: the file is not a JSON object"});
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(name, buildIndex);
  static const json kNoPrefabs = json::object();
  // Without an object under "prefabs", lookups go to an empty one, and each use of a prefab is
  // then reported as unknown.
  const json& prefabs = doc.contains("prefabs") && doc["prefabs"].is_object() ? doc["prefabs"] : kNoPrefabs;
  SceneBuilder builder(engine, *scene, file, report, prefabs);
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "objects" && it.key() != "prefabs" && it.key() != "comment") {
      builder.issue("", "unknown scene key \"" + it.key() + "\"");
    }
  }
  if (doc.contains("objects")) {
    if (!doc["objects"].is_array()) {
      builder.wrongType("", "objects must be a list");
    } else {
      for (const auto& spec : doc["objects"]) {
        try {
          if (auto root = builder.build(spec, nullptr, 0)) scene->roots_.push_back(std::move(root));
        } catch (const json::exception& e) {
          // Every value is checked where it is read; this only keeps one that slipped through
          // from ending the program instead of being reported.
          builder.wrongType("", std::string("a value of the wrong type: ") + e.what());
        }
      }
    }
  }
  builder.resolveAll();
  return scene;
}

}  // namespace engine
