#pragma once
// NrbfGraph: the object model of an MS-NRBF stream (class records with member names and types,
// strings, arrays, primitives and references by node). Depends on the standard library only.

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace plat {

// PrimitiveTypeEnumeration of the format.
enum class NrbfPrimitiveType : std::uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// BinaryTypeEnumeration: how a member's or an array element's type is described.
enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// One primitive value: its type and its little-endian bits (a Char holds its code point). A
// Decimal is read past but its digits are not kept (no record of ours uses one).
struct NrbfPrimitive {
  NrbfPrimitiveType type = NrbfPrimitiveType::Int32;
  std::uint64_t bits = 0;

  static NrbfPrimitive Int32(std::int32_t value);
  static NrbfPrimitive Boolean(bool value);
  static NrbfPrimitive Single(float value);

  // The value when the type is exactly the one asked for.
  std::optional<std::int32_t> AsInt32() const {
    if (type != NrbfPrimitiveType::Int32) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
  }
  std::optional<bool> AsBoolean() const {
    if (type != NrbfPrimitiveType::Boolean) return std::nullopt;
    return bits != 0;
  }
  std::optional<float> AsSingle() const {
    if (type != NrbfPrimitiveType::Single) return std::nullopt;
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
  }

  friend bool operator==(const NrbfPrimitive&, const NrbfPrimitive&) = default;
};

struct NrbfMemberType {
  NrbfBinaryType binary = NrbfBinaryType::Object;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;  // Primitive and PrimitiveArray
  std::string className;                                  // SystemClass and Class
  std::string library;                                    // Class: the library's name

  static NrbfMemberType Primitive(NrbfPrimitiveType type);
  static NrbfMemberType PrimitiveArray(NrbfPrimitiveType type);
  static NrbfMemberType Of(NrbfBinaryType binary);
  static NrbfMemberType SystemClass(std::string name);
  static NrbfMemberType Class(std::string name, std::string library);

  friend bool operator==(const NrbfMemberType&, const NrbfMemberType&) = default;
};

struct NrbfMember {
  std::string name;
  NrbfMemberType type;
};

// A class as the stream describes it. An empty library means a system class (mscorlib).
// hasTypes is false for classes read from records that carry member names only.
struct NrbfClassLayout {
  std::string name;
  std::string library;
  std::vector<NrbfMember> members;
  bool hasTypes = true;

  // Index of the member with this exact name, or -1.
  int MemberIndex(std::string_view memberName) const;
};

// A member value or an array element: nothing, a primitive, or another node of the graph.
// In arrays, one Null value may stand for a run of nullCount consecutive nulls.
struct NrbfValue {
  enum class Kind : std::uint8_t { Null, Primitive, Node, Reference };
  Kind kind = Kind::Null;
  std::int32_t nullCount = 1;  // Null
  std::int32_t node = -1;      // Node: index in the graph; Reference: object id (reader only)
  NrbfPrimitive primitive;     // Primitive

  static NrbfValue Null(std::int32_t count = 1);
  static NrbfValue Of(NrbfPrimitive primitive);
  static NrbfValue Node(std::int32_t node);

  bool IsNull() const { return kind == Kind::Null; }
  bool IsNode() const { return kind == Kind::Node; }
};

struct NrbfString {
  std::string text;
};

struct NrbfClass {
  std::shared_ptr<const NrbfClassLayout> layout;
  std::vector<NrbfValue> values;  // one per member, in layout order
  // A value type (a boxed enumeration): written inline where its declared type is known.
  bool valueType = false;
};

enum class NrbfArrayKind : std::uint8_t { Object, String, Primitive, Typed };

// A one-dimensional array. Typed arrays name their element type; primitive arrays hold
// primitives of element.primitive. items covers length elements, null runs counted whole.
struct NrbfArray {
  NrbfArrayKind kind = NrbfArrayKind::Object;
  NrbfMemberType element;
  std::int32_t length = 0;
  std::vector<NrbfValue> items;
};

using NrbfNode = std::variant<NrbfString, NrbfClass, NrbfArray>;

class NrbfGraph {
 public:
  // Building. Strings are interned: the same text gives the same node.
  std::int32_t AddString(std::string_view text);
  std::int32_t AddClass(NrbfClass object);
  std::int32_t AddArray(NrbfArray array);
  // Appends a node as it is (the reader keeps every string record apart).
  std::int32_t AddNode(NrbfNode node);

  std::int32_t Root() const { return _root; }
  void SetRoot(std::int32_t node) { _root = node; }

  std::size_t Size() const { return _nodes.size(); }
  const NrbfNode& At(std::int32_t node) const { return _nodes[static_cast<std::size_t>(node)]; }
  NrbfNode& At(std::int32_t node) { return _nodes[static_cast<std::size_t>(node)]; }
  bool IsValidNode(std::int32_t node) const {
    return node >= 0 && static_cast<std::size_t>(node) < _nodes.size();
  }

  // Typed views of a value; nothing when the value is not a node of that kind.
  const NrbfString* StringOf(const NrbfValue& value) const;
  const NrbfClass* ClassOf(const NrbfValue& value) const;
  const NrbfArray* ArrayOf(const NrbfValue& value) const;

  // The value of the member with this name, or nothing when the class has no such member.
  static const NrbfValue* Member(const NrbfClass& object, std::string_view name);

 private:
  std::vector<NrbfNode> _nodes;
  std::unordered_map<std::string, std::int32_t> _strings;
  std::int32_t _root = -1;
};

}  // namespace plat
