#pragma once
// A .NET binary serializer stream (MS-NRBF) read into a graph of records, before anyone decides
// what the records mean. Save files come from disk, so the parser treats every byte as possibly
// damaged or crafted: it checks each length and count against what is left, keeps memory in
// proportion to the input and never creates anything named by the stream.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace convoy {

/// The records of one stream by object id, with the class layouts they use.
class NrbfGraph {
 public:
  /// Longest array the parser accepts; a save record's arrays hold a handful of entries.
  static constexpr int64_t kMaxArrayLength = 1 << 16;
  /// Deepest nesting of records inside records; our own graph needs three levels.
  static constexpr int kMaxDepth = 32;

  /// Primitive type codes of the format. Only the fixed-size ones are read; the rest are refused.
  enum class Primitive : uint8_t {
    Boolean = 1, Byte = 2, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9, SByte = 10, Single = 11,
    TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
  };

  /// How a member or array element is stored.
  enum class BinaryType : uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5,
    StringArray = 6, PrimitiveArray = 7,
  };

  /// The declared type of a member or of array elements.
  struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    Primitive primitive = Primitive::Int32;  ///< For Primitive and PrimitiveArray.
    std::string className{};                 ///< For SystemClass and Class.
    bool operator==(const MemberType&) const = default;
  };

  /// A member of a class the caller knows.
  struct KnownMember {
    std::string_view name;
    BinaryType binaryType;
    Primitive primitive = Primitive::Int32;
    std::string_view className = {};
  };

  /// A class the caller knows. A stream naming it must describe exactly these members (in any
  /// order, as the platform's reader matches them by name); when the stream leaves the member types
  /// out, these are used to read the values.
  struct KnownClass {
    std::string_view name;
    std::span<const KnownMember> members;
  };

  /// A class as the stream describes it, shared by every object that reuses its metadata.
  struct ClassLayout {
    std::string name;
    bool system = false;  ///< Declared as a class of the platform's own library.
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
  };

  /// A member value or an array element.
  struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    Primitive primitive = Primitive::Int32;
    uint64_t bits = 0;   ///< A primitive's bytes, little-endian, zero-extended.
    int32_t id = 0;      ///< A reference's object id; records written inline are referenced too.
    uint32_t count = 1;  ///< Array elements only: a run of this many nulls.
  };

  enum class ObjectKind : uint8_t { Class, Array, String };

  /// An object record: a class instance, an array or a string.
  struct Object {
    ObjectKind kind = ObjectKind::Class;
    /// Class: index of its layout.
    size_t layout = 0;
    /// Class: members in layout order. Array: elements, a run of nulls kept as one value; empty
    /// for arrays of primitives, which nothing looks into.
    std::vector<Value> values{};
    /// Array: one dimension with lower bound 0, as a typed array (T[]) has.
    bool singleDimension = false;
    /// Array: declared element type.
    MemberType elementType{};
    /// Array: total number of elements.
    int64_t length = 0;
  };

  /// Thrown by parse() for a stream that is damaged or uses what we do not read; what() says
  /// what and at which byte offset.
  class Error : public std::exception {
   public:
    explicit Error(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

   private:
    std::string message_;
  };

  /// Reads a whole stream, from its header to its end record, with nothing after it.
  static NrbfGraph parse(std::span<const uint8_t> bytes, std::span<const KnownClass> known);

  /// The object the header names as the root; null when the root is a null record.
  const Object* root() const { return find(rootId_); }
  bool rootIsNull() const { return rootIsNull_; }
  const Object* find(int32_t id) const;
  const ClassLayout& layoutOf(const Object& object) const { return layouts_.at(object.layout); }

  /// A name from the stream, quoted for a message: printable ASCII only, and shortened.
  static std::string quoted(std::string_view name);

 private:
  class Parser;
  NrbfGraph() = default;

  int32_t rootId_ = 0;
  bool rootIsNull_ = false;
  std::vector<Object> objects_;
  std::unordered_map<int32_t, size_t> objectIndex_;
  std::vector<ClassLayout> layouts_;
};

}  // namespace convoy
