#pragma once
// SaveFileFormat: a SaveGame record as MS-NRBF bytes and back, under the record class names
// .NET resolves ("Orvane.SaveGame", ...). Depends on platform/serial and the record types.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/nrbf_graph.h"
#include "profiles/save_game.h"

class SaveFileFormat {
 public:
  // The library record naming the module of the record classes.
  static constexpr std::string_view kLibrary =
      "Orvane, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  // The whole object graph of the record. Objects shared in memory (a list held by two
  // entries) are written once; the same record always gives the same bytes. Tables are
  // written in their insertion order. Empty strings are written as empty strings.
  // The bytes are streamed from the record without building the graph.
  static std::vector<std::uint8_t> Write(const SaveGame& record);
  // The record's object graph: NrbfWriter::Write of it gives exactly the bytes of Write.
  static plat::NrbfGraph Graph(const SaveGame& record);

  // The record of a stream, or nothing (reason in *error) when it is malformed or is not a
  // save record. Members are matched by name: a missing member keeps the default of a new
  // record, an unknown one is ignored, one of the wrong type refuses the stream. A null
  // string reads as empty, a null list or table as a new empty one. Objects shared in the
  // stream are shared in the record. Only the record classes are ever built.
  static SaveGamePtr Read(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
};
