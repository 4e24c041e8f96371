/*
 * Parses a serialized stream into plain layouts, objects and values, without creating any of the
 * classes it describes. The parser reads the header and then one top-level record after another
 * through a cursor that checks bounds; a member or element may hold a further object, so reading
 * recurses up to a depth limit. Objects and layouts sit in growing vectors and are addressed by
 * index during the parse, while values name other objects by id. Those ids are checked once the
 * end record is reached, and find() resolves them afterwards. Whatever does not fit ends the parse
 * with an NrbfGraph::Error that names a byte offset.
 */
#include "state/NrbfGraph.h"

#include <algorithm>
#include <unordered_set>

namespace convoy {

namespace {

// The values are the type bytes of the stream, and describeRecord uses them as indexes into its
// names.
enum RecordType : uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

// readBinaryArray takes the last value as the highest valid one, so the order matters.
enum ArrayType : uint8_t {
  kSingle = 0,
  kJagged = 1,
  kRectangular = 2,
  kSingleOffset = 3,
  kJaggedOffset = 4,
  kRectangularOffset = 5,
};

// Arrays in the platform's runtime have at most this many dimensions.
constexpr int32_t kMaxRank = 32;

std::string describeRecord(uint8_t type) {
  static constexpr std::string_view kNames[] = {
      "header",           "class record by id",    "system class without member types",
      "class record",     "system class record",   "class record with types",
      "string",           "array",                 "typed primitive",
      "reference",        "null",                  "end record",
      "library record",   "null run",              "null run",
      "primitive array",  "object array",          "string array",
  };
  // The names stand in the order of RecordType, 0 to 17; a type of 18 or more is reported by
  // number alone.
  if (type < std::size(kNames)) {
    return std::string(kNames[type]) + " (record type " + std::to_string(type) + ")";
  }
  return "unknown record type " + std::to_string(type);
}

// Tells which records bring an object with an id of its own. A system class without member types
// is left out and so refused: nothing would tell how to read its members. The switch in readObject
// has to cover the same types.
bool isObjectRecord(uint8_t type) {
  switch (type) {
    case kClassWithId:
    case kClassWithMembers:
    case kSystemClassWithMembersAndTypes:
    case kClassWithMembersAndTypes:
    case kBinaryObjectString:
    case kBinaryArray:
    case kArraySinglePrimitive:
    case kArraySingleObject:
    case kArraySingleString:
      return true;
    default:
      return false;
  }
}

// Size in bytes of a primitive we read; 0 for codes we refuse (variable size, or not a primitive).
size_t primitiveSize(uint8_t code) {
  using P = NrbfGraph::Primitive;
  switch (static_cast<P>(code)) {
    case P::Boolean:
    case P::Byte:
    case P::SByte:
      return 1;
    case P::Int16:
    case P::UInt16:
      return 2;
    case P::Int32:
    case P::UInt32:
    case P::Single:
      return 4;
    case P::Double:
    case P::Int64:
    case P::UInt64:
    case P::TimeSpan:
    case P::DateTime:
      return 8;
  }
  // Codes without a case land here, including ones that are no enumerator at all;
  // readPrimitiveType turns the 0 into an error.
  return 0;
}

std::string printable(std::string_view text) { return NrbfGraph::quoted(text); }

// Takes the offset from the caller, so that a message can point at the start of a record although
// reading has moved on.
[[noreturn]] void failAt(size_t offset, const std::string& what) {
  throw NrbfGraph::Error("offset " + std::to_string(offset) + ": " + what);
}

// Reads little-endian values and never past the end.
class Cursor {
 public:
  // The bytes are only viewed and must stay alive while the cursor is in use.
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t offset() const { return pos_; }
  size_t remaining() const { return bytes_.size() - pos_; }
  [[noreturn]] void fail(const std::string& what) const { failAt(pos_, what); }

  uint8_t u8() {
    need(1);
    return bytes_[pos_++];
  }

  int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(raw(4))); }

  // Takes sizes up to 8; bytes that are not read leave the upper bits 0.
  uint64_t raw(size_t size) {
    need(size);
    uint64_t value = 0;
    // Each byte is widened to 64 bits before the shift, as shifting a plain int by 32 or more is
    // undefined. F4 01 00 00 gives 0xF4 + 0x100 = 500.
    for (size_t i = 0; i < size; ++i) value |= uint64_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += size;
    return value;
  }

