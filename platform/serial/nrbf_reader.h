#pragma once
// NrbfReader: reads an MS-NRBF stream into an NrbfDocument or an NrbfGraph, closed against
// hostile input. Depends on nrbf_document.h; it never logs, the caller logs the reason given.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/serial/nrbf_document.h"
#include "platform/serial/nrbf_format.h"
#include "platform/serial/nrbf_graph.h"

namespace plat {

class NrbfReader {
 public:
  // Streams larger than this are refused before any parsing (the writers never make one).
  static constexpr std::size_t kMaxBytes = kNrbfMaxStreamBytes;
  // Records nested inside member values deeper than this are refused.
  static constexpr int kMaxDepth = 64;
  // Estimated memory of the model built (values, nodes, member lists); beyond it the stream
  // is refused, so a small file cannot make the reader build a huge model.
  static constexpr std::size_t kMaxModelBytes = std::size_t{64} << 20;

  // The graph of one stream: header, records in any order with references resolved (forward
  // ones included), up to the message end; bytes after it are ignored. Accepts what .NET's
  // binary formatter writes (any ids, negative ones for inline value types, shared strings,
  // class records with or without member types, libraries anywhere before their use).
  // Nothing for anything malformed, truncated or beyond the limits, with the reason in
  // *error; sizes given by the stream are checked against the bytes left before use.
  static std::optional<NrbfGraph> Read(std::span<const std::uint8_t> bytes,
                                       std::string* error = nullptr);
  // The same stream, with the same checks, into a flat document that points into the bytes
  // (they must outlive it); the document's arrays keep their capacity from one stream to the
  // next. False, with the reason in *error, where Read gives nothing; the document is then
  // left in no useful state.
  static bool ReadDocument(std::span<const std::uint8_t> bytes, NrbfDocument& document,
                           std::string* error = nullptr);
};

}  // namespace plat
