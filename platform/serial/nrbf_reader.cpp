#include "platform/serial/nrbf_reader.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/serial/nrbf_format.h"

namespace plat {
namespace {

class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

  std::optional<NrbfGraph> Run(std::string* error) {
    if (Parse()) return std::move(_graph);
    if (error != nullptr) *error = _error;
    return std::nullopt;
  }

 private:
  bool Fail(const std::string& why) {
    if (_error.empty()) _error = why + " at byte " + std::to_string(_pos);
    return false;
  }

  std::size_t Left() const { return _bytes.size() - _pos; }
  bool Need(std::size_t count) { return count <= Left() || Fail("truncated stream"); }

  bool Charge(std::size_t bytes) {
    _model += bytes;
    return _model <= NrbfReader::kMaxModelBytes || Fail("the stream describes too many objects");
  }

  bool U8(std::uint8_t& out) {
    if (!Need(1)) return false;
    out = _bytes[_pos++];
    return true;
  }

  bool Bits(int count, std::uint64_t& out) {
    if (!Need(static_cast<std::size_t>(count))) return false;
    out = 0;
    for (int i = 0; i < count; ++i) out |= std::uint64_t{_bytes[_pos++]} << (8 * i);
    return true;
  }

  bool I32(std::int32_t& out) {
    std::uint64_t bits = 0;
    if (!Bits(4, bits)) return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
  }

  bool Count(std::int32_t& out, const char* what) {
    if (!I32(out)) return false;
    return out >= 0 || Fail(std::string("negative ") + what);
  }

  // LengthPrefixedString: 7-bit groups, at most 5 bytes, a length that fits in int32.
  bool Text(std::string& out) {
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t part = 0;
      if (!U8(part)) return false;
      if (i == 4 && part > 0x07) return Fail("string length out of range");
      length |= std::uint64_t{part & 0x7fu} << (7 * i);
      if ((part & 0x80) == 0) break;
    }
    if (!Need(length) || !Charge(length)) return false;
    out.assign(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
    _pos += length;
    return true;
  }

  bool PrimitiveTypeByte(NrbfPrimitiveType& out) {
    std::uint8_t code = 0;
    if (!U8(code)) return false;
    out = static_cast<NrbfPrimitiveType>(code);
    return NrbfPrimitiveSize(out) >= 0 || Fail("unknown primitive type " + std::to_string(code));
  }

  bool Raw(NrbfPrimitiveType type, NrbfPrimitive& out) {
    out.type = type;
    out.bits = 0;
    if (type == NrbfPrimitiveType::Decimal) {
      std::string digits;
      return Text(digits);
    }
    if (type == NrbfPrimitiveType::Char) {
      std::uint8_t lead = 0;
      if (!U8(lead)) return false;
      int more = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
      if (more < 0) return Fail("bad character");
      std::uint64_t code = more == 0 ? lead : (lead & (0x3fu >> more));
      for (int i = 0; i < more; ++i) {
        std::uint8_t next = 0;
        if (!U8(next)) return false;
        code = (code << 6) | (next & 0x3fu);
      }
      out.bits = code;
      return true;
    }
    return Bits(NrbfPrimitiveSize(type), out.bits);
  }

  bool Register(std::int32_t objectId, std::int32_t node) {
    if (!_objects.emplace(objectId, node).second) {
      return Fail("object id " + std::to_string(objectId) + " used twice");
    }
    return true;
  }

  bool Library() {
    std::int32_t id = 0;
    std::string name;
    if (!I32(id) || !Text(name)) return false;
    if (!_libraries.emplace(id, std::move(name)).second) return Fail("library id used twice");
    return true;
  }

  bool LibraryName(std::string& out) {
    std::int32_t id = 0;
    if (!I32(id)) return false;
    auto found = _libraries.find(id);
    if (found == _libraries.end()) return Fail("unknown library id " + std::to_string(id));
    out = found->second;
    return true;
  }

  bool TypeInfo(NrbfMemberType& type) {
    switch (type.binary) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        return PrimitiveTypeByte(type.primitive);
      case NrbfBinaryType::SystemClass:
        return Text(type.className);
      case NrbfBinaryType::Class:
        return Text(type.className) && LibraryName(type.library);
      default:
        return true;
    }
  }