  void skip(uint64_t size) {
    // The check comes before the size is narrowed, so no bits can get lost in the cast.
    need(size);
    pos_ += static_cast<size_t>(size);
  }

  // A string with a 7-bit variable-length prefix of at most five bytes.
  std::string string() {
    // Kept so that an error about the length points at its prefix.
    const size_t start = pos_;
    uint64_t length = 0;
    for (int i = 0;; ++i) {
      if (i == 5) failAt(start, "string length prefix is longer than five bytes");
      const uint8_t byte = u8();
      // Each byte adds seven bits above the earlier ones: AC 02 gives 44 + 2 * 128 = 300.
      length |= uint64_t{byte & 0x7fu} << (7 * i);
      if ((byte & 0x80) == 0) break;
    }
    // Five bytes carry 35 bits, more than a 32-bit length can hold, hence the 64-bit sum and this
    // limit.
    if (length > INT32_MAX) failAt(start, "string length " + std::to_string(length) + " is too large");
    // Comes before the string is built, so a false length costs no memory.
    need(length);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<size_t>(length));
    pos_ += static_cast<size_t>(length);
    return text;
  }

 private:
  void need(uint64_t size) const {
    // Compares with what is left instead of adding to the position, so a huge size cannot wrap
    // around.
    if (size > remaining()) {
      fail("the stream ends early (" + std::to_string(size) + " bytes needed, " +
           std::to_string(remaining()) + " left)");
    }
  }

  std::span<const uint8_t> bytes_;
  // Moves only after need() has passed, so it never exceeds the size and remaining() cannot
  // underflow.
  size_t pos_ = 0;
};

}  // namespace

// Works for a single run() and writes straight into the graph it is given. When it throws, that
// graph is left half filled and is not to be used.
class NrbfGraph::Parser {
 public:
  Parser(std::span<const uint8_t> bytes, std::span<const KnownClass> known, NrbfGraph& graph)
      : in_(bytes), known_(known), graph_(graph) {}

  void run() {
    readHeader();
    bool topLevelNull = false;
    for (;;) {
      // Taken before the type byte, so messages name the start of the record.
      const size_t at = in_.offset();
      const uint8_t type = in_.u8();
      if (type == kMessageEnd) break;
      if (type == kBinaryLibrary) {
        readLibrary(at);
      } else if (type == kObjectNull) {
        // Only noted here: whether the root is null is decided after the loop, when it is known
        // that no object has the root id.
        topLevelNull = true;  // how a null root is written
      } else if (isObjectRecord(type)) {
        readObject(type, at);
      } else {
        // References, typed primitives and null runs stand for a member or an element and mean
        // nothing on their own.
        failAt(at, describeRecord(type) + " cannot stand at the top level");
      }
    }
    // The end record must be the last byte; anything after it makes the stream invalid.
    if (in_.remaining() != 0) {
      in_.fail(std::to_string(in_.remaining()) + " bytes follow the end record");
    }
    // References may point forward, so they can only be checked once everything is read.
    for (const auto& [id, at] : references_) {
      if (!graph_.objectIndex_.contains(id)) {
        failAt(at, "reference to object id " + std::to_string(id) + ", which the stream does not hold");
      }
    }
    if (!graph_.objectIndex_.contains(graph_.rootId_)) {
      if (!topLevelNull) {
        // Offset 1 is where the root id sits, right after the type byte of the header.
        failAt(1, "the header names root object id " + std::to_string(graph_.rootId_) +
                      ", which the stream does not hold");
      }
      graph_.rootIsNull_ = true;
    }
  }

