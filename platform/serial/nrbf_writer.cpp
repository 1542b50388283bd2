#include "platform/serial/nrbf_writer.h"

#include <string>
#include <unordered_map>

#include "platform/runtime/log.h"
#include "platform/serial/nrbf_byte_writer.h"
#include "platform/serial/nrbf_format.h"

namespace plat {
namespace {

constexpr int kMaxInlineDepth = 64;

class Emitter {
 public:
  explicit Emitter(const NrbfGraph& graph)
      : _graph(graph), _ids(graph.Size(), 0), _out(graph.Size() * 16 + 64) {
    _queue.reserve(graph.Size());
  }

  std::vector<std::uint8_t> Run() {
    if (!_graph.IsValidNode(_graph.Root())) return Fail("the graph has no root");
    Byte(NrbfRecordType::SerializedStreamHeader);
    Int32(1);   // root id
    Int32(-1);  // header id
    Int32(1);   // major version
    Int32(0);   // minor version
    _ids[static_cast<std::size_t>(_graph.Root())] = NextId();
    _queue.push_back(_graph.Root());
    for (std::size_t next = 0; next < _queue.size() && _error.empty(); ++next) {
      const std::int32_t node = _queue[next];
      WriteObject(node, _ids[static_cast<std::size_t>(node)], 0);
    }
    if (!_error.empty()) return Fail(_error);
    Byte(NrbfRecordType::MessageEnd);
    std::vector<std::uint8_t> bytes = _out.Take();
    if (bytes.size() > kNrbfMaxStreamBytes) return Fail(NrbfTooLargeText(bytes.size()));
    return bytes;
  }

 private:
  std::vector<std::uint8_t> Fail(const std::string& why) {
    Log::Error("NrbfWriter: cannot write the object graph (" + why + ")");
    return {};
  }

  std::int32_t NextId() { return _nextId++; }

  void Byte(std::uint8_t value) { _out.U8(value); }
  void Byte(NrbfRecordType type) { _out.U8(static_cast<std::uint8_t>(type)); }
  void Bits(std::uint64_t bits, int bytes) { _out.Bits(bits, bytes); }
  void Int32(std::int32_t value) { _out.I32(value); }
  void String(const std::string& text) { _out.Text(text); }

  void Raw(const NrbfValue& value, NrbfPrimitiveType type) {
    if (value.kind != NrbfValue::Kind::Primitive || value.primitive.type != type) {
      _error = "a primitive place holds another value";
      return;
    }
    const int size = NrbfPrimitiveSize(type);
    if (type == NrbfPrimitiveType::Char) {
      _out.Utf8(static_cast<std::uint32_t>(value.primitive.bits));
    } else if (size > 0) {
      Bits(value.primitive.bits, size);
    } else {
      _error = "a primitive of no writable type";
    }
  }

  void Library(const std::string& name) {
    if (name.empty() || _libraries.contains(name)) return;
    const std::int32_t id = NextId();
    _libraries.emplace(name, id);
    Byte(NrbfRecordType::BinaryLibrary);
    Int32(id);
    String(name);
  }

  std::int32_t LibraryId(const std::string& name) { return _libraries.at(name); }

  void TypeInfo(const NrbfMemberType& type) {
    switch (type.binary) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        Byte(static_cast<std::uint8_t>(type.primitive));
        break;
      case NrbfBinaryType::SystemClass:
        String(type.className);
        break;
      case NrbfBinaryType::Class:
        String(type.className);
        Int32(LibraryId(type.library));
        break;
      default:
        break;
    }
  }

  void WriteObject(std::int32_t node, std::int32_t id, int depth) {
    if (depth > kMaxInlineDepth) {
      _error = "objects nested too deeply";
      return;
    }
    const NrbfNode& data = _graph.At(node);
    if (const auto* text = std::get_if<NrbfString>(&data)) {
      Byte(NrbfRecordType::BinaryObjectString);
      Int32(id);
      String(text->text);
    } else if (const auto* object = std::get_if<NrbfClass>(&data)) {
      WriteClass(*object, id, depth);
    } else {
      WriteArray(std::get<NrbfArray>(data), id, depth);
    }
  }

  void WriteClass(const NrbfClass& object, std::int32_t id, int depth) {
    if (!object.layout || object.values.size() != object.layout->members.size()) {
      _error = "a class object does not match its layout";
      return;
    }
    const NrbfClassLayout& layout = *object.layout;
    auto known = _layoutIds.find(&layout);
    if (known == _layoutIds.end()) {
      // A layout object met for the first time may still describe a class already written.
      auto named = _classes.find(layout.library + '\n' + layout.name);
      if (named != _classes.end()) known = _layoutIds.emplace(&layout, named->second).first;
    }
    if (known != _layoutIds.end()) {
      Byte(NrbfRecordType::ClassWithId);
      Int32(id);
      Int32(known->second);
    } else {
      const std::string key = layout.library + '\n' + layout.name;
      _layoutIds.emplace(&layout, id);
      Library(layout.library);
      for (const NrbfMember& member : layout.members) {
        if (member.type.binary == NrbfBinaryType::Class) Library(member.type.library);
      }
      _classes.emplace(key, id);
      Byte(layout.library.empty() ? NrbfRecordType::SystemClassWithMembersAndTypes
                                  : NrbfRecordType::ClassWithMembersAndTypes);
      Int32(id);
      String(layout.name);
      Int32(static_cast<std::int32_t>(layout.members.size()));
      for (const NrbfMember& member : layout.members) String(member.name);
      for (const NrbfMember& member : layout.members) Byte(static_cast<std::uint8_t>(member.type.binary));
      for (const NrbfMember& member : layout.members) TypeInfo(member.type);
      if (!layout.library.empty()) Int32(LibraryId(layout.library));
    }
    for (std::size_t i = 0; i < layout.members.size() && _error.empty(); ++i) {
      const NrbfMemberType& type = layout.members[i].type;
      if (type.binary == NrbfBinaryType::Primitive) {
        Raw(object.values[i], type.primitive);
      } else {
        Record(object.values[i], IsTyped(type), depth);
      }
    }
  }

