#pragma once
// The record kinds of an MS-NRBF stream and the fixed sizes of its primitives.
// Depends on nrbf_graph.h for the primitive types; shared by the writers and the reader,
// with the one size limit they share.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/serial/nrbf_graph.h"

namespace plat {

// The largest stream the reader accepts, and so the largest the writers produce: a stream
// beyond it is refused on both sides, never written to be refused when it is read back.
inline constexpr std::size_t kNrbfMaxStreamBytes = std::size_t{4} << 20;

// The line logged when a writer refuses a stream beyond kNrbfMaxStreamBytes.
std::string NrbfTooLargeText(std::size_t bytes);

// RecordTypeEnumeration.
enum class NrbfRecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// BinaryArrayTypeEnumeration: only Single arrays are written or read.
inline constexpr std::uint8_t kNrbfBinaryArraySingle = 0;

// Bytes of a primitive in the stream: 0 for the variable-length ones (Char, Decimal) and -1
// for the types that never appear as raw values (None, Null, String, and unknown codes).
constexpr int NrbfPrimitiveSize(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte:
      return 1;
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
      return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single:
      return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime:
      return 8;
    case NrbfPrimitiveType::Char:
    case NrbfPrimitiveType::Decimal:
      return 0;
    default:
      return -1;
  }
}

}  // namespace plat