 private:
  // Must run first, as it sets the root id that run() looks for at the end.
  void readHeader() {
    if (in_.u8() != kSerializedStreamHeader) failAt(0, "the stream does not start with a header record");
    graph_.rootId_ = in_.i32();
    in_.i32();  // header id: only meaningful for remoting calls
    const int32_t major = in_.i32();
    const int32_t minor = in_.i32();
    if (major != 1 || minor != 0) {
      // The version starts at offset 9: one type byte, four bytes of root id and four of header id
      // come before it.
      failAt(9, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    }
  }

  // Records the id so that later class and type descriptions may use it; an id can be declared
  // once only.
  void readLibrary(size_t at) {
    const int32_t id = in_.i32();
    in_.string();  // the library name: we never load anything, so it does not matter
    if (id == 0) failAt(at, "library id 0");
    if (!libraries_.insert(id).second) failAt(at, "library id " + std::to_string(id) + " appears twice");
  }

  void requireLibrary(int32_t id, size_t at) const {
    if (!libraries_.contains(id)) {
      failAt(at, "library id " + std::to_string(id) + " is used before a library record declares it");
    }
  }

  // Reads an object record whose type byte is already consumed; returns its id.
  int32_t readObject(uint8_t type, size_t at) {
    // Nested records are read by recursion, so this bounds the use of the call stack by a stream
    // that opens record within record.
    if (depth_ >= kMaxDepth) {
      failAt(at, "records nest deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    ++depth_;
    int32_t id = 0;
    switch (type) {
      case kClassWithId: id = readClassWithId(at); break;
      case kClassWithMembers: id = readClass(at, /*system=*/false, /*typed=*/false); break;
      case kClassWithMembersAndTypes: id = readClass(at, false, true); break;
      case kSystemClassWithMembersAndTypes: id = readClass(at, true, true); break;
      case kBinaryObjectString: {
        id = in_.i32();
        in_.string();
        // The text is dropped; the object is kept so that references to its id resolve.
        addObject(id, at, Object{.kind = ObjectKind::String});
        break;
      }
      case kBinaryArray: id = readBinaryArray(at); break;
      case kArraySinglePrimitive:
      case kArraySingleObject:
      case kArraySingleString: id = readSingleArray(type, at); break;
      // Both callers ask isObjectRecord first, so this catches a type that is listed there but has
      // no case here.
      default: failAt(at, describeRecord(type) + " is not an object");
    }
    // Not reached when a read throws, which does no harm because the parse is over then.
    --depth_;
    return id;
  }

  // Reads an object that borrows its description from an earlier one. The metadata id must be that
  // of a record with a full description: if 5 has one and 6 points to 5, then 7 must point to 5 as
  // well, not to 6.
  int32_t readClassWithId(size_t at) {
    const int32_t id = in_.i32();
    const int32_t metadataId = in_.i32();
    const auto found = metadataOf_.find(metadataId);
    if (found == metadataOf_.end()) {
      failAt(at, "metadata id " + std::to_string(metadataId) + " does not name a class record read before");
    }
    const size_t index = addObject(id, at, Object{.kind = ObjectKind::Class, .layout = found->second});
    readMembers(index, found->second);
    return id;
  }

  // Reads a class record with its description, then the member values that follow it. The layout
  // is checked and stored first, because reading the values depends on it.
  int32_t readClass(size_t at, bool system, bool typed) {
    const int32_t id = in_.i32();
    ClassLayout layout;
    layout.name = in_.string();
    layout.system = system;
    const int32_t count = in_.i32();
    // Every member takes at least a byte for its name, so this also bounds what we allocate.
    if (count < 0 || static_cast<size_t>(count) > in_.remaining()) {
      failAt(at, "class " + printable(layout.name) + " claims " + std::to_string(count) + " members");
    }
    for (int32_t i = 0; i < count; ++i) layout.memberNames.push_back(in_.string());
    if (typed) {
      std::vector<uint8_t> binaryTypes;
      // The type codes of all members come first, then the extra information for those that need
      // it, so this takes two passes.
      for (int32_t i = 0; i < count; ++i) binaryTypes.push_back(in_.u8());
      for (uint8_t binaryType : binaryTypes) layout.memberTypes.push_back(readTypeInfo(binaryType));
    }
    // A system class has no library id in the stream; reading one would take four bytes of the
    // first values.
    if (!system) requireLibrary(in_.i32(), at);

    // Sorting a list of views brings equal names together and leaves memberNames in stream order,
    // which the values follow.
    std::vector<std::string_view> sorted(layout.memberNames.begin(), layout.memberNames.end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
      failAt(at, "class " + printable(layout.name) + " names a member twice");
    }
    // A system class is never matched with ours, even if it has the same name.
    const KnownClass* known = system ? nullptr : findKnown(layout.name);
    if (known != nullptr) {
      reconcile(layout, *known, typed, at);
    } else if (!typed) {
      // Without types there is no telling how many bytes each member takes.
      failAt(at, "class " + printable(layout.name) + " comes without member types and is not one we know");
    }

    const size_t layoutIndex = graph_.layouts_.size();
    graph_.layouts_.push_back(std::move(layout));
    const size_t index = addObject(id, at, Object{.kind = ObjectKind::Class, .layout = layoutIndex});
    // Entered before the members are read, so an object nested in them can already use this
    // description.
    metadataOf_[id] = layoutIndex;
    readMembers(index, layoutIndex);
    return id;
  }

  // A class we know must be described as we know it; the platform matches members by name.
  static void reconcile(ClassLayout& layout, const KnownClass& known, bool typed, size_t at) {
    const std::string name = printable(layout.name);
    // Equal counts, no name twice and every name known together mean that the members are exactly
    // ours, in whatever order.
    if (layout.memberNames.size() != known.members.size()) {
      failAt(at, "class " + name + " has " + std::to_string(layout.memberNames.size()) + " members, not " +
                     std::to_string(known.members.size()));
    }
    for (size_t i = 0; i < layout.memberNames.size(); ++i) {
      const auto match = std::find_if(known.members.begin(), known.members.end(),
                                      [&](const KnownMember& m) { return m.name == layout.memberNames[i]; });
      if (match == known.members.end()) {
        failAt(at, "class " + name + " has no member " + printable(layout.memberNames[i]));
      }
      MemberType expected{match->binaryType, match->primitive, std::string(match->className)};
      // The record brought no types, so ours fill the gap, placed in the member order of the
      // stream.
      if (!typed) {
        layout.memberTypes.push_back(std::move(expected));
      } else if (layout.memberTypes[i] != expected) {
        failAt(at, "member " + printable(layout.memberNames[i]) + " of class " + name + " has the wrong type");
      }
    }
  }

  const KnownClass* findKnown(std::string_view name) const {
    for (const KnownClass& known : known_) {
      if (known.name == name) return &known;
    }
    return nullptr;
  }

  // The type code has been consumed by the caller; this reads only the information that follows
  // it, which some types do not have.
  MemberType readTypeInfo(uint8_t binaryType) {
    const size_t at = in_.offset();
    // Checked before the cast, so that the switch sees known codes only.
    if (binaryType > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
      failAt(at, "unknown member type code " + std::to_string(binaryType));
    }
    MemberType type;
    type.binaryType = static_cast<BinaryType>(binaryType);
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: type.primitive = readPrimitiveType(); break;
      case BinaryType::SystemClass: type.className = in_.string(); break;
      case BinaryType::Class:
        type.className = in_.string();
        requireLibrary(in_.i32(), at);
        break;
      default: break;
    }
    return type;
  }

  Primitive readPrimitiveType() {
    const size_t at = in_.offset();
    const uint8_t code = in_.u8();
    if (primitiveSize(code) == 0) failAt(at, "primitive type code " + std::to_string(code) + " is not supported");
    return static_cast<Primitive>(code);
  }

  Value readPrimitive(Primitive primitive) {
    Value value{.kind = Value::Kind::Primitive, .primitive = primitive};
    value.bits = in_.raw(primitiveSize(static_cast<uint8_t>(primitive)));
    return value;
  }

  // Reads one value per member in layout order, so a name and its value share an index.
  void readMembers(size_t objectIndex, size_t layoutIndex) {
    // Nested records add layouts and objects, so nothing is held by reference across a read.
    const size_t count = graph_.layouts_[layoutIndex].memberTypes.size();
    std::vector<Value> values;
    for (size_t i = 0; i < count; ++i) {
      const BinaryType binaryType = graph_.layouts_[layoutIndex].memberTypes[i].binaryType;
      const Primitive primitive = graph_.layouts_[layoutIndex].memberTypes[i].primitive;
      if (binaryType == BinaryType::Primitive) {
        values.push_back(readPrimitive(primitive));
      } else {
        // Null runs are refused, as one would fill several members with a single value. What the
        // record turns out to be is not compared with the declared type, so users of the graph
        // must check it.
        values.push_back(readValueRecord(/*nullRuns=*/false));
      }
    }
    // Stored at the end and by index, since nested reads may have moved the objects.
    graph_.objects_[objectIndex].values = std::move(values);
  }

  // Reads the fields in stream order: id, array type, rank, one length per dimension, lower bounds
  // for the offset types, element type, then the elements.
  int32_t readBinaryArray(size_t at) {
    const int32_t id = in_.i32();
    const uint8_t arrayType = in_.u8();
    if (arrayType > kRectangularOffset) failAt(at, "unknown array type " + std::to_string(arrayType));
    const int32_t rank = in_.i32();
    if (rank < 1 || rank > kMaxRank) failAt(at, "array rank " + std::to_string(rank));
    if ((arrayType == kSingle || arrayType == kSingleOffset || arrayType == kJagged || arrayType == kJaggedOffset) &&
        rank != 1) {
      failAt(at, "a one-dimensional array with rank " + std::to_string(rank));
    }
    int64_t total = 1;
    for (int32_t i = 0; i < rank; ++i) {
      total *= checkedLength(in_.i32(), at);  // both factors are at most 2^16
      // Checked after each dimension, so the product stays small: 300 by 300 gives 90000 and is
      // refused before a third length is read.
      if (total > kMaxArrayLength) failAt(at, "array of " + std::to_string(total) + " elements is too long");
    }
    bool zeroBased = true;
    if (arrayType == kSingleOffset || arrayType == kJaggedOffset || arrayType == kRectangularOffset) {
      for (int32_t i = 0; i < rank; ++i) zeroBased = zeroBased && in_.i32() == 0;
    }
    Object array{.kind = ObjectKind::Array};
    array.elementType = readTypeInfo(in_.u8());
    array.length = total;
    // Marks the arrays that can be used as a plain list from index 0; jagged and rectangular ones
    // are not marked, even with rank 1.
    array.singleDimension = arrayType == kSingle || (arrayType == kSingleOffset && zeroBased);
    // A copy, because the array is moved into the graph next and nested reads may move it again.
    const MemberType elementType = array.elementType;
    const size_t index = addObject(id, at, std::move(array));
    readElements(index, total, elementType);
    return id;
  }

  int32_t readSingleArray(uint8_t type, size_t at) {
    const int32_t id = in_.i32();
    const int64_t length = checkedLength(in_.i32(), at);
    Object array{.kind = ObjectKind::Array, .singleDimension = true, .length = length};
    // Only the primitive form has a type byte after the length; for the other two the record type
    // says it all.
    if (type == kArraySinglePrimitive) {
      array.elementType = {.binaryType = BinaryType::Primitive, .primitive = readPrimitiveType()};
    } else {
      array.elementType.binaryType = type == kArraySingleString ? BinaryType::String : BinaryType::Object;
    }
    const MemberType elementType = array.elementType;
    const size_t index = addObject(id, at, std::move(array));
    readElements(index, length, elementType);
    return id;
  }

  int64_t checkedLength(int32_t length, size_t at) const {
    if (length < 0 || length > kMaxArrayLength) {
      failAt(at, "array length " + std::to_string(length) + " is out of range");
    }
    return length;
  }

  // Primitive arrays keep their length but get no values, so the two must not be assumed to agree.
  // In other arrays one value may stand for a run of nulls, which makes values shorter than the
  // array.
  void readElements(size_t index, int64_t total, const MemberType& elementType) {
    if (elementType.binaryType == BinaryType::Primitive) {
      // The game never looks inside primitive arrays; skipping them is enough.
      const uint64_t size = static_cast<uint64_t>(total) * primitiveSize(static_cast<uint8_t>(elementType.primitive));
      if (size > in_.remaining()) {
        in_.fail("an array of " + std::to_string(total) + " primitives needs more bytes than are left");
      }
      in_.skip(size);
      return;
    }
    // Each element or null run takes at least a byte, so this loop ends with the input.
    std::vector<Value> values;
    int64_t filled = 0;
    // For five elements, a reference, a run of 3 nulls and a reference take filled to 1, 4 and 5,
    // with three values stored. An empty array reads nothing.
    while (filled < total) {
      const size_t at = in_.offset();
      const Value value = readValueRecord(/*nullRuns=*/true);
      const int64_t taken = value.kind == Value::Kind::Null ? value.count : 1;
      // Without this a run could claim more elements than the array has, and its expansion would
      // exceed the length.
      if (taken > total - filled) {
        failAt(at, "a run of " + std::to_string(taken) + " nulls overruns the array");
      }
      filled += taken;
      values.push_back(value);
    }
    graph_.objects_[index].values = std::move(values);
  }

  // Reads the record that stands for one member value or array element.
  Value readValueRecord(bool nullRuns) {
    for (;;) {
      const size_t at = in_.offset();
      const uint8_t type = in_.u8();
      switch (type) {
        case kBinaryLibrary:  // the writer puts a library record just before its first use
          readLibrary(at);
          // A library record is no value, so the next record is tried.
          continue;
        case kObjectNull: return Value{};
        case kObjectNullMultiple256:
        case kObjectNullMultiple: {
          if (!nullRuns) failAt(at, "a null run outside an array");
          const int32_t count = type == kObjectNullMultiple256 ? in_.u8() : in_.i32();
          // A run of 0 would fill nothing, and a negative count would turn huge in the cast to
          // unsigned.
          if (count < 1) failAt(at, "a run of " + std::to_string(count) + " nulls");
          return Value{.count = static_cast<uint32_t>(count)};
        }
        case kMemberReference: {
          const int32_t id = in_.i32();
          if (id == 0) failAt(at, "reference to object id 0");
          // Kept with its offset for the check at the end of run(), as the object may come later
          // in the stream.
          references_.emplace_back(id, at);
          return Value{.kind = Value::Kind::Reference, .id = id};
        }
        case kMemberPrimitiveTyped: return readPrimitive(readPrimitiveType());
        default:
          if (!isObjectRecord(type)) failAt(at, describeRecord(type) + " cannot stand for a value");
          // An object written in place is stored under its id like any other, so users see no
          // difference from a reference.
          return Value{.kind = Value::Kind::Reference, .id = readObject(type, at)};
      }
    }
  }

  // Callers add the object before reading its contents, so an object nested inside cannot take the
  // same id. The index stays valid because objects are only appended.
  size_t addObject(int32_t id, size_t at, Object object) {
    if (id == 0) failAt(at, "object id 0");
    const size_t index = graph_.objects_.size();
    if (!graph_.objectIndex_.emplace(id, index).second) {
      failAt(at, "object id " + std::to_string(id) + " appears twice");
    }
    graph_.objects_.push_back(std::move(object));
    return index;
  }

  Cursor in_;
  std::span<const KnownClass> known_;
  NrbfGraph& graph_;
  // Libraries declared so far; a use before the declaration is an error.
  std::unordered_set<int32_t> libraries_;
  std::unordered_map<int32_t, size_t> metadataOf_;  // object id of a class record -> its layout
  std::vector<std::pair<int32_t, size_t>> references_;  // id, offset of the reference
  // Number of object records currently open.
  int depth_ = 0;
};

// The graph is returned only when run() finishes, so callers never see a partial one.
NrbfGraph NrbfGraph::parse(std::span<const uint8_t> bytes, std::span<const KnownClass> known) {
  NrbfGraph graph;
  Parser(bytes, known, graph).run();
  return graph;
}

std::string NrbfGraph::quoted(std::string_view name) {
  // Names end up in messages that people read and tools print; keep them readable and short.
  constexpr size_t kMax = 48;
  std::string out = "'";
  // Bytes outside printable ASCII become question marks, one per byte, so a two-byte UTF-8 letter
  // shows as two.
  for (char c : name.substr(0, kMax)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (name.size() > kMax) out += "...";
  return out + "'";
}

// Gives null for an id the stream did not hold. The pointer leads into the graph's own storage and
// must not outlive it.
const NrbfGraph::Object* NrbfGraph::find(int32_t id) const {
  const auto found = objectIndex_.find(id);
  return found == objectIndex_.end() ? nullptr : &objects_[found->second];
}

}  // namespace convoy
