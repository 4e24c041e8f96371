/*
 * Checks the conversion of the GameData record to JSON text and back. Writing is compared with
 * exact text, including how absent lists and absent elements appear as null, and a round trip
 * shows that reading restores an equal record. Reading returns either a record or an error
 * message. The rejection tests feed it damaged text, mostly made by replacing one member's value
 * in a valid record, and look for the part of the message that names the problem.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "state/GameDataJson.h"

namespace {

using convoy::Chapters;
using convoy::GameData;
using convoy::GameDataJson;
using convoy::PlayerGun;

TEST(GameDataJson, WritesOneLineInDeclarationOrder) {
  GameData data{.isFirstTime = true, .coins = 1500, .continuesDaysPlaying = 3};
  // An empty optional inside the list is written as a null element, while a list that is itself
  // absent is written as null in place of the array.
  data.chapters = std::vector<std::optional<Chapters>>{Chapters{true, 0}, std::nullopt};
  data.Guns = std::vector<std::optional<PlayerGun>>{PlayerGun{true, 120}};
  EXPECT_EQ(GameDataJson::toJson(data),
            R"({"isFirstTime":true,"isUnlimitedAmmo":false,"coins":1500,"chapters":[{"isUnlock":true,"unlockLevels":0},null],)"
            R"("continuesDaysPlaying":3,"Guns":[{"isUnlock":true,"Ammo":120}]})");
  EXPECT_EQ(GameDataJson::toJson(GameData{}),
            R"({"isFirstTime":false,"isUnlimitedAmmo":false,"coins":0,"chapters":null,"continuesDaysPlaying":0,"Guns":null})");
}

TEST(GameDataJson, ParsesWhatItWrites) {
  // The smallest and largest 32-bit values must survive the trip, which pins both ends of the
  // accepted range.
  GameData data{.isUnlimitedAmmo = true, .coins = INT32_MIN, .continuesDaysPlaying = INT32_MAX};
  // An empty list must come back as an empty list; the comparison would fail if it were read as an
  // absent one.
  data.chapters = std::vector<std::optional<Chapters>>{};
  data.Guns = std::vector<std::optional<PlayerGun>>{std::nullopt, PlayerGun{false, -7}, std::nullopt};
  const auto parsed = GameDataJson::fromJson(GameDataJson::toJson(data));
  ASSERT_TRUE(parsed.record) << parsed.error;
  EXPECT_EQ(*parsed.record, data);
}

TEST(GameDataJson, AcceptsMembersInAnyOrderAndSurroundingSpace) {
  const auto parsed = GameDataJson::fromJson(
      "  {\"Guns\":null, \"continuesDaysPlaying\":2, \"chapters\":[{\"unlockLevels\":4,\"isUnlock\":true}],\n"
      "   \"coins\":9, \"isUnlimitedAmmo\":false, \"isFirstTime\":true}\n");
  ASSERT_TRUE(parsed.record) << parsed.error;
  EXPECT_EQ(parsed.record->coins, 9);
  EXPECT_EQ(parsed.record->continuesDaysPlaying, 2);
  // Stops here if the list is absent, because the next line reads through the optional.
  ASSERT_TRUE(parsed.record->chapters);
  EXPECT_EQ(parsed.record->chapters->at(0), (Chapters{true, 4}));
}

struct BadJsonCase {
  std::string name;
  std::string text;
  std::string mentions;  // a part of the message that points at the problem
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BadJsonCase& c, std::ostream* os) { *os << c.name; }

// A valid record with one member's text replaced.
std::string recordWith(const std::string& member, const std::string& value) {
  // The value is pasted in as raw text, so a replacement can carry more than a value: 1,"gems":2
  // for coins adds an unknown member after it.
  std::string text = R"({"isFirstTime":true,"isUnlimitedAmmo":false,"coins":1,"chapters":null,)"
                     R"("continuesDaysPlaying":0,"Guns":[{"isUnlock":true,"Ammo":1}]})";
  const std::string key = "\"" + member + "\":";
  // The position just after the colon, where the value starts. For isFirstTime the key is 14
  // characters long and begins at 1, so the value starts at 15. The member has to be one of those
  // in the text, since the result of find is used unchecked.
  const size_t at = text.find(key) + key.size();
  // A plain value ends at the next comma or brace. The value of Guns contains both, but it is the
  // last member, so it runs up to the closing brace of the record.
  const size_t stop = member == "Guns" ? text.size() - 1 : text.find_first_of(",}", at);
  return text.replace(at, stop - at, value);
}

class GameDataJsonRejectTest : public ::testing::TestWithParam<BadJsonCase> {};

TEST_P(GameDataJsonRejectTest, SaysWhatIsWrong) {
  const auto parsed = GameDataJson::fromJson(GetParam().text);
  EXPECT_FALSE(parsed.record);
  // Looks for a part of the message, so its wording may change around the words that point at the
  // problem.
  EXPECT_NE(parsed.error.find(GetParam().mentions), std::string::npos) << parsed.error;
}

// The integer cases sit one step outside the 32-bit range on either side. Positions in the
// messages count from 0 and include null elements, so the faulty object after a null is Guns[1].
// The case names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Inputs, GameDataJsonRejectTest,
    ::testing::Values(
        BadJsonCase{"Empty", "", "parse error"},
        BadJsonCase{"NotJson", "coins=3", "parse error"},
        BadJsonCase{"TrailingText", recordWith("coins", "1") + " {}", "parse error"},
        BadJsonCase{"NotAnObject", "[1,2]", "must be an object"},
        BadJsonCase{"MemberMissing", R"({"isFirstTime":true})", "lacks member \"isUnlimitedAmmo\""},
        BadJsonCase{"MemberUnknown", recordWith("coins", R"(1,"gems":2)"), "unknown member \"gems\""},
        BadJsonCase{"MemberTwice", recordWith("coins", R"(1,"coins":2)"), "\"coins\" appears twice"},
        BadJsonCase{"BoolAsNumber", recordWith("isFirstTime", "1"), "\"isFirstTime\" must be true or false"},
        BadJsonCase{"IntAsString", recordWith("coins", "\"1\""), "\"coins\" must be an integer"},
        BadJsonCase{"IntWithFraction", recordWith("coins", "1.5"), "\"coins\" must be an integer"},
        BadJsonCase{"IntTooLarge", recordWith("coins", "2147483648"), "\"coins\" must be an integer"},
        BadJsonCase{"IntTooSmall", recordWith("coins", "-2147483649"), "\"coins\" must be an integer"},
        BadJsonCase{"ArrayAsObject", recordWith("chapters", "{}"), "\"chapters\" must be an array or null"},
        BadJsonCase{"ElementNotAnObject", recordWith("Guns", "[3]"), "Guns[0] must be an object"},
        BadJsonCase{"ElementMemberMissing", recordWith("Guns", R"([null,{"isUnlock":true}])"),
                    "Guns[1] lacks member \"Ammo\""},
        BadJsonCase{"ElementMemberOfAnotherType", recordWith("Guns", R"([{"isUnlock":true,"Ammo":true}])"),
                    "Guns[0] member \"Ammo\" must be an integer"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
