#pragma once
// NrbfStreamWriter: MS-NRBF records written straight into one flat buffer, laid out as NrbfWriter
// lays out a graph. Depends on the byte writer, the id table and the graph's layout types.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/serial/nrbf_byte_writer.h"
#include "platform/serial/nrbf_format.h"
#include "platform/serial/nrbf_graph.h"
#include "platform/serial/nrbf_id_table.h"

namespace plat {

// The caller keeps NrbfWriter's order: the root first (id 1), then each object in the order its
// id was handed out by a reference (the caller queues them), strings and value types written
// inline where they are met. Ids come from NextId in the order the objects are met.
class NrbfStreamWriter {
 public:
  explicit NrbfStreamWriter(std::size_t expectedBytes = 0, std::size_t expectedStrings = 0);

  // The stream header; gives the root's id (1).
  std::int32_t Header();
  // The message end; gives the whole stream, or nothing (logged) when it is larger than the
  // reader accepts (kNrbfMaxStreamBytes).
  std::vector<std::uint8_t> Finish();
  std::int32_t NextId() { return _nextId++; }
  NrbfByteWriter& Out() { return _out; }

  // The record opening a class object: the full class record (after any library records it
  // needs) the first time the layout is met, a reference to that first object after. A layout
  // is one object per class for the whole stream (it is recognised by its address).
  void ClassHeader(const NrbfClassLayout& layout, std::int32_t id);

  // Values given as records.
  void Null() { Record(NrbfRecordType::ObjectNull); }
  // A run of nulls inside an array as one record; nothing for 0.
  void Nulls(std::int64_t count);
  void Reference(std::int32_t id) {
    Record(NrbfRecordType::MemberReference);
    _out.I32(id);
  }
  // A string: its record the first time the text is met, a reference to it after. The text
  // must stay alive until the stream is finished.
  void String(std::string_view text);
  void TypedInt32(std::int32_t value) {
    Record(NrbfRecordType::MemberPrimitiveTyped);
    _out.U8(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32));
    _out.I32(value);
  }
  void TypedBoolean(bool value) {
    Record(NrbfRecordType::MemberPrimitiveTyped);
    _out.U8(static_cast<std::uint8_t>(NrbfPrimitiveType::Boolean));
    _out.U8(value ? 1 : 0);
  }

  // Array records up to their first item.
  void ObjectArray(std::int32_t id, std::int32_t length);
  void StringArray(std::int32_t id, std::int32_t length);
  void PrimitiveArray(std::int32_t id, std::int32_t length, NrbfPrimitiveType element);
  // A single-dimension array of a class (or another described element type).
  void TypedArray(std::int32_t id, std::int32_t length, const NrbfMemberType& element);

 private:
  void Record(NrbfRecordType code) { _out.U8(static_cast<std::uint8_t>(code)); }
  void Library(const std::string& name);
  std::int32_t LibraryId(const std::string& name);
  void TypeInfo(const NrbfMemberType& type);

  NrbfByteWriter _out;
  NrbfIdTable<std::string_view> _strings;
  NrbfIdTable<const void*, NrbfAddressHash> _classes;  // by layout: the id of its first object
  std::vector<std::pair<std::string, std::int32_t>> _libraries;
  const std::string* _lastLibrary = nullptr;  // the name object last looked up, and its id
  std::int32_t _lastLibraryId = 0;
  std::int32_t _nextId = 1;
};

}  // namespace plat
