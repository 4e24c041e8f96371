/*
 * Checks the save codec from four sides: stored test vectors, exact bytes from the writer,
 * write-then-read round trips, and streams built by hand. Vector tests load a .bin and a .json of
 * the same name and compare the codec's result with the text or the bytes. Round trips compare
 * records directly. The hand-made streams are joined from small record builders and carry the
 * status, and for a good record the JSON, that the reader must return. The parameter lists are
 * built when the suites are registered, before the test bodies run.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/GameDataJson.h"
#include "state/NrbfCodec.h"
#include "state/NrbfGraph.h"
#include "tests/SaveTestSupport.h"

namespace {

using convoy::GameData;
using convoy::GameDataJson;
using convoy::NrbfCodec;
using convoy::NrbfGraph;
using convoy::PlayerGun;
using Status = convoy::NrbfReadResult::Status;
using ChapterList = std::vector<std::optional<convoy::Chapters>>;
using GunList = std::vector<std::optional<PlayerGun>>;

// The library name the Mono-written vectors carry.
constexpr std::string_view kPeerLibrary = "NrbfPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// GoogleTest accepts only letters, digits and underscores in parameter names, so a vector called
// "mono-x" is registered as "mono_x". Two vectors whose names differ only in punctuation would end
// up with the same test name, which GoogleTest rejects.
std::string testName(std::string name) {
  for (char& c : name) {
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// ---------------------------------------------------------------------------------------------
// Every vector reads as its JSON says.

class NrbfVectorTest : public ::testing::TestWithParam<std::string> {};

// The .json file holds either the expected record or one of two exact error markers. Everything is
// compared as whole text, so key order and spacing in the file count, and a misspelt marker would
// be taken for a record.
TEST_P(NrbfVectorTest, ReadsAsItsJsonSays) {
  const auto folder = save_test::vectorFolder();
  const std::string expected = save_test::readText(folder / (GetParam() + ".json"));
  const auto result = NrbfCodec::read(save_test::readBytes(folder / (GetParam() + ".bin")));

  if (expected == R"({"error":"invalid"})") {
    EXPECT_EQ(result.status, Status::Invalid);
    EXPECT_FALSE(result.message.empty());
  } else if (expected == R"({"error":"not GameData"})") {
    EXPECT_EQ(result.status, Status::NotGameData) << result.message;
  } else {
    // A fatal check, because the record means nothing to compare when the read did not end in
    // Record.
    ASSERT_EQ(result.status, Status::Record) << result.message;
    EXPECT_EQ(GameDataJson::toJson(result.record), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Vectors, NrbfVectorTest, ::testing::ValuesIn(save_test::vectorNames()),
                         [](const auto& info) { return testName(info.param); });

TEST(NrbfVectors, AreAllFound) {
  // Guards the table above against a moved folder, which would silently test nothing.
  EXPECT_GE(save_test::vectorNames().size(), 22u) << save_test::vectorFolder();
  // These vectors are also the whole input of the byte-for-byte writer test below, so they need a
  // lower bound of their own.
  EXPECT_GE(save_test::vectorNames("mono-").size(), 5u);
}

// ---------------------------------------------------------------------------------------------
// The writer lays the stream out exactly as Mono's serializer does.

class NrbfMonoVectorTest : public ::testing::TestWithParam<std::string> {};

// Goes from JSON to bytes, the opposite way to the test above. The peer library name has to be
// passed in because the name and its length are part of the stream: with another name the bytes
// would differ even if the layout were right.
TEST_P(NrbfMonoVectorTest, WriterMatchesMonoByteForByte) {
  const auto folder = save_test::vectorFolder();
  const auto parsed = GameDataJson::fromJson(save_test::readText(folder / (GetParam() + ".json")));
  ASSERT_TRUE(parsed.record) << parsed.error;
  EXPECT_EQ(NrbfCodec::write(*parsed.record, kPeerLibrary), save_test::readBytes(folder / (GetParam() + ".bin")));
}

INSTANTIATE_TEST_SUITE_P(Vectors, NrbfMonoVectorTest, ::testing::ValuesIn(save_test::vectorNames("mono-")),
                         [](const auto& info) { return testName(info.param); });

TEST(NrbfWriter, RecordsTheDefaultLibraryName) {
  const std::vector<uint8_t> bytes = NrbfCodec::write(GameData{});
  const std::string_view name = convoy::kDefaultSaveLibraryName;
  // Header (17 bytes), then the library record: type, id 2, length, name.
  ASSERT_GT(bytes.size(), 23 + name.size());
  // The header is one type byte and four 32-bit integers, 1 + 4 * 4 = 17, so the library record
  // starts at index 17. Its id fills 18 to 21, low byte first, which is why index 18 alone shows
  // the 2.
  EXPECT_EQ(bytes[17], 0x0c);
  EXPECT_EQ(bytes[18], 2);
  // Holds only while the default name is shorter than 128 bytes. A longer one needs a second
  // length byte, and the text would then no longer start at index 23.
  EXPECT_EQ(bytes[22], name.size());
  EXPECT_EQ(std::string(bytes.begin() + 23, bytes.begin() + 23 + static_cast<long>(name.size())), name);
}

// Writer and reader have to agree on the limit, or a game could be saved that cannot be loaded
// again. An array of exactly kMaxArrayLength must survive the round trip, and one element more
// must make the writer throw.
TEST(NrbfWriter, RefusesArraysTheReaderWouldRefuse) {
  GameData data;
  data.Guns.emplace(NrbfGraph::kMaxArrayLength, PlayerGun{true, 1});
  const auto result = NrbfCodec::read(NrbfCodec::write(data));
  ASSERT_EQ(result.status, Status::Record) << result.message;
  EXPECT_EQ(result.record, data);

  // Adds a null element, so this also shows that nulls count towards the length.
  data.Guns->emplace_back();
  EXPECT_THROW(NrbfCodec::write(data), std::length_error);
}

// How Mono writes a run of null elements, checked against its output: one null alone, up to 255
// with a one-byte count, longer with a four-byte count.
TEST(NrbfWriter, WritesNullRunsAsMonoDoes) {
  // Pairs of run length and expected bytes, chosen on both sides of each switch. Four-byte counts
  // go low byte first: 256 is 0x100 and becomes 00 01 00 00, and 300 is 0x12c and becomes 2c 01 00
  // 00.
  const std::vector<std::pair<size_t, std::vector<uint8_t>>> cases = {
      {1, {0x0a}},
      {2, {0x0d, 0x02}},
      {255, {0x0d, 0xff}},
      {256, {0x0e, 0x00, 0x01, 0x00, 0x00}},
      {300, {0x0e, 0x2c, 0x01, 0x00, 0x00}},
  };
  for (const auto& [run, encoding] : cases) {
    GameData data;
    data.Guns.emplace(run, std::nullopt);
    const std::vector<uint8_t> bytes = NrbfCodec::write(data);
    // The guns array is the last record before the end record, and its elements close it.
    ASSERT_GT(bytes.size(), encoding.size() + 1);
    // Drops the one-byte end record and compares the bytes just before it. For a run of 255 the
    // encoding is two bytes long, so the slice runs from the third-last byte up to, but not
    // including, the last.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 1 - static_cast<long>(encoding.size()), bytes.end() - 1), encoding)
        << run << " nulls";
  }
}

// One record to write and read back. Cases that leave out the library are written under the
// default name.
struct RoundTripCase {
  std::string name;
  GameData record;
  std::string library = std::string(convoy::kDefaultSaveLibraryName);
};

// Null arrays and empty arrays are separate cases because the record tells them apart: an unset
// optional must not come back as an empty list, or the reverse.
std::vector<RoundTripCase> roundTripCases() {
  std::vector<RoundTripCase> cases;
  cases.push_back({"NullArrays", GameData{}});
  cases.push_back({"EmptyArrays", GameData{.chapters = ChapterList{}, .Guns = GunList{}}});
  GameData extremes{.isFirstTime = true, .isUnlimitedAmmo = true, .coins = INT32_MIN, .continuesDaysPlaying = INT32_MAX};
  extremes.chapters = ChapterList{convoy::Chapters{true, INT32_MAX}, convoy::Chapters{false, INT32_MIN}};
  extremes.Guns = GunList{PlayerGun{true, -1}};
  cases.push_back({"Extremes", extremes});
  // Null runs switch encoding at 2 and at 256.
  for (size_t run : {1, 2, 255, 256, 257}) {
    // Puts the same run before and after a real gun, so a run of 2 gives null, null, gun, null,
    // null. If the reader miscounted the first run, the gun would land at the wrong index; the
    // second run must stop exactly at the end of the array.
    GameData data;
    data.Guns.emplace(run, std::nullopt);
    data.Guns->push_back(PlayerGun{true, 7});
    data.Guns->insert(data.Guns->end(), run, std::nullopt);
    data.chapters = ChapterList{std::nullopt, convoy::Chapters{true, 1}};
    cases.push_back({"NullRunOf" + std::to_string(run), data});
  }
  // A length of 300 does not fit the seven bits that one prefix byte carries, so it is stored in
  // two bytes, ac 02.
  cases.push_back({"LibraryNameOverOneLengthByte", extremes, std::string(300, 'L')});
  cases.push_back({"EmptyLibraryName", extremes, ""});
  return cases;
}

// GoogleTest finds this by argument lookup and uses it when it prints a parameter. Without it, the
// output would show the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class NrbfRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Compares whole records with ==, so neither the JSON code nor a stored file takes part. The
// reader is not told the library name, so it has to cope with whatever name the case chose.
TEST_P(NrbfRoundTripTest, ReadGivesBackWhatWasWritten) {
  const auto result = NrbfCodec::read(NrbfCodec::write(GetParam().record, GetParam().library));
  ASSERT_EQ(result.status, Status::Record) << result.message;
  EXPECT_EQ(result.record, GetParam().record);
}

// Case names go to GoogleTest unchanged, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Records, NrbfRoundTripTest, ::testing::ValuesIn(roundTripCases()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Hand-made streams: shapes the platform's reader accepts, and damage it must not get past.

class Stream {
 public:
  Stream() = default;
  // The append methods return the stream itself, so a record can be written as one chain in byte
  // order.
  Stream& u8(uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  Stream& i32(int32_t value) {
    // Writes the low byte first: 300 becomes 2c 01 00 00. Going through uint32_t keeps the shifts
    // on an unsigned value, so -1 comes out as four ff bytes.
    for (int shift = 0; shift < 32; shift += 8) u8(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
    return *this;
  }
  Stream& str(std::string_view text) {
    u8(static_cast<uint8_t>(text.size()));  // every name here is shorter than 128
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  Stream& operator+=(const Stream& other) {
    bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
    return *this;
  }
  // Takes the left side by value, so joining leaves both operands as they were. The case table
  // relies on this to reuse the same opening pieces many times.
  friend Stream operator+(Stream a, const Stream& b) { return a += b; }

  std::vector<uint8_t> bytes;
};

// What a class record says about one member: its name, its type byte, and the further bytes that
// this type calls for.
struct MemberDecl {
  std::string name;
  uint8_t binaryType;
  Stream info;
};

MemberDecl boolMember(std::string name) { return {std::move(name), 0, Stream().u8(1)}; }
MemberDecl int32Member(std::string name) { return {std::move(name), 0, Stream().u8(8)}; }
// The extra information is the class name and a library id. That id is fixed at 2, the default of
// library(), so a stream using it needs that library declared first.
MemberDecl classMember(std::string name, std::string_view type) {
  return {std::move(name), 4, Stream().str(type).i32(2)};
}

// The root id names the object the reader must return. The third number is the format version,
// which the FormatVersionTwo case changes to 2.
Stream header(int32_t rootId = 1) { return Stream().u8(0).i32(rootId).i32(-1).i32(1).i32(0); }
Stream library(int32_t id = 2) { return Stream().u8(12).i32(id).str("Test, Version=1.0.0.0"); }
// Stands for an object by id. The object itself may come later in the stream, as the array cases
// below show.
Stream ref(int32_t id) { return Stream().u8(9).i32(id); }
Stream null() { return Stream().u8(10); }
Stream end() { return Stream().u8(11); }
// Uses the four-byte count whatever the number is. Cases that need the one-byte form write record
// type 13 by hand.
Stream nullRun(int32_t count) { return Stream().u8(14).i32(count); }

// Member data is laid out in columns, not member by member: all names, then all type bytes, then
// all extra information. For isUnlock and unlockLevels the last two columns are 00 00 and 01 08.
// The values are appended as given and not checked against the members, which lets the cases below
// build records that contradict themselves.
Stream classRecord(int32_t id, std::string_view name, const std::vector<MemberDecl>& members, const Stream& values,
                   int32_t libraryId = 2) {
  Stream s;
  s.u8(5).i32(id).str(name).i32(static_cast<int32_t>(members.size()));
  for (const auto& m : members) s.str(m.name);
  for (const auto& m : members) s.u8(m.binaryType);
  for (const auto& m : members) s += m.info;
  return s.i32(libraryId) + values;
}

// Leaves out both type columns, so the reader can only know how wide the values are if it knows
// the class. That is why GameData is accepted in this form and an unknown class is not.
Stream untypedClassRecord(int32_t id, std::string_view name, const std::vector<std::string>& members,
                          const Stream& values) {
  Stream s;
  s.u8(3).i32(id).str(name).i32(static_cast<int32_t>(members.size()));
  for (const auto& m : members) s.str(m);
  return s.i32(2) + values;
}

// The order here must match the order in which gameData() writes its values, since values carry no
// names.
const std::vector<MemberDecl>& gameDataMembers() {
  static const std::vector<MemberDecl> members = {
      boolMember("isFirstTime"),          boolMember("isUnlimitedAmmo"),
      int32Member("coins"),               classMember("chapters", "Chapters[]"),
      int32Member("continuesDaysPlaying"), classMember("Guns", "PlayerGun[]"),
  };
  return members;
}

// A GameData record: isFirstTime, 5 coins, 7 days, and whatever stands for the two arrays.
Stream gameData(const Stream& chapters, const Stream& guns) {
  // Always has id 1, the default root id of header(). Each array argument must fill exactly one
  // member slot: a reference, a null, or a whole array record in place.
  return classRecord(1, "GameData", gameDataMembers(), Stream().u8(1).u8(0).i32(5) + chapters + Stream().i32(7) + guns);
}

// A one-dimensional array of a class from library 2. The length is written as given, so the
// elements must fill that many slots; a null run counts for as many slots as it names.
Stream array(int32_t id, std::string_view elementClass, int32_t length, const Stream& elements) {
  return Stream().u8(7).i32(id).u8(0).i32(1).i32(length).u8(4).str(elementClass).i32(2) + elements;
}

// Carries its own full member description, so it can stand directly in an array slot or later as
// the target of a reference.
Stream chapter(int32_t id, bool unlock, int32_t levels) {
  return classRecord(id, "Chapters", {boolMember("isUnlock"), int32Member("unlockLevels")},
                     Stream().u8(unlock ? 1 : 0).i32(levels));
}

Stream gun(int32_t id, bool unlock, int32_t ammo) {
  return classRecord(id, "PlayerGun", {boolMember("isUnlock"), int32Member("Ammo")}, Stream().u8(unlock ? 1 : 0).i32(ammo));
}

// Object arrays nested `depth` records deep, as the root.
Stream nestedObjectArrays(int depth) {
  // Depth 3 gives array 1 holding array 2 holding the empty array 3. Ids start at 1, so the
  // outermost array is the root that header() names.
  Stream s;
  for (int i = 1; i < depth; ++i) s.u8(16).i32(i).i32(1);
  return s.u8(16).i32(depth).i32(0);
}

// The JSON of gameData() above.
std::string recordJson(const std::string& chapters, const std::string& guns) {
  // The fixed values repeat those written by gameData(); change both together.
  return R"({"isFirstTime":true,"isUnlimitedAmmo":false,"coins":5,"chapters":)" + chapters +
         R"(,"continuesDaysPlaying":7,"Guns":)" + guns + "}";
}

std::string nulls(size_t count) {
  std::string out = "[";
  for (size_t i = 0; i < count; ++i) out += i == 0 ? "null" : ",null";
  return out + "]";
}

// One stream and the result it must give. The JSON is filled in only for streams that read as a
// record.
struct ReadCase {
  std::string name;
  Stream stream;
  Status status;
  std::string json = {};  // for Status::Record
};

// A stream that decodes properly but has some other root must give NotGameData, while a broken
// rule anywhere must give Invalid. The two depth cases show the line between them: arrays nested
// kMaxDepth deep are merely not a save, and one level more is damage. Many Invalid cases change a
// single thing in a good stream, so that the named fault is the reason for the refusal. When
// adding one, keep the rest of the stream well formed.
std::vector<ReadCase> readCases() {
  const std::string oneChapter = R"([{"isUnlock":true,"unlockLevels":9}])";
  const Stream start = header() + library();
  const Stream noGuns = array(4, "PlayerGun", 0, {});
  // Refers to element 5 but does not contain it, so each case using this must add an object with
  // id 5 itself. That lets a case vary only the element.
  const Stream withOneChapter = gameData(ref(3), ref(4)) + array(3, "Chapters", 1, ref(5)) + noGuns;
  // Lengths are signed 32-bit fields in the stream, hence the conversion from the graph's limit.
  const auto maxLength = static_cast<int32_t>(NrbfGraph::kMaxArrayLength);
  // Ids follow a pattern: 1 is the root, 2 the library, 3 the chapters array, 4 the guns array and
  // 5 an element. Some cases turn on exact counts. EmptyNullRun puts a zero run before a real
  // null, so the slots add up but the run is still refused. In ArrayDimensionsMultiplyPastTheLimit
  // each dimension is allowed and only the product is too large. StringLongerThanTheStream has a
  // prefix that decodes to INT32_MAX with one byte of text behind it, and
  // StringLengthPrefixTooLong spreads its length over six bytes where five are the most.
  return {
      // Shapes the platform's reader accepts.
      {"ElementMembersInAnotherOrder",
       start + withOneChapter +
           classRecord(5, "Chapters", {int32Member("unlockLevels"), boolMember("isUnlock")}, Stream().i32(9).u8(1)) +
           end(),
       Status::Record, recordJson(oneChapter, "[]")},
      {"RecordWithoutMemberTypes",
       start +
           untypedClassRecord(1, "GameData",
                              {"isFirstTime", "isUnlimitedAmmo", "coins", "chapters", "continuesDaysPlaying", "Guns"},
                              Stream().u8(1).u8(0).i32(5).u8(10).i32(7).u8(10)) +
           end(),
       Status::Record, recordJson("null", "null")},
      {"ArrayInlineAsMemberValue", start + gameData(array(3, "Chapters", 1, chapter(5, true, 9)), null()) + end(),
       Status::Record, recordJson(oneChapter, "null")},
      {"LibraryRecordJustBeforeAnElement",
       start + gameData(ref(3), null()) +
           array(3, "Chapters", 1,
                 library(70) + classRecord(5, "Chapters", {boolMember("isUnlock"), int32Member("unlockLevels")},
                                           Stream().u8(1).i32(9), 70)) +
           end(),
       Status::Record, recordJson(oneChapter, "null")},
      {"OneElementReferencedTwice",
       start + gameData(null(), ref(4)) + array(4, "PlayerGun", 2, ref(5) + ref(5)) + gun(5, true, 3) + end(),
       Status::Record, recordJson("null", R"([{"isUnlock":true,"Ammo":3},{"isUnlock":true,"Ammo":3}])")},
      {"UnreferencedString", start + withOneChapter + chapter(5, true, 9) + Stream().u8(6).i32(50).str("hi") + end(),
       Status::Record, recordJson(oneChapter, "[]")},
      {"AnyNonZeroByteIsTrue",
       start + withOneChapter +
           classRecord(5, "Chapters", {boolMember("isUnlock"), int32Member("unlockLevels")}, Stream().u8(2).i32(9)) +
           end(),
       Status::Record, recordJson(oneChapter, "[]")},
      {"LongestArray", start + gameData(null(), ref(4)) + array(4, "PlayerGun", maxLength, nullRun(maxLength)) + end(),
       Status::Record, recordJson("null", nulls(NrbfGraph::kMaxArrayLength))},

      // Well-formed, but not a save record.
      {"RootIsNull", header() + null() + end(), Status::NotGameData},
      {"RootIsString", header() + Stream().u8(6).i32(1).str("hello") + end(), Status::NotGameData},
      {"RootIsBoxedInt",
       header() + Stream().u8(4).i32(1).str("System.Int32").i32(1).str("m_value").u8(0).u8(8).i32(5) + end(),
       Status::NotGameData},
      {"RootIsPrimitiveArray", header() + Stream().u8(15).i32(1).i32(2).u8(8).i32(1).i32(2) + end(),
       Status::NotGameData},
      {"RootIsAnElementClass", start + chapter(1, true, 1) + end(), Status::NotGameData},
      {"DeepestNesting", header() + nestedObjectArrays(NrbfGraph::kMaxDepth) + end(), Status::NotGameData},

      // Types that do not fit, including the only ways a reference cycle can be built.
      {"ArrayMemberRefersToTheRoot", start + gameData(ref(1), null()) + end(), Status::Invalid},
      {"ElementRefersToItsArray", start + gameData(ref(3), null()) + array(3, "Chapters", 1, ref(3)) + end(),
       Status::Invalid},
      {"ElementOfTheOtherClass",
       start + gameData(ref(3), null()) + array(3, "Chapters", 1, ref(5)) + gun(5, true, 1) + end(), Status::Invalid},
      {"ArrayOfTheOtherClass", start + gameData(ref(3), null()) + array(3, "PlayerGun", 0, {}) + end(),
       Status::Invalid},
      {"ObjectArrayForChapters", start + gameData(ref(3), null()) + Stream().u8(16).i32(3).i32(0) + end(),
       Status::Invalid},
      {"PrimitiveWhereAnArrayBelongs", start + gameData(Stream().u8(8).u8(8).i32(1), null()) + end(),
       Status::Invalid},
      {"MemberOfAnotherType",
       start + withOneChapter +
           classRecord(5, "Chapters", {boolMember("isUnlock"), {"unlockLevels", 0, Stream().u8(7)}},
                       Stream().u8(1).u8(9).u8(0)) +
           end(),
       Status::Invalid},
      {"MemberMissing", start + withOneChapter + classRecord(5, "Chapters", {boolMember("isUnlock")}, Stream().u8(1)) + end(),
       Status::Invalid},
      {"MemberExtra",
       start + withOneChapter +
           classRecord(5, "Chapters", {boolMember("isUnlock"), int32Member("unlockLevels"), int32Member("x")},
                       Stream().u8(1).i32(9).i32(0)) +
           end(),
       Status::Invalid},
      {"MemberNamedTwice",
       start + withOneChapter +
           classRecord(5, "Chapters", {boolMember("isUnlock"), boolMember("isUnlock")}, Stream().u8(1).u8(1)) + end(),
       Status::Invalid},
      {"UnknownClassWithoutTypes", start + untypedClassRecord(1, "Other", {"x"}, Stream().i32(1)) + end(),
       Status::Invalid},
      {"UnsupportedPrimitive",
       start + classRecord(1, "Other", {{"price", 0, Stream().u8(5)}}, Stream().str("1.5")) + end(), Status::Invalid},

      // Damage.
      {"TooDeep", header() + nestedObjectArrays(NrbfGraph::kMaxDepth + 1) + end(), Status::Invalid},
      {"NullRunPastTheEnd", start + gameData(ref(3), null()) + array(3, "Chapters", 1, Stream().u8(13).u8(2)) + end(),
       Status::Invalid},
      {"EmptyNullRun",
       start + gameData(ref(3), null()) + array(3, "Chapters", 1, Stream().u8(13).u8(0) + null()) + end(),
       Status::Invalid},
      {"NullRunAsMember", start + gameData(Stream().u8(13).u8(1), null()) + end(), Status::Invalid},
      {"ArrayLongerThanTheLimit",
       start + gameData(null(), ref(4)) + array(4, "PlayerGun", maxLength + 1, nullRun(maxLength + 1)) + end(),
       Status::Invalid},
      {"ArrayDimensionsMultiplyPastTheLimit",
       start + gameData(null(), null()) +
           Stream().u8(7).i32(3).u8(2).i32(3).i32(maxLength).i32(maxLength).i32(maxLength).u8(2) + end(),
       Status::Invalid},
      {"ArrayRankTooHigh", start + gameData(null(), null()) + Stream().u8(7).i32(3).u8(2).i32(1000) + end(),
       Status::Invalid},
      {"PrimitiveArrayLongerThanTheStream", header() + Stream().u8(15).i32(1).i32(60000).u8(9).i32(1) + end(),
       Status::Invalid},
      {"BytesAfterTheEnd", start + withOneChapter + chapter(5, true, 9) + end() + Stream().u8(0), Status::Invalid},
      {"LibraryUsedBeforeItIsDeclared", header() + gameData(null(), null()) + library() + end(), Status::Invalid},
      {"LibraryDeclaredTwice", start + library() + gameData(null(), null()) + end(), Status::Invalid},
      {"MetadataIdUnknown", start + withOneChapter + Stream().u8(1).i32(5).i32(99).u8(1).i32(9) + end(),
       Status::Invalid},
      {"MetadataIdOfAnArray", start + withOneChapter + Stream().u8(1).i32(5).i32(3).u8(1).i32(9) + end(),
       Status::Invalid},
      {"StringLongerThanTheStream", header() + Stream().u8(12).i32(2).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x07).u8('x'),
       Status::Invalid},
      {"StringLengthPrefixTooLong",
       header() + Stream().u8(12).i32(2).u8(0x81).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x00) + end(),
       Status::Invalid},
      {"HugeMemberCount", start + Stream().u8(5).i32(1).str("GameData").i32(INT32_MAX) + end(), Status::Invalid},
      {"RootIdNotInTheStream", header(9) + library() + gameData(null(), null()) + end(), Status::Invalid},
      {"ObjectIdZero", start + gameData(ref(3), null()) + array(3, "Chapters", 1, chapter(0, true, 9)) + end(),
       Status::Invalid},
      {"ReferenceAtTheTopLevel", header() + ref(1) + end(), Status::Invalid},
      {"FormatVersionTwo", Stream().u8(0).i32(1).i32(-1).i32(2).i32(0) + library() + gameData(null(), null()) + end(),
       Status::Invalid},
      {"Empty", Stream(), Status::Invalid},
  };
}

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class NrbfReadTest : public ::testing::TestWithParam<ReadCase> {};

// The status is checked first and fatally, since it decides what else can be compared. Each
// refusal must also come with a message, whichever of the two kinds it is.
TEST_P(NrbfReadTest, ReadsAsExpected) {
  const auto result = NrbfCodec::read(GetParam().stream.bytes);
  ASSERT_EQ(result.status, GetParam().status) << result.message;
  if (result.status == Status::Record) {
    EXPECT_EQ(GameDataJson::toJson(result.record), GetParam().json);
  } else {
    EXPECT_FALSE(result.message.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, NrbfReadTest, ::testing::ValuesIn(readCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
