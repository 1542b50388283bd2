/*
 * Stores a parsed stream in flat arrays that refer to each other by index, and copies them into a
 * graph that owns its text. A reader calls Clear first, then adds layouts, types, nodes and
 * values. ToGraph relies on nodes keeping their order, because values name other nodes by index.
 */
#include "platform/serial/nrbf_document.h"

#include <memory>
#include <string>

namespace plat {
namespace {

NrbfMemberType MemberTypeOf(const NrbfDocType& type) {
  NrbfMemberType out;
  out.binary = type.binary;
  out.primitive = type.primitive;
  out.className = std::string(type.className);
  out.library = std::string(type.library);
  return out;
}

}  // namespace

// Text already handed out by Text still points into the earlier bytes, but old node indices mean
// nothing after this call.
void NrbfDocument::Clear(std::span<const std::uint8_t> bytes) {
  _bytes = bytes;
  _nodes.clear();
  _values.clear();
  _layouts.clear();
  _types.clear();
  _root = -1;
}

void NrbfDocument::Reserve(std::size_t nodes, std::size_t values) {
  _nodes.reserve(nodes);
  _values.reserve(values);
}

std::size_t NrbfDocument::CapacityBytes() const {
  return _nodes.capacity() * sizeof(NrbfDocNode) + _values.capacity() * sizeof(NrbfValue) +
         _layouts.capacity() * sizeof(NrbfDocLayout) + _types.capacity() * sizeof(NrbfDocType);
}

std::int32_t NrbfDocument::AddLayout(NrbfDocLayout layout) {
  _layouts.push_back(std::move(layout));
  return static_cast<std::int32_t>(_layouts.size() - 1);
}

std::int32_t NrbfDocument::AddType(const NrbfDocType& type) {
  // Only the last entry is compared, which avoids a search: adding A, A, B, A returns 0, 0, 1, 2.
  // Equal types can therefore have different indices, so compare the types and not their indices.
  if (!_types.empty() && _types.back() == type) return static_cast<std::int32_t>(_types.size() - 1);
  _types.push_back(type);
  return static_cast<std::int32_t>(_types.size() - 1);
}

NrbfGraph NrbfDocument::ToGraph() const {
  NrbfGraph graph;
  // One slot per layout, filled when the first class that uses it is met, so objects of the same
  // class share one layout in the graph.
  std::vector<std::shared_ptr<const NrbfClassLayout>> layouts(_layouts.size());
  for (const NrbfDocNode& node : _nodes) {
    const std::span<const NrbfValue> values = Values(node);
    switch (node.kind) {
      case NrbfDocKind::String:
        // AddNode and not AddString: interning would merge equal texts, shift every later index
        // and make the copied values point at the wrong nodes.
        graph.AddNode(NrbfString{std::string(Text(node))});
        break;
      case NrbfDocKind::Class: {
        auto& layout = layouts[static_cast<std::size_t>(node.info)];
        if (!layout) {
          const NrbfDocLayout& source = Layout(node.info);
          auto made = std::make_shared<NrbfClassLayout>();
          made->name = std::string(source.name);
          made->library = std::string(source.library);
          made->hasTypes = source.hasTypes;
          made->members.reserve(source.members.size());
          for (const NrbfDocMember& member : source.members) {
            made->members.push_back(NrbfMember{std::string(member.name), MemberTypeOf(member.type)});
          }
          layout = std::move(made);
        }
        graph.AddNode(NrbfClass{layout, {values.begin(), values.end()}, false});
        break;
      }
      case NrbfDocKind::Array:
        graph.AddNode(NrbfArray{node.arrayKind, MemberTypeOf(Type(node.info)), node.length,
                                {values.begin(), values.end()}});
        break;
    }
  }
  // The root index carries over unchanged because each document node yields exactly one graph
  // node; -1 still means no root.
  graph.SetRoot(_root);
  return graph;
}

}  // namespace plat
