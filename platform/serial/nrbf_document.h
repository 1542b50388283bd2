#pragma once
// NrbfDocument: the objects of one MS-NRBF stream in flat arrays, names and texts pointing into
// the stream's bytes (which must outlive it). Depends on nrbf_graph.h (values, ToGraph).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/serial/nrbf_graph.h"

namespace plat {

// A member's or an array element's type as the stream describes it.
struct NrbfDocType {
  NrbfBinaryType binary = NrbfBinaryType::Object;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;  // Primitive and PrimitiveArray
  std::string_view className;                             // SystemClass and Class
  std::string_view library;                               // Class

  friend bool operator==(const NrbfDocType&, const NrbfDocType&) = default;
};

struct NrbfDocMember {
  std::string_view name;
  NrbfDocType type;
};

// A class as the stream describes it; an empty library means a system class.
struct NrbfDocLayout {
  std::string_view name;
  std::string_view library;
  std::vector<NrbfDocMember> members;
  bool hasTypes = true;
};

enum class NrbfDocKind : std::uint8_t { String, Class, Array };

struct NrbfDocNode {
  NrbfDocKind kind = NrbfDocKind::String;
  NrbfArrayKind arrayKind = NrbfArrayKind::Object;  // Array
  std::int32_t info = 0;     // Class: its layout; Array: its element type
  std::int32_t length = 0;   // Array: its length, null runs counted whole
  std::uint32_t first = 0;   // Class, Array: first value; String: the text's offset in the stream
  std::uint32_t count = 0;   // values, or the text's length
};

class NrbfDocument {
 public:
  std::int32_t Root() const { return _root; }
  std::size_t Size() const { return _nodes.size(); }
  bool IsValidNode(std::int32_t node) const {
    return node >= 0 && static_cast<std::size_t>(node) < _nodes.size();
  }
  const NrbfDocNode& At(std::int32_t node) const { return _nodes[static_cast<std::size_t>(node)]; }
  std::size_t LayoutCount() const { return _layouts.size(); }
  const NrbfDocLayout& Layout(std::int32_t layout) const { return _layouts[static_cast<std::size_t>(layout)]; }
  const NrbfDocType& Type(std::int32_t type) const { return _types[static_cast<std::size_t>(type)]; }

  // A string's text, a class's values (one per member) or an array's items (runs of nulls as
  // one value).
  std::string_view Text(const NrbfDocNode& node) const {
    return {reinterpret_cast<const char*>(_bytes.data()) + node.first, node.count};
  }
  std::span<const NrbfValue> Values(const NrbfDocNode& node) const {
    return {_values.data() + node.first, node.count};
  }

  // The node of a value when it is one of that kind, else nothing.
  const NrbfDocNode* NodeOf(const NrbfValue& value, NrbfDocKind kind) const {
    if (!value.IsNode() || !IsValidNode(value.node)) return nullptr;
    const NrbfDocNode& node = At(value.node);
    return node.kind == kind ? &node : nullptr;
  }

  // The same objects as a graph of their own (it does not point into the stream).
  NrbfGraph ToGraph() const;

  // Building (the reader). Clear keeps the arrays' capacity for the next stream.
  void Clear(std::span<const std::uint8_t> bytes);
  void SetRoot(std::int32_t node) { _root = node; }
  // A new node of default fields, to be filled through Node, or of the fields given.
  std::int32_t AddNode() { return AddNode(NrbfDocNode{}); }
  std::int32_t AddNode(const NrbfDocNode& node) {
    _nodes.push_back(node);
    return static_cast<std::int32_t>(_nodes.size() - 1);
  }
  NrbfDocNode& Node(std::int32_t node) { return _nodes[static_cast<std::size_t>(node)]; }
  std::int32_t AddLayout(NrbfDocLayout layout);
  // Equal types met one after the other share one entry.
  std::int32_t AddType(const NrbfDocType& type);
  std::vector<NrbfValue>& ValueStore() { return _values; }
  void Reserve(std::size_t nodes, std::size_t values);
  // The memory the arrays hold.
  std::size_t CapacityBytes() const;

 private:
  std::span<const std::uint8_t> _bytes;
  std::vector<NrbfDocNode> _nodes;
  std::vector<NrbfValue> _values;
  std::vector<NrbfDocLayout> _layouts;
  std::vector<NrbfDocType> _types;
  std::int32_t _root = -1;
};

}  // namespace plat
