/*
 * Turns a GameData record into a byte stream and back. Writing first gives every object its id,
 * then emits the root, the arrays and the array elements in that same id order, so the ids climb
 * through the stream. Reading lets NrbfGraph parse the bytes into a graph of objects, after which
 * RecordMapper picks the members out by name and checks the types as it goes. The member tables
 * serve both directions: the writer copies names and types from them, and the parser holds
 * incoming classes against them. A G::Error from either reading stage becomes an Invalid result.
 */
#include "state/NrbfCodec.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "state/NrbfGraph.h"

namespace convoy {

namespace {

using G = NrbfGraph;

// Our classes as the platform's serializer sees them: members in declaration order, which is also
// the order its writer puts them in.
constexpr G::KnownMember kGameDataMembers[] = {
    {"isFirstTime", G::BinaryType::Primitive, G::Primitive::Boolean},
    {"isUnlimitedAmmo", G::BinaryType::Primitive, G::Primitive::Boolean},
    {"coins", G::BinaryType::Primitive, G::Primitive::Int32},
    {"chapters", G::BinaryType::Class, G::Primitive::Int32, "Chapters[]"},
    {"continuesDaysPlaying", G::BinaryType::Primitive, G::Primitive::Int32},
    {"Guns", G::BinaryType::Class, G::Primitive::Int32, "PlayerGun[]"},
};
constexpr G::KnownMember kChaptersMembers[] = {
    {"isUnlock", G::BinaryType::Primitive, G::Primitive::Boolean},
    {"unlockLevels", G::BinaryType::Primitive, G::Primitive::Int32},
};
constexpr G::KnownMember kPlayerGunMembers[] = {
    {"isUnlock", G::BinaryType::Primitive, G::Primitive::Boolean},
    {"Ammo", G::BinaryType::Primitive, G::Primitive::Int32},
};
constexpr G::KnownClass kGameDataClass{"GameData", kGameDataMembers};
constexpr G::KnownClass kChaptersClass{"Chapters", kChaptersMembers};
constexpr G::KnownClass kPlayerGunClass{"PlayerGun", kPlayerGunMembers};
constexpr G::KnownClass kKnownClasses[] = {kGameDataClass, kChaptersClass, kPlayerGunClass};

// The platform's writer numbers the root 1 and its library 2, then every other object as it meets it.
constexpr int32_t kRootId = 1;
// Also the number that new object ids are counted from: the first array gets 3.
constexpr int32_t kLibraryId = 2;

// These values go into the stream as they stand, so none may be renumbered.
enum : uint8_t {
  kHeaderRecord = 0,
  kClassWithIdRecord = 1,
  kClassWithMembersAndTypesRecord = 5,
  kBinaryArrayRecord = 7,
  kReferenceRecord = 9,
  kNullRecord = 10,
  kEndRecord = 11,
  kLibraryRecord = 12,
  kNullRun256Record = 13,
  kNullRunRecord = 14,
};

class ByteWriter {
 public:
  void u8(uint8_t value) { bytes_.push_back(value); }
  void boolean(bool value) { u8(value ? 1 : 0); }
  void i32(int32_t value) {
    // Going through unsigned gives the two's complement bytes, lowest first: 500 becomes F4 01 00
    // 00, and -1 becomes FF FF FF FF.
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) u8(static_cast<uint8_t>(bits >> shift));
  }
  void string(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    // The length goes out seven bits at a time, low bits first, with the top bit set while more
    // follow: 300 becomes AC 02.
    while (length >= 0x80) {
      u8(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    u8(static_cast<uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  // Empties the writer by moving its buffer out, so this has to be the last call.
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Writes only the head of the object. The caller must follow it at once with the member values, in
// the order of known.members.
void writeClassRecord(ByteWriter& out, int32_t id, const G::KnownClass& known) {
  out.u8(kClassWithMembersAndTypesRecord);
  out.i32(id);
  out.string(known.name);
  out.i32(static_cast<int32_t>(known.members.size()));
  for (const G::KnownMember& member : known.members) out.string(member.name);
  // All type codes come before the first piece of extra type information, so the two loops cannot
  // be merged; the parser reads them in the same two passes.
  for (const G::KnownMember& member : known.members) out.u8(static_cast<uint8_t>(member.binaryType));
  for (const G::KnownMember& member : known.members) {
    if (member.binaryType == G::BinaryType::Primitive) {
      out.u8(static_cast<uint8_t>(member.primitive));
    } else {
      out.string(member.className);
      out.i32(kLibraryId);
    }
  }
  out.i32(kLibraryId);
}

// Element ids in array order, 0 for a null element.
template <typename T>
std::vector<int32_t> assignIds(const std::optional<std::vector<std::optional<T>>>& array, int32_t& nextId) {
  std::vector<int32_t> ids;
  if (!array) return ids;
  // Checked before any id is handed out; the bound also keeps the later cast of the element count
  // to 32 bits exact.
  if (static_cast<int64_t>(array->size()) > G::kMaxArrayLength) {
    throw std::length_error("a save record array holds " + std::to_string(array->size()) + " entries, more than " +
                            std::to_string(G::kMaxArrayLength));
  }
  // With nextId at 5, a set, a null and a set element give 5, 0, 6 and leave nextId at 7 for the
  // next array.
  for (const auto& element : *array) ids.push_back(element ? nextId++ : 0);
  return ids;
}

// Writes references to the elements, not the elements themselves. Neighbouring nulls are packed:
// ids 5, 0, 0, 6 become a reference to 5, a null run of 2 and a reference to 6.
void writeArray(ByteWriter& out, int32_t id, std::string_view elementClass, const std::vector<int32_t>& elementIds) {
  out.u8(kBinaryArrayRecord);
  out.i32(id);
  out.u8(0);  // one dimension, lower bound 0
  out.i32(1);
  out.i32(static_cast<int32_t>(elementIds.size()));
  out.u8(static_cast<uint8_t>(G::BinaryType::Class));
  out.string(elementClass);
  out.i32(kLibraryId);
  for (size_t i = 0; i < elementIds.size();) {
    if (elementIds[i] != 0) {
      out.u8(kReferenceRecord);
      out.i32(elementIds[i++]);
      continue;
    }
    const size_t start = i;
    while (i < elementIds.size() && elementIds[i] == 0) ++i;
    const size_t run = i - start;
    // The shortest form that holds the count is chosen: one null has its own record, 2 to 255 fit
    // a count byte, and from 256 on the count takes four bytes.
    if (run == 1) {
      out.u8(kNullRecord);
    } else if (run < 256) {
      out.u8(kNullRun256Record);
      out.u8(static_cast<uint8_t>(run));
    } else {
      out.u8(kNullRunRecord);
      out.i32(static_cast<int32_t>(run));
    }
  }
}

// The first element of a class carries the class description; the others point back to it.
template <typename T, typename Fields>
void writeElements(ByteWriter& out, const std::optional<std::vector<std::optional<T>>>& array,
                   const std::vector<int32_t>& ids, const G::KnownClass& known, Fields fields) {
  if (!array) return;
  int32_t metadataId = 0;
  for (size_t i = 0; i < array->size(); ++i) {
    if (!(*array)[i]) continue;
    // Set elements never have id 0, so 0 can mean that no element of this class has been written
    // yet.
    if (metadataId == 0) {
      metadataId = ids[i];
      writeClassRecord(out, ids[i], known);
    } else {
      out.u8(kClassWithIdRecord);
      out.i32(ids[i]);
      out.i32(metadataId);
    }
    // One flag followed by one number is the member order of both element classes, which is why
    // this function can serve both; a further member would need a change here and in the tables.
    const auto [flag, number] = fields(*(*array)[i]);
    out.boolean(flag);
    out.i32(number);
  }
}

// A missing array becomes a null, while an empty one is still referenced and written with length
// 0, so the two stay distinct when read back.
void writeArrayMember(ByteWriter& out, bool present, int32_t id) {
  if (present) {
    out.u8(kReferenceRecord);
    out.i32(id);
  } else {
    out.u8(kNullRecord);
  }
}

// Turns the parsed graph into our record, checking every type on the way. Each step goes from
// one known class to another (record, array, element), so a reference cycle shows up as a type
// that does not fit.
class RecordMapper {
 public:
  explicit RecordMapper(const G& graph) : graph_(graph) {}

  // A system class of the same name does not count: the parser compares only classes from a
  // library with our tables, and member() relies on that comparison.
  bool isClass(const G::Object& object, std::string_view name) const {
    if (object.kind != G::ObjectKind::Class) return false;
    const G::ClassLayout& layout = graph_.layoutOf(object);
    return !layout.system && layout.name == name;
  }

  // The root must have passed isClass before, or the lookups by name have nothing to stand on.
  GameData gameData(const G::Object& root) const {
    GameData data;
    data.isFirstTime = boolean(root, "isFirstTime");
    data.isUnlimitedAmmo = boolean(root, "isUnlimitedAmmo");
    data.coins = int32(root, "coins");
    data.chapters = array<Chapters>(member(root, "chapters"), "chapters", kChaptersClass, [&](const G::Object& e) {
      return Chapters{boolean(e, "isUnlock"), int32(e, "unlockLevels")};
    });
    data.continuesDaysPlaying = int32(root, "continuesDaysPlaying");
    data.Guns = array<PlayerGun>(member(root, "Guns"), "Guns", kPlayerGunClass, [&](const G::Object& e) {
      return PlayerGun{boolean(e, "isUnlock"), int32(e, "Ammo")};
    });
    return data;
  }

 private:
  // The parser has checked that a known class has exactly its members, with their types.
  const G::Value& member(const G::Object& object, std::string_view name) const {
    // Looked up by name because the stream may list the members in another order than our tables;
    // values and memberNames share their positions.
    const G::ClassLayout& layout = graph_.layoutOf(object);
    const auto found = std::find(layout.memberNames.begin(), layout.memberNames.end(), name);
    return object.values.at(static_cast<size_t>(found - layout.memberNames.begin()));
  }

  // Like the platform's reader: any byte but 0 is true.
  bool boolean(const G::Object& object, std::string_view name) const { return member(object, name).bits != 0; }

  int32_t int32(const G::Object& object, std::string_view name) const {
    // The four bytes sit in the low half of bits, so a stored -1 arrives as 0xFFFFFFFF and the
    // casts make it -1 again.
    return static_cast<int32_t>(static_cast<uint32_t>(member(object, name).bits));
  }

  template <typename T, typename Make>
  std::optional<std::vector<std::optional<T>>> array(const G::Value& value, std::string_view what,
                                                     const G::KnownClass& element, Make make) const {
    if (value.kind == G::Value::Kind::Null) return std::nullopt;
    const G::Object* object = value.kind == G::Value::Kind::Reference ? graph_.find(value.id) : nullptr;
    // A plain value instead of a reference leaves object null and is refused here along with
    // arrays of another shape or element class.
    if (object == nullptr || object->kind != G::ObjectKind::Array || !object->singleDimension ||
        object->elementType.binaryType != G::BinaryType::Class || object->elementType.className != element.name) {
      throw G::Error("member '" + std::string(what) + "' is not an array of " + std::string(element.name));
    }
    std::vector<std::optional<T>> result;
    result.reserve(static_cast<size_t>(object->length));  // at most NrbfGraph::kMaxArrayLength
    for (const G::Value& slot : object->values) {
      if (slot.kind == G::Value::Kind::Null) {
        // One slot may stand for a whole run of nulls, so it is spread out to keep the later
        // entries at their array index.
        result.insert(result.end(), slot.count, std::nullopt);
        continue;
      }
      const G::Object* target = slot.kind == G::Value::Kind::Reference ? graph_.find(slot.id) : nullptr;
      if (target == nullptr || !isClass(*target, element.name)) {
        // Runs are already spread out, so the size of result is the index of the entry that
        // failed.
        throw G::Error("entry " + std::to_string(result.size()) + " of '" + std::string(what) + "' is not a " +
                       std::string(element.name) + " record");
      }
      result.push_back(make(*target));
    }
    return result;
  }

  // Not owned: the graph has to outlive the mapper.
  const G& graph_;
};

std::string describe(const G& graph, const G::Object& object) {
  switch (object.kind) {
    case G::ObjectKind::String: return "a string";
    case G::ObjectKind::Array: return "an array";
    case G::ObjectKind::Class: break;
  }
  // Only class objects get this far, since strings and arrays have no layout to look up.
  const G::ClassLayout& layout = graph.layoutOf(object);
  return std::string(layout.system ? "system " : "") + "class " + G::quoted(layout.name);
}

}  // namespace

std::vector<uint8_t> NrbfCodec::write(const GameData& data, std::string_view libraryName) {
  // Ids must be given in the order the records are written below. With two chapters and three guns
  // the arrays get 3 and 4, the chapters 5 and 6, the guns 7 to 9; a missing array takes no
  // number.
  int32_t nextId = kLibraryId + 1;
  const int32_t chaptersId = data.chapters ? nextId++ : 0;
  const int32_t gunsId = data.Guns ? nextId++ : 0;
  const std::vector<int32_t> chapterIds = assignIds(data.chapters, nextId);
  const std::vector<int32_t> gunIds = assignIds(data.Guns, nextId);

  ByteWriter out;
  out.u8(kHeaderRecord);
  out.i32(kRootId);
  out.i32(-1);  // header id
  out.i32(1);   // format version 1.0
  out.i32(0);
  out.u8(kLibraryRecord);
  out.i32(kLibraryId);
  out.string(libraryName);

  // The values up to the second array member belong to this record and must keep the order of
  // kGameDataMembers.
  writeClassRecord(out, kRootId, kGameDataClass);
  out.boolean(data.isFirstTime);
  out.boolean(data.isUnlimitedAmmo);
  out.i32(data.coins);
  writeArrayMember(out, data.chapters.has_value(), chaptersId);
  out.i32(data.continuesDaysPlaying);
  writeArrayMember(out, data.Guns.has_value(), gunsId);

  // The arrays come before their elements and so refer forward, which the parser allows.
  if (data.chapters) writeArray(out, chaptersId, kChaptersClass.name, chapterIds);
  if (data.Guns) writeArray(out, gunsId, kPlayerGunClass.name, gunIds);
  writeElements(out, data.chapters, chapterIds, kChaptersClass,
                [](const Chapters& c) { return std::pair{c.isUnlock, c.unlockLevels}; });
  writeElements(out, data.Guns, gunIds, kPlayerGunClass,
                [](const PlayerGun& g) { return std::pair{g.isUnlock, g.Ammo}; });
  out.u8(kEndRecord);
  return out.take();
}

NrbfReadResult NrbfCodec::read(std::span<const uint8_t> bytes) {
  using Status = NrbfReadResult::Status;
  try {
    const G graph = G::parse(bytes, kKnownClasses);
    // Has to be asked before the root is dereferenced, because a null root has no object in the
    // graph.
    if (graph.rootIsNull()) return {Status::NotGameData, {}, "the root object is null"};
    const G::Object& root = *graph.root();
    const RecordMapper mapper(graph);
    if (!mapper.isClass(root, kGameDataClass.name)) {
      return {Status::NotGameData, {}, "the root object is " + describe(graph, root) + ", not a GameData record"};
    }
    return {Status::Record, mapper.gameData(root), {}};
  } catch (const G::Error& error) {
    return {Status::Invalid, {}, error.what()};
  }
}

}  // namespace convoy
