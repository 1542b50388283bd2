/*
 * Builds the values, member types and nodes of the object graph and looks them up again. Nodes
 * live in one growing vector and refer to each other by index, so links survive when it
 * reallocates, while pointers returned by the lookups may not survive adding a node.
 */
#include "platform/serial/nrbf_graph.h"

#include <bit>

namespace plat {

NrbfPrimitive NrbfPrimitive::Int32(std::int32_t value) {
  NrbfPrimitive p;
  p.type = NrbfPrimitiveType::Int32;
  // Going through uint32 keeps the upper half zero: -1 is stored as 0xffffffff, not sign-extended
  // to 64 bits. Equality compares all 64 bits, so both forms would not match.
  p.bits = static_cast<std::uint32_t>(value);
  return p;
}

NrbfPrimitive NrbfPrimitive::Boolean(bool value) {
  NrbfPrimitive p;
  p.type = NrbfPrimitiveType::Boolean;
  p.bits = value ? 1 : 0;
  return p;
}

NrbfPrimitive NrbfPrimitive::Single(float value) {
  NrbfPrimitive p;
  p.type = NrbfPrimitiveType::Single;
  // Keeps the exact bit pattern, so 1.0f is stored as 0x3f800000. Equality then works on bits:
  // 0.0f and -0.0f differ, and a NaN equals itself when the bits match.
  p.bits = std::bit_cast<std::uint32_t>(value);
  return p;
}

NrbfMemberType NrbfMemberType::Primitive(NrbfPrimitiveType type) {
  NrbfMemberType t;
  t.binary = NrbfBinaryType::Primitive;
  t.primitive = type;
  return t;
}

NrbfMemberType NrbfMemberType::PrimitiveArray(NrbfPrimitiveType type) {
  NrbfMemberType t;
  t.binary = NrbfBinaryType::PrimitiveArray;
  t.primitive = type;
  return t;
}

NrbfMemberType NrbfMemberType::Of(NrbfBinaryType binary) {
  NrbfMemberType t;
  t.binary = binary;
  return t;
}

NrbfMemberType NrbfMemberType::SystemClass(std::string name) {
  NrbfMemberType t;
  t.binary = NrbfBinaryType::SystemClass;
  t.className = std::move(name);
  return t;
}

NrbfMemberType NrbfMemberType::Class(std::string name, std::string library) {
  NrbfMemberType t;
  t.binary = NrbfBinaryType::Class;
  t.className = std::move(name);
  t.library = std::move(library);
  return t;
}

// Searches in layout order, so the first of any duplicate names wins. The index also selects the
// matching entry in a class's values.
int NrbfClassLayout::MemberIndex(std::string_view memberName) const {
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].name == memberName) return static_cast<int>(i);
  }
  return -1;
}

NrbfValue NrbfValue::Null(std::int32_t count) {
  NrbfValue v;
  v.kind = Kind::Null;
  v.nullCount = count;
  return v;
}

NrbfValue NrbfValue::Of(NrbfPrimitive primitive) {
  NrbfValue v;
  v.kind = Kind::Primitive;
  v.primitive = std::move(primitive);
  return v;
}

NrbfValue NrbfValue::Node(std::int32_t node) {
  NrbfValue v;
  v.kind = Kind::Node;
  v.node = node;
  return v;
}

// Only strings added through here are in the map. A text appended with AddNode isn't found, so
// adding it here creates a second node.
std::int32_t NrbfGraph::AddString(std::string_view text) {
  auto found = _strings.find(std::string(text));
  if (found != _strings.end()) return found->second;
  const std::int32_t node = AddNode(NrbfString{std::string(text)});
  _strings.emplace(std::string(text), node);
  return node;
}

std::int32_t NrbfGraph::AddClass(NrbfClass object) { return AddNode(std::move(object)); }

std::int32_t NrbfGraph::AddArray(NrbfArray array) { return AddNode(std::move(array)); }

std::int32_t NrbfGraph::AddNode(NrbfNode node) {
  _nodes.push_back(std::move(node));
  return static_cast<std::int32_t>(_nodes.size() - 1);
}

const NrbfString* NrbfGraph::StringOf(const NrbfValue& value) const {
  // A value of kind Reference also uses the node field, but for an object id, so the kind must be
  // checked before the field is used as an index. The range check covers -1 and indices past the
  // end.
  if (!value.IsNode() || !IsValidNode(value.node)) return nullptr;
  return std::get_if<NrbfString>(&At(value.node));
}

const NrbfClass* NrbfGraph::ClassOf(const NrbfValue& value) const {
  if (!value.IsNode() || !IsValidNode(value.node)) return nullptr;
  return std::get_if<NrbfClass>(&At(value.node));
}

const NrbfArray* NrbfGraph::ArrayOf(const NrbfValue& value) const {
  if (!value.IsNode() || !IsValidNode(value.node)) return nullptr;
  return std::get_if<NrbfArray>(&At(value.node));
}

const NrbfValue* NrbfGraph::Member(const NrbfClass& object, std::string_view name) {
  if (!object.layout) return nullptr;
  const int index = object.layout->MemberIndex(name);
  // The layout and the values are filled separately, so a class may hold fewer values than its
  // layout has members; such a member counts as absent.
  if (index < 0 || static_cast<std::size_t>(index) >= object.values.size()) return nullptr;
  return &object.values[static_cast<std::size_t>(index)];
}

}  // namespace plat
