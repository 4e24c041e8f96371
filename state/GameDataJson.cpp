/*
 * Turns the save record into JSON text and back. Writing builds an ordered document; reading
 * parses the text, checks the member names of each object, then converts the values one by one.
 * The helpers signal a problem by throwing, and fromJson() turns that into a result with an error
 * text and no record. A null array, an empty array and a null entry stay distinct in both
 * directions.
 */
#include "state/GameDataJson.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace convoy {

namespace {

using Json = nlohmann::ordered_json;

// Shared by chapters and guns; `toJson` converts one present element. An absent array becomes
// null, while an empty one becomes [].
template <typename T, typename ToJson>
Json arrayToJson(const std::optional<std::vector<std::optional<T>>>& array, ToJson toJson) {
  if (!array) return nullptr;
  Json out = Json::array();
  for (const auto& element : *array) out.push_back(element ? toJson(*element) : Json(nullptr));
  return out;
}

// Separates this parser's own refusals from the library's exceptions; it does not leave
// fromJson().
class BadJson : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Checks that an object has exactly these members; `where` names it in messages.
void requireMembers(const Json& object, std::initializer_list<std::string_view> names, const std::string& where) {
  if (!object.is_object()) throw BadJson(where + " must be an object");
  for (std::string_view name : names) {
    if (!object.contains(name)) throw BadJson(where + " lacks member \"" + std::string(name) + "\"");
  }
  // The first loop finds missing members, this one finds extra ones. Together they make the names
  // match exactly, whatever their order.
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (std::string_view name : names) known = known || key == name;
    if (!known) throw BadJson(where + " has unknown member \"" + key + "\"");
  }
}

bool toBool(const Json& object, const char* name, const std::string& where) {
  const Json& value = object.at(name);
  if (!value.is_boolean()) throw BadJson(where + " member \"" + name + "\" must be true or false");
  return value.get<bool>();
}

// Refuses values that would not survive the conversion: 2147483648 is one too large, and 1.0 is
// stored as a floating-point number, so it is no integer here.
int32_t toInt32(const Json& object, const char* name, const std::string& where) {
  const Json& value = object.at(name);
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  // The library reports unsigned numbers as integers too, so they are excluded from the signed
  // branch. Comparing them as unsigned keeps a value above the int64_t range from wrapping to a
  // negative one and passing.
  const bool fits = (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(kMax)) ||
                    (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= kMin &&
                     value.get<int64_t>() <= kMax);
  if (!fits) {
    throw BadJson(where + " member \"" + name + "\" must be an integer from " + std::to_string(kMin) + " to " +
                  std::to_string(kMax));
  }
  return static_cast<int32_t>(value.get<int64_t>());
}

// Reads an array whose entries may be null. `fromJson` receives each element with its position,
// such as "Guns[2]", so that messages point at the faulty entry.
template <typename T, typename FromJson>
std::optional<std::vector<std::optional<T>>> arrayFromJson(const Json& value, const char* name, FromJson fromJson) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_array()) throw BadJson(std::string("member \"") + name + "\" must be an array or null");
  std::vector<std::optional<T>> out;
  for (size_t i = 0; i < value.size(); ++i) {
    const Json& element = value[i];
    if (element.is_null()) {
      // A null entry still takes its place, because guns are matched to weapons by index: [null,
      // gun] must leave the gun at index 1.
      out.emplace_back();
    } else {
      out.emplace_back(fromJson(element, std::string(name) + "[" + std::to_string(i) + "]"));
    }
  }
  return out;
}

// nlohmann keeps the last of repeated keys without a word; a repeated key is a mistake worth naming.
Json parseWithoutRepeatedKeys(std::string_view text) {
  // One set of keys for each object still open, the innermost last. Two guns may both have
  // "isUnlock", since each object starts with a fresh set.
  std::vector<std::set<std::string>> open;
  std::string repeated;
  const auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    if (event == Event::object_start) open.emplace_back();
    if (event == Event::object_end && !open.empty()) open.pop_back();
    // insert() reports false for a key already in the innermost set. Only the first repeat is
    // remembered, and parsing carries on to the end.
    if (event == Event::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second &&
        repeated.empty()) {
      repeated = parsed.get<std::string>();
    }
    // Returning false would make the parser discard the value.
    return true;
  };
  Json json = Json::parse(text.begin(), text.end(), callback);
  // Checked after parsing, so a syntax error anywhere in the text is reported ahead of a repeated
  // key.
  if (!repeated.empty()) throw BadJson("member \"" + repeated + "\" appears twice");
  return json;
}

}  // namespace

std::string GameDataJson::toJson(const GameData& data) {
  // The ordered JSON type keeps insertion order, so the order of the assignments below is the
  // order of members in the text.
  Json json;
  json["isFirstTime"] = data.isFirstTime;
  json["isUnlimitedAmmo"] = data.isUnlimitedAmmo;
  json["coins"] = data.coins;
  json["chapters"] = arrayToJson(data.chapters, [](const Chapters& c) {
    Json out;
    out["isUnlock"] = c.isUnlock;
    out["unlockLevels"] = c.unlockLevels;
    return out;
  });
  json["continuesDaysPlaying"] = data.continuesDaysPlaying;
  json["Guns"] = arrayToJson(data.Guns, [](const PlayerGun& g) {
    Json out;
    out["isUnlock"] = g.isUnlock;
    out["Ammo"] = g.Ammo;
    return out;
  });
  return json.dump();
}

GameDataJsonResult GameDataJson::fromJson(std::string_view text) {
  try {
    const Json json = parseWithoutRepeatedKeys(text);
    const std::string root = "the record";
    // Must come before the conversions: it ensures that the lookups by name below find their
    // members.
    requireMembers(json, {"isFirstTime", "isUnlimitedAmmo", "coins", "chapters", "continuesDaysPlaying", "Guns"},
                   root);
    GameData data;
    data.isFirstTime = toBool(json, "isFirstTime", root);
    data.isUnlimitedAmmo = toBool(json, "isUnlimitedAmmo", root);
    data.coins = toInt32(json, "coins", root);
    // The checks run in sequence and stop at the first failure, so a bad `coins` value hides a bad
    // chapter until it is corrected.
    data.chapters = arrayFromJson<Chapters>(json.at("chapters"), "chapters", [](const Json& e, const std::string& at) {
      requireMembers(e, {"isUnlock", "unlockLevels"}, at);
      return Chapters{toBool(e, "isUnlock", at), toInt32(e, "unlockLevels", at)};
    });
    data.continuesDaysPlaying = toInt32(json, "continuesDaysPlaying", root);
    data.Guns = arrayFromJson<PlayerGun>(json.at("Guns"), "Guns", [](const Json& e, const std::string& at) {
      requireMembers(e, {"isUnlock", "Ammo"}, at);
      return PlayerGun{toBool(e, "isUnlock", at), toInt32(e, "Ammo", at)};
    });
    return {data, {}};
  } catch (const BadJson& error) {
    // Both handlers give the same prefix; this one covers refused content, the next one syntax
    // errors from the library. Other exceptions, such as running out of memory, pass through to
    // the caller.
    return {std::nullopt, std::string("bad save record JSON: ") + error.what()};
  } catch (const nlohmann::json::exception& error) {
    return {std::nullopt, std::string("bad save record JSON: ") + error.what()};
  }
}

}  // namespace convoy