  static bool IsTyped(const NrbfMemberType& type) {
    return type.binary == NrbfBinaryType::Class || type.binary == NrbfBinaryType::SystemClass;
  }

  // A value written as a record: null, a typed primitive, a string, a reference, or a value
  // type written inline.
  void Record(const NrbfValue& value, bool typedPlace, int depth) {
    switch (value.kind) {
      case NrbfValue::Kind::Null:
        Byte(NrbfRecordType::ObjectNull);
        return;
      case NrbfValue::Kind::Primitive:
        Byte(NrbfRecordType::MemberPrimitiveTyped);
        Byte(static_cast<std::uint8_t>(value.primitive.type));
        Raw(value, value.primitive.type);
        return;
      case NrbfValue::Kind::Reference:
        _error = "an unresolved reference";
        return;
      case NrbfValue::Kind::Node:
        break;
    }
    if (!_graph.IsValidNode(value.node)) {
      _error = "a reference to no node";
      return;
    }
    std::int32_t& id = _ids[static_cast<std::size_t>(value.node)];
    const NrbfNode& data = _graph.At(value.node);
    if (std::holds_alternative<NrbfString>(data)) {
      if (id != 0) {
        Byte(NrbfRecordType::MemberReference);
        Int32(id);
      } else {
        id = NextId();
        WriteObject(value.node, id, depth + 1);
      }
      return;
    }
    const auto* object = std::get_if<NrbfClass>(&data);
    if (object != nullptr && object->valueType && typedPlace) {
      WriteObject(value.node, NextId(), depth + 1);
      return;
    }
    if (id == 0) {
      id = NextId();
      _queue.push_back(value.node);
    }
    Byte(NrbfRecordType::MemberReference);
    Int32(id);
  }

  void Items(const NrbfArray& array, bool typedPlace, int depth) {
    std::int64_t count = 0;
    std::int64_t nulls = 0;
    auto flush = [&] {
      if (nulls == 1) {
        Byte(NrbfRecordType::ObjectNull);
      } else if (nulls > 1 && nulls < 256) {
        Byte(NrbfRecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(nulls));
      } else if (nulls >= 256) {
        Byte(NrbfRecordType::ObjectNullMultiple);
        Int32(static_cast<std::int32_t>(nulls));
      }
      nulls = 0;
    };
    for (const NrbfValue& item : array.items) {
      if (!_error.empty()) return;
      if (item.IsNull()) {
        if (item.nullCount < 1) {
          _error = "an empty run of nulls";
          return;
        }
        nulls += item.nullCount;
        count += item.nullCount;
        continue;
      }
      flush();
      Record(item, typedPlace, depth);
      ++count;
    }
    flush();
    if (count != array.length) _error = "an array whose items do not match its length";
  }

  void PrimitiveItems(const NrbfArray& array) {
    if (static_cast<std::int64_t>(array.items.size()) != array.length) {
      _error = "a primitive array whose items do not match its length";
      return;
    }
    for (const NrbfValue& item : array.items) {
      if (!_error.empty()) return;
      Raw(item, array.element.primitive);
    }
  }

  void WriteArray(const NrbfArray& array, std::int32_t id, int depth) {
    if (array.length < 0) {
      _error = "an array of negative length";
      return;
    }
    switch (array.kind) {
      case NrbfArrayKind::Object:
        Byte(NrbfRecordType::ArraySingleObject);
        Int32(id);
        Int32(array.length);
        Items(array, false, depth);
        return;
      case NrbfArrayKind::String:
        Byte(NrbfRecordType::ArraySingleString);
        Int32(id);
        Int32(array.length);
        Items(array, false, depth);
        return;
      case NrbfArrayKind::Primitive:
        Byte(NrbfRecordType::ArraySinglePrimitive);
        Int32(id);
        Int32(array.length);
        Byte(static_cast<std::uint8_t>(array.element.primitive));
        PrimitiveItems(array);
        return;
      case NrbfArrayKind::Typed:
        if (array.element.binary == NrbfBinaryType::Class) Library(array.element.library);
        Byte(NrbfRecordType::BinaryArray);
        Int32(id);
        Byte(kNrbfBinaryArraySingle);
        Int32(1);  // rank
        Int32(array.length);
        Byte(static_cast<std::uint8_t>(array.element.binary));
        TypeInfo(array.element);
        if (array.element.binary == NrbfBinaryType::Primitive) {
          PrimitiveItems(array);
        } else {
          Items(array, IsTyped(array.element), depth);
        }
        return;
    }
  }

  const NrbfGraph& _graph;
  std::vector<std::int32_t> _ids;  // object id of each node once met, 0 before
  std::vector<std::int32_t> _queue;  // objects to write, in order; written up to a cursor
  std::unordered_map<std::string, std::int32_t> _libraries;
  std::unordered_map<std::string, std::int32_t> _classes;  // object id of each class's first object
  std::unordered_map<const NrbfClassLayout*, std::int32_t> _layoutIds;  // the same, by layout
  NrbfByteWriter _out;
  std::string _error;
  std::int32_t _nextId = 1;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfGraph& graph) { return Emitter(graph).Run(); }

std::string NrbfTooLargeText(std::size_t bytes) {
  return "the stream would be " + std::to_string(bytes) + " bytes, more than the " +
         std::to_string(kNrbfMaxStreamBytes) + " a reader accepts";
}

}  // namespace plat
