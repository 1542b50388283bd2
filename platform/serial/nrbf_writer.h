#pragma once
// NrbfWriter: turns an NrbfGraph into MS-NRBF bytes the way .NET's binary formatter lays them
// out. Depends on nrbf_graph.h and the log (an inconsistent graph is logged, never written).

#include <cstdint>
#include <vector>

#include "platform/serial/nrbf_graph.h"

namespace plat {

class NrbfWriter {
 public:
  // The stream for the graph from its root: the header (root id 1), each library record just
  // before its first use, the root, then every other object once in the order it is first
  // met (breadth first); value-type objects in typed places are written inline; a class's
  // first object carries the full class record, later ones refer to it. The same graph always
  // gives the same bytes. Empty, with a log line, when the graph is inconsistent or the stream
  // would be larger than the reader accepts (kNrbfMaxStreamBytes).
  static std::vector<std::uint8_t> Write(const NrbfGraph& graph);
};

}  // namespace plat