  bool BinaryTypeByte(NrbfBinaryType& out) {
    std::uint8_t code = 0;
    if (!U8(code)) return false;
    if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
      return Fail("unknown member type " + std::to_string(code));
    }
    out = static_cast<NrbfBinaryType>(code);
    return true;
  }

  // ClassInfo, then MemberTypeInfo when withTypes.
  bool Layout(std::int32_t& objectId, NrbfClassLayout& layout, bool withTypes) {
    std::int32_t count = 0;
    if (!I32(objectId) || !Text(layout.name) || !Count(count, "member count")) return false;
    // Every member costs at least one byte of name (and one of type).
    if (!Need(static_cast<std::size_t>(count)) ||
        !Charge(static_cast<std::size_t>(count) * sizeof(NrbfMember))) {
      return false;
    }
    layout.members.resize(static_cast<std::size_t>(count));
    for (NrbfMember& member : layout.members) {
      if (!Text(member.name)) return false;
    }
    layout.hasTypes = withTypes;
    if (!withTypes) return true;
    for (NrbfMember& member : layout.members) {
      if (!BinaryTypeByte(member.type.binary)) return false;
    }
    for (NrbfMember& member : layout.members) {
      if (!TypeInfo(member.type)) return false;
    }
    return true;
  }

  bool NewNode(NrbfNode node, std::int32_t objectId, std::int32_t& index) {
    if (!Charge(sizeof(NrbfNode))) return false;
    index = _graph.AddNode(std::move(node));
    return Register(objectId, index);
  }

  bool Class(NrbfRecordType type, int depth, std::int32_t& index) {
    std::int32_t objectId = 0;
    std::shared_ptr<const NrbfClassLayout> layout;
    if (type == NrbfRecordType::ClassWithId) {
      std::int32_t metadataId = 0;
      if (!I32(objectId) || !I32(metadataId)) return false;
      auto found = _metadata.find(metadataId);
      if (found == _metadata.end()) return Fail("class record refers to unknown class");
      layout = found->second;
    } else {
      auto fresh = std::make_shared<NrbfClassLayout>();
      const bool withTypes = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                             type == NrbfRecordType::ClassWithMembersAndTypes;
      if (!Layout(objectId, *fresh, withTypes)) return false;
      if (type == NrbfRecordType::ClassWithMembers ||
          type == NrbfRecordType::ClassWithMembersAndTypes) {
        if (!LibraryName(fresh->library)) return false;
      }
      if (!_metadata.emplace(objectId, fresh).second) return Fail("class id used twice");
      layout = fresh;
    }
    if (!NewNode(NrbfClass{layout, {}, false}, objectId, index)) return false;
    std::vector<NrbfValue> values;
    for (const NrbfMember& member : layout->members) {
      if (!Charge(sizeof(NrbfValue))) return false;
      NrbfValue value;
      if (layout->hasTypes && member.type.binary == NrbfBinaryType::Primitive) {
        value.kind = NrbfValue::Kind::Primitive;
        if (!Raw(member.type.primitive, value.primitive)) return false;
      } else if (!Value(depth, false, value)) {
        return false;
      }
      values.push_back(std::move(value));
    }
    std::get<NrbfClass>(_graph.At(index)).values = std::move(values);
    return true;
  }

  bool PrimitiveItems(NrbfPrimitiveType type, std::int32_t length, std::vector<NrbfValue>& items) {
    const int size = NrbfPrimitiveSize(type);
    const std::size_t least = static_cast<std::size_t>(length) * static_cast<std::size_t>(size > 0 ? size : 1);
    if (!Need(least) || !Charge(static_cast<std::size_t>(length) * sizeof(NrbfValue))) return false;
    items.resize(static_cast<std::size_t>(length));
    for (NrbfValue& item : items) {
      item.kind = NrbfValue::Kind::Primitive;
      if (!Raw(type, item.primitive)) return false;
    }
    return true;
  }

  bool RecordItems(std::int32_t length, int depth, std::vector<NrbfValue>& items) {
    std::int64_t count = 0;
    while (count < length) {
      NrbfValue item;
      if (!Value(depth, true, item)) return false;
      if (item.IsNull()) {
        count += item.nullCount;
        if (count > length) return Fail("nulls run past the end of the array");
        if (!items.empty() && items.back().IsNull()) {
          items.back().nullCount += item.nullCount;
          continue;
        }
      } else {
        ++count;
      }
      if (!Charge(sizeof(NrbfValue))) return false;
      items.push_back(std::move(item));
    }
    return true;
  }

  bool Array(NrbfRecordType type, int depth, std::int32_t& index) {
    std::int32_t objectId = 0;
    NrbfArray array;
    if (!I32(objectId)) return false;
    if (type == NrbfRecordType::BinaryArray) {
      std::uint8_t shape = 0;
      std::int32_t rank = 0;
      if (!U8(shape) || !I32(rank)) return false;
      if (shape != kNrbfBinaryArraySingle || rank != 1) return Fail("unsupported array shape");
      if (!Count(array.length, "array length") || !BinaryTypeByte(array.element.binary) ||
          !TypeInfo(array.element)) {
        return false;
      }
      array.kind = NrbfArrayKind::Typed;
    } else {
      if (!Count(array.length, "array length")) return false;
      if (type == NrbfRecordType::ArraySinglePrimitive) {
        array.kind = NrbfArrayKind::Primitive;
        array.element.binary = NrbfBinaryType::Primitive;
        if (!PrimitiveTypeByte(array.element.primitive)) return false;
      } else if (type == NrbfRecordType::ArraySingleString) {
        array.kind = NrbfArrayKind::String;
        array.element.binary = NrbfBinaryType::String;
      } else {
        array.kind = NrbfArrayKind::Object;
      }
    }
    const bool primitive = array.element.binary == NrbfBinaryType::Primitive;
    const NrbfPrimitiveType elementType = array.element.primitive;
    const std::int32_t length = array.length;
    if (!NewNode(std::move(array), objectId, index)) return false;
    std::vector<NrbfValue> items;
    const bool ok = primitive ? PrimitiveItems(elementType, length, items)
                              : RecordItems(length, depth, items);
    if (!ok) return false;
    std::get<NrbfArray>(_graph.At(index)).items = std::move(items);
    return true;
  }

  bool Object(NrbfRecordType type, int depth, std::int32_t& index) {
    if (depth > NrbfReader::kMaxDepth) return Fail("objects nested too deeply");
    switch (type) {
      case NrbfRecordType::BinaryObjectString: {
        std::int32_t objectId = 0;
        NrbfString text;
        if (!I32(objectId) || !Text(text.text)) return false;
        return NewNode(std::move(text), objectId, index);
      }
      case NrbfRecordType::ClassWithId:
      case NrbfRecordType::SystemClassWithMembers:
      case NrbfRecordType::ClassWithMembers:
      case NrbfRecordType::SystemClassWithMembersAndTypes:
      case NrbfRecordType::ClassWithMembersAndTypes:
        return Class(type, depth + 1, index);
      case NrbfRecordType::BinaryArray:
      case NrbfRecordType::ArraySinglePrimitive:
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString:
        return Array(type, depth + 1, index);
      default:
        return Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
    }
  }

  // A member value or array element given as a record.
  bool Value(int depth, bool inArray, NrbfValue& out) {
    for (;;) {
      std::uint8_t code = 0;
      if (!U8(code)) return false;
      const auto type = static_cast<NrbfRecordType>(code);
      switch (type) {
        case NrbfRecordType::BinaryLibrary:
          if (!Library()) return false;
          continue;
        case NrbfRecordType::MemberPrimitiveTyped: {
          NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
          out.kind = NrbfValue::Kind::Primitive;
          return PrimitiveTypeByte(primitive) && Raw(primitive, out.primitive);
        }
        case NrbfRecordType::MemberReference:
          out.kind = NrbfValue::Kind::Reference;
          return I32(out.node);
        case NrbfRecordType::ObjectNull:
          out = NrbfValue::Null(1);
          return true;
        case NrbfRecordType::ObjectNullMultiple256:
        case NrbfRecordType::ObjectNullMultiple: {
          if (!inArray) return Fail("a run of nulls outside an array");
          std::int32_t count = 0;
          if (type == NrbfRecordType::ObjectNullMultiple256) {
            std::uint8_t small = 0;
            if (!U8(small)) return false;
            count = small;
          } else if (!I32(count)) {
            return false;
          }
          if (count < 1) return Fail("an empty run of nulls");
          out = NrbfValue::Null(count);
          return true;
        }
        default: {
          std::int32_t index = -1;
          if (!Object(type, depth, index)) return false;
          out = NrbfValue::Node(index);
          return true;
        }
      }
    }
  }

  bool Resolve(NrbfValue& value) {
    if (value.kind != NrbfValue::Kind::Reference) return true;
    auto found = _objects.find(value.node);
    if (found == _objects.end()) {
      return Fail("reference to missing object " + std::to_string(value.node));
    }
    value = NrbfValue::Node(found->second);
    return true;
  }

  bool Parse() {
    if (_bytes.size() > NrbfReader::kMaxBytes) return Fail("stream too large");
    std::uint8_t code = 0;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!U8(code)) return false;
    if (code != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
      return Fail("no stream header");
    }
    if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unsupported format version");
    for (;;) {
      if (!U8(code)) return false;
      const auto type = static_cast<NrbfRecordType>(code);
      if (type == NrbfRecordType::MessageEnd) break;
      if (type == NrbfRecordType::BinaryLibrary) {
        if (!Library()) return false;
        continue;
      }
      std::int32_t index = -1;
      if (!Object(type, 0, index)) return false;
    }
    for (std::size_t i = 0; i < _graph.Size(); ++i) {
      NrbfNode& node = _graph.At(static_cast<std::int32_t>(i));
      if (auto* object = std::get_if<NrbfClass>(&node)) {
        for (NrbfValue& value : object->values) {
          if (!Resolve(value)) return false;
        }
      } else if (auto* array = std::get_if<NrbfArray>(&node)) {
        for (NrbfValue& value : array->items) {
          if (!Resolve(value)) return false;
        }
      }
    }
    auto root = _objects.find(rootId);
    if (root == _objects.end()) return Fail("no root object");
    _graph.SetRoot(root->second);
    return true;
  }

  std::span<const std::uint8_t> _bytes;
  std::size_t _pos = 0;
  std::size_t _model = 0;
  std::string _error;
  NrbfGraph _graph;
  std::unordered_map<std::int32_t, std::int32_t> _objects;  // object id -> node
  std::unordered_map<std::int32_t, std::string> _libraries;
  std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClassLayout>> _metadata;
};

}  // namespace

std::optional<NrbfGraph> NrbfReader::Read(std::span<const std::uint8_t> bytes, std::string* error) {
  return Parser(bytes).Run(error);
}

}  // namespace plat
