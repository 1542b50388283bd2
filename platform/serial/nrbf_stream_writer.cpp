/*
 * Turns a caller's sequence of calls into a binary record stream, appending each record to one
 * buffer. Objects, strings and libraries draw their ids from one shared counter, and tables of
 * what has been written let repeated layouts and texts shrink to an id. Header must come first, so
 * that the root gets id 1, and Finish last. The opening calls for classes and arrays write no
 * values; the caller appends those next.
 */
#include "platform/serial/nrbf_stream_writer.h"

#include "platform/runtime/log.h"

namespace plat {

NrbfStreamWriter::NrbfStreamWriter(std::size_t expectedBytes, std::size_t expectedStrings)
    : _out(expectedBytes), _strings(expectedStrings) {}

std::int32_t NrbfStreamWriter::Header() {
  _out.U8(static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader));
  _out.I32(1);   // root id
  _out.I32(-1);  // header id
  _out.I32(1);   // major version
  _out.I32(0);   // minor version
  return NextId();
}

std::vector<std::uint8_t> NrbfStreamWriter::Finish() {
  Record(NrbfRecordType::MessageEnd);
  std::vector<std::uint8_t> bytes = _out.Take();
  if (bytes.size() > kNrbfMaxStreamBytes) {
    Log::Error("NrbfStreamWriter: cannot write the stream (" + NrbfTooLargeText(bytes.size()) + ")");
    return {};
  }
  return bytes;
}

void NrbfStreamWriter::Library(const std::string& name) {
  if (name.empty() || LibraryId(name) != 0) return;
  const std::int32_t id = NextId();
  _libraries.emplace_back(name, id);
  Record(NrbfRecordType::BinaryLibrary);
  _out.I32(id);
  _out.Text(name);
}

// Gives 0 for a name not yet written, which no real id can be since the counter starts at 1. Only
// hits are remembered, so a miss never hides a library added later. The shortcut compares
// addresses, so a name object must keep its text while the stream is written.
std::int32_t NrbfStreamWriter::LibraryId(const std::string& name) {
  if (&name == _lastLibrary) return _lastLibraryId;
  for (const auto& [known, id] : _libraries) {
    if (known == name) {
      _lastLibrary = &name;
      _lastLibraryId = id;
      return id;
    }
  }
  return 0;
}

void NrbfStreamWriter::TypeInfo(const NrbfMemberType& type) {
  switch (type.binary) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray:
      _out.U8(static_cast<std::uint8_t>(type.primitive));
      break;
    case NrbfBinaryType::SystemClass:
      _out.Text(type.className);
      break;
    case NrbfBinaryType::Class:
      _out.Text(type.className);
      _out.I32(LibraryId(type.library));
      break;
    default:
      break;
  }
}

void NrbfStreamWriter::ClassHeader(const NrbfClassLayout& layout, std::int32_t id) {
  const std::int32_t first = _classes.Find(&layout);
  if (first != 0) {
    Record(NrbfRecordType::ClassWithId);
    _out.I32(id);
    _out.I32(first);
    return;
  }
  // The object's own id was taken before any library's: a root with id 1 and one new library gives
  // that library id 2, although its record comes first in the stream.
  _classes.Insert(&layout, id);
  // Library records must be out before the class record begins, as they cannot sit inside its
  // fields, and TypeInfo then finds their ids.
  Library(layout.library);
  for (const NrbfMember& member : layout.members) {
    if (member.type.binary == NrbfBinaryType::Class) Library(member.type.library);
  }
  Record(layout.library.empty() ? NrbfRecordType::SystemClassWithMembersAndTypes
                                : NrbfRecordType::ClassWithMembersAndTypes);
  _out.I32(id);
  _out.Text(layout.name);
  _out.I32(static_cast<std::int32_t>(layout.members.size()));
  // Three passes, because the format groups all names, then all type codes, then the extra type
  // details.
  for (const NrbfMember& member : layout.members) _out.Text(member.name);
  for (const NrbfMember& member : layout.members) _out.U8(static_cast<std::uint8_t>(member.type.binary));
  for (const NrbfMember& member : layout.members) TypeInfo(member.type);
  if (!layout.library.empty()) _out.I32(LibraryId(layout.library));
}

// Picks the shortest form: 255 fits the one-byte count, 256 needs the four-byte one. Zero or less
// writes nothing.
void NrbfStreamWriter::Nulls(std::int64_t count) {
  if (count == 1) {
    Record(NrbfRecordType::ObjectNull);
  } else if (count > 1 && count < 256) {
    Record(NrbfRecordType::ObjectNullMultiple256);
    _out.U8(static_cast<std::uint8_t>(count));
  } else if (count >= 256) {
    Record(NrbfRecordType::ObjectNullMultiple);
    _out.I32(static_cast<std::int32_t>(count));
  }
}

void NrbfStreamWriter::String(std::string_view text) {
  const std::int32_t known = _strings.Find(text);
  if (known != 0) {
    Reference(known);
    return;
  }
  const std::int32_t id = NextId();
  _strings.Insert(text, id);
  Record(NrbfRecordType::BinaryObjectString);
  _out.I32(id);
  _out.Text(text);
}

void NrbfStreamWriter::ObjectArray(std::int32_t id, std::int32_t length) {
  Record(NrbfRecordType::ArraySingleObject);
  _out.I32(id);
  _out.I32(length);
}

void NrbfStreamWriter::StringArray(std::int32_t id, std::int32_t length) {
  Record(NrbfRecordType::ArraySingleString);
  _out.I32(id);
  _out.I32(length);
}

void NrbfStreamWriter::PrimitiveArray(std::int32_t id, std::int32_t length, NrbfPrimitiveType element) {
  Record(NrbfRecordType::ArraySinglePrimitive);
  _out.I32(id);
  _out.I32(length);
  _out.U8(static_cast<std::uint8_t>(element));
}

void NrbfStreamWriter::TypedArray(std::int32_t id, std::int32_t length, const NrbfMemberType& element) {
  // Comes before the array record for the same reason as in ClassHeader.
  if (element.binary == NrbfBinaryType::Class) Library(element.library);
  Record(NrbfRecordType::BinaryArray);
  _out.I32(id);
  _out.U8(kNrbfBinaryArraySingle);
  _out.I32(1);  // rank
  _out.I32(length);
  _out.U8(static_cast<std::uint8_t>(element.binary));
  TypeInfo(element);
}

}  // namespace plat
