#pragma once
// NrbfReader: reads an MS-NRBF stream into an NrbfGraph, closed against hostile input.
// Depends on nrbf_graph.h; it never logs, the caller logs the reason it is given.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/serial/nrbf_graph.h"

namespace plat {

class NrbfReader {
 public:
  // Streams larger than this are refused before any parsing.
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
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
};

}  // namespace plat
