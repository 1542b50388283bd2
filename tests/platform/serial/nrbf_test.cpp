// The MS-NRBF writer and reader on hand-made graphs and hand-made streams (the forms .NET
// writes that our own writer never does, and hostile input).

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_system_types.h"
#include "platform/serial/nrbf_writer.h"

namespace plat {
namespace {

// Builds a stream byte by byte.
class Bytes {
 public:
  Bytes& U8(int v) {
    _b.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Bytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) _b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& Str(const std::string& s) {
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    do {
      std::uint8_t part = n & 0x7f;
      n >>= 7;
      U8(n ? (part | 0x80) : part);
    } while (n);
    _b.insert(_b.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  Bytes& End() { return U8(11); }
  const std::vector<std::uint8_t>& Get() const { return _b; }

 private:
  std::vector<std::uint8_t> _b;
};

std::optional<NrbfGraph> ReadBytes(const Bytes& bytes, std::string* error = nullptr) {
  return NrbfReader::Read(bytes.Get(), error);
}

TEST(NrbfTest, WriterOutputReadsBackWithSharingKept) {
  NrbfBuilder b;
  auto layout = b.Layout("Test.Thing", "TestLib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                         {{"name", NrbfMemberType::Of(NrbfBinaryType::String)},
                          {"alias", NrbfMemberType::Of(NrbfBinaryType::String)},
                          {"count", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)},
                          {"kind", NrbfMemberType::Class("Test.Kind", "TestLib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null")},
                          {"table", NrbfMemberType::SystemClass(std::string(NrbfSystemTypes::kHashtable))},
                          {"names", NrbfMemberType::SystemClass(NrbfSystemTypes::ListClassName(NrbfListElement::String()))}});
  const std::string lib = "TestLib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  NrbfValue names = b.List(NrbfListElement::String(), {b.String("a"), b.String(std::string(300, 'z')), b.String("a")});
  NrbfValue table = b.Hashtable({b.BoxedEnum("Test.Kind", lib, 4), b.BoxedEnum("Test.Kind", lib, 2)},
                                {NrbfValue::Of(NrbfPrimitive::Int32(-7)), names});
  NrbfValue root = b.Object(layout, {b.String("héllo"), b.String("héllo"), NrbfValue::Of(NrbfPrimitive::Int32(3)),
                                     b.BoxedEnum("Test.Kind", lib, 9), table, names});
  b.Graph().SetRoot(root.node);
  NrbfGraph graph = b.Take();
  const std::vector<std::uint8_t> bytes = NrbfWriter::Write(graph);
  ASSERT_FALSE(bytes.empty());

  std::string error;
  std::optional<NrbfGraph> read = NrbfReader::Read(bytes, &error);
  ASSERT_TRUE(read) << error;
  const NrbfClass* object = read->ClassOf(NrbfValue::Node(read->Root()));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->layout->name, "Test.Thing");
  EXPECT_EQ(object->layout->library, lib);
  // The same string is written once and referenced.
  EXPECT_EQ(NrbfGraph::Member(*object, "name")->node, NrbfGraph::Member(*object, "alias")->node);
  EXPECT_EQ(read->StringOf(*NrbfGraph::Member(*object, "alias"))->text, "héllo");
  EXPECT_EQ(NrbfSystemTypes::ReadBoxedEnum(*read, *NrbfGraph::Member(*object, "kind"), "Test.Kind"), 9);

  std::vector<std::pair<const NrbfValue*, const NrbfValue*>> entries;
  ASSERT_TRUE(NrbfSystemTypes::ReadHashtable(*read, *NrbfGraph::Member(*object, "table"), entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(NrbfSystemTypes::ReadBoxedEnum(*read, *entries[0].first, "Test.Kind"), 4);
  EXPECT_EQ(entries[0].second->primitive.AsInt32(), -7);
  // The list in the table and the member are one object.
  EXPECT_EQ(entries[1].second->node, NrbfGraph::Member(*object, "names")->node);
  std::vector<const NrbfValue*> items;
  ASSERT_TRUE(NrbfSystemTypes::ReadList(*read, *entries[1].second, items));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(read->StringOf(*items[1])->text, std::string(300, 'z'));
  EXPECT_EQ(items[0]->node, items[2]->node);
}

TEST(NrbfTest, NullRunsOfEveryLengthRoundTrip) {
  for (std::int32_t run : {1, 2, 255, 256, 70000}) {
    NrbfGraph graph;
    NrbfArray array{NrbfArrayKind::Object, {}, run + 2, {}};
    array.items.push_back(NrbfValue::Of(NrbfPrimitive::Boolean(true)));
    array.items.push_back(NrbfValue::Null(run));
    array.items.push_back(NrbfValue::Node(graph.AddString("end")));
    graph.SetRoot(graph.AddArray(std::move(array)));
    const std::vector<std::uint8_t> bytes = NrbfWriter::Write(graph);
    ASSERT_FALSE(bytes.empty());
    EXPECT_LT(bytes.size(), 64u) << "a run is one record";
    std::optional<NrbfGraph> read = NrbfReader::Read(bytes);
    ASSERT_TRUE(read) << run;
    const NrbfArray* back = read->ArrayOf(NrbfValue::Node(read->Root()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->length, run + 2);
    ASSERT_EQ(back->items.size(), 3u);
    EXPECT_EQ(back->items[1].nullCount, run);
    EXPECT_EQ(read->StringOf(back->items[2])->text, "end");
  }
}

TEST(NrbfTest, ReadsTheFormsDotNetWrites) {
  // A class without member types (values as records), a forward reference to a string
  // written later, a negative id on an inline value type, a library record in the middle of
  // member values, separate ObjectNull records in an array.
  Bytes t;
  t.Header(5).U8(12).I32(2).Str("Lib");
  t.U8(3).I32(5).Str("Lib.Box").I32(3).Str("a").Str("b").Str("c").I32(2);
  t.U8(9).I32(8);                                          // a: forward reference
  t.U8(5).I32(-3).Str("Lib.E").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(42);  // b: inline, negative id
  t.U8(16).I32(9).I32(3).U8(10).U8(10).U8(8).U8(8).I32(6);  // c: object[] {null, null, 6}
  t.U8(6).I32(8).Str("later");
  t.End();
  std::string error;
  std::optional<NrbfGraph> read = ReadBytes(t, &error);
  ASSERT_TRUE(read) << error;
  const NrbfClass* box = read->ClassOf(NrbfValue::Node(read->Root()));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->layout->hasTypes);
  EXPECT_EQ(read->StringOf(*NrbfGraph::Member(*box, "a"))->text, "later");
  EXPECT_EQ(NrbfSystemTypes::ReadBoxedEnum(*read, *NrbfGraph::Member(*box, "b"), "Lib.E"), 42);
  const NrbfArray* array = read->ArrayOf(*NrbfGraph::Member(*box, "c"));
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->items.size(), 2u);  // the two nulls are one run
  EXPECT_EQ(array->items[0].nullCount, 2);
  EXPECT_EQ(array->items[1].primitive.AsInt32(), 6);
}

TEST(NrbfTest, RefusesMalformedAndHostileStreams) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", Bytes()});
  cases.push_back({"no header", Bytes().U8(11)});
  cases.push_back({"bad version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End()});
  cases.push_back({"no message end", Bytes().Header().U8(6).I32(1).Str("x")});
  cases.push_back({"no root", Bytes().Header(2).U8(6).I32(1).Str("x").End()});
  cases.push_back({"missing reference", Bytes().Header().U8(16).I32(1).I32(1).U8(9).I32(77).End()});
  cases.push_back({"duplicate id", Bytes().Header().U8(6).I32(1).Str("x").U8(6).I32(1).Str("y").End()});
  cases.push_back({"string longer than the stream", Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0x7f).End()});
  cases.push_back({"string length of six bytes", Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f).End()});
  cases.push_back({"huge primitive array", Bytes().Header().U8(15).I32(1).I32(0x7fffffff).U8(8).End()});
  cases.push_back({"huge member count", Bytes().Header().U8(4).I32(1).Str("C").I32(0x7fffffff).End()});
  cases.push_back({"negative length", Bytes().Header().U8(16).I32(1).I32(-1).End()});
  cases.push_back({"nulls past the end", Bytes().Header().U8(16).I32(1).I32(2).U8(13).U8(3).End()});
  cases.push_back({"empty null run", Bytes().Header().U8(16).I32(1).I32(2).U8(13).U8(0).End()});
  cases.push_back({"null run in a member", Bytes().Header().U8(2).I32(1).Str("C").I32(1).Str("m").U8(13).U8(2).End()});
  cases.push_back({"unknown class id", Bytes().Header().U8(1).I32(1).I32(99).End()});
  cases.push_back({"unknown library", Bytes().Header().U8(3).I32(1).Str("C").I32(0).I32(5).End()});
  cases.push_back({"unknown record", Bytes().Header().U8(20).End()});
  cases.push_back({"method call", Bytes().Header().U8(21).End()});
  cases.push_back({"unknown primitive", Bytes().Header().U8(16).I32(1).I32(1).U8(8).U8(4).U8(0).End()});
  cases.push_back({"rectangular array", Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(2).End()});
  {
    // Objects nested beyond the depth limit: object arrays inside object arrays.
    Bytes deep;
    deep.Header();
    for (int i = 1; i <= NrbfReader::kMaxDepth + 2; ++i) deep.U8(16).I32(i).I32(1);
    cases.push_back({"too deep", deep});
  }
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(NrbfReader::Read(c.bytes.Get(), &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(NrbfTest, ClaimedSizesAreCheckedBeforeBuilding) {
  // A huge object array made of one null run reads without allocating its length...
  Bytes runs;
  runs.Header().U8(16).I32(1).I32(0x7fffffff).U8(14).I32(0x7fffffff).End();
  std::optional<NrbfGraph> read = ReadBytes(runs);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ArrayOf(NrbfValue::Node(read->Root()))->items.size(), 1u);

  // ...and a list claiming that many used elements is refused rather than expanded.
  Bytes list;
  list.Header().U8(4).I32(1).Str("System.Collections.Generic.List`1[[X]]").I32(3);
  list.Str("_items").Str("_size").Str("_version").U8(5).U8(0).U8(0).U8(8).U8(8);
  list.U8(16).I32(2).I32(0x7fffffff).U8(14).I32(0x7fffffff).I32(0x7fffffff).I32(1).End();
  read = ReadBytes(list);
  ASSERT_TRUE(read);
  std::vector<const NrbfValue*> items;
  EXPECT_FALSE(NrbfSystemTypes::ReadList(*read, NrbfValue::Node(read->Root()), items));

  // Too large a stream is refused outright.
  std::vector<std::uint8_t> large(NrbfReader::kMaxBytes + 1, 0);
  EXPECT_FALSE(NrbfReader::Read(large));
}

TEST(NrbfTest, ReferenceCyclesReadAsAGraph) {
  // An object array holding itself: the reader keeps it a graph; consumers walk it by schema.
  Bytes s;
  s.Header().U8(16).I32(1).I32(1).U8(9).I32(1).End();
  std::optional<NrbfGraph> read = ReadBytes(s);
  ASSERT_TRUE(read);
  const NrbfArray* array = read->ArrayOf(NrbfValue::Node(read->Root()));
  EXPECT_EQ(array->items[0].node, read->Root());
}

// A document reused from stream to stream (as the save loader does) reads each one as a fresh
// one, a refused stream in between included; ids of any size (dense, sparse, negative,
// extreme) resolve alike.
TEST(NrbfTest, ReusedDocumentsAndIdsOfAnySize) {
  NrbfDocument document;
  for (std::int32_t base : {1, 1000, 0x40000000, -0x7fffffff}) {
    const std::int32_t root = base;
    const std::int32_t text = base == 1 ? 2 : base / 2 + 7;
    Bytes s;
    s.Header(root).U8(16).I32(root).I32(3).U8(9).I32(text).U8(6).I32(text).Str("shared").U8(9).I32(text).End();
    std::string error;
    ASSERT_FALSE(NrbfReader::ReadDocument(Bytes().Header().U8(16).I32(1).I32(2).U8(9).I32(77).End().Get(), document));
    ASSERT_TRUE(NrbfReader::ReadDocument(s.Get(), document, &error)) << base << " " << error;
    ASSERT_EQ(document.Size(), 2u) << base;
    const NrbfDocNode& array = document.At(document.Root());
    ASSERT_EQ(array.kind, NrbfDocKind::Array);
    ASSERT_EQ(document.Values(array).size(), 3u);
    for (const NrbfValue& item : document.Values(array)) {
      const NrbfDocNode* node = document.NodeOf(item, NrbfDocKind::String);
      ASSERT_NE(node, nullptr) << base;
      EXPECT_EQ(document.Text(*node), "shared");
    }
    // The graph made from the document is the one Read gives.
    std::optional<NrbfGraph> graph = NrbfReader::Read(s.Get());
    ASSERT_TRUE(graph);
    EXPECT_EQ(NrbfWriter::Write(document.ToGraph()), NrbfWriter::Write(*graph));
  }
}

// References are resolved once every record is read, wherever they sit (members, array items,
// nested in either); of several missing ones the first in stream order is named. A document
// and the reader's id tables reused from an earlier stream know none of its ids.
TEST(NrbfTest, ReferencesResolveWhereverTheySit) {
  auto stream = [](bool defined) {
    Bytes s;
    s.Header().U8(2).I32(1).Str("C").I32(3).Str("a").Str("b").Str("c");
    s.U8(16).I32(2).I32(2).U8(9).I32(50).U8(6).I32(3).Str("inline");  // a: [ref 50, "inline"]
    s.U8(9).I32(60);                                                    // b: ref 60
    s.U8(16).I32(4).I32(1).U8(9).I32(1);                                // c: [ref to the root]
    if (defined) s.U8(6).I32(50).Str("fifty").U8(6).I32(60).Str("sixty");
    return s.End();
  };
  std::string error;
  std::optional<NrbfGraph> read = ReadBytes(stream(true), &error);
  ASSERT_TRUE(read) << error;
  const NrbfClass* root = read->ClassOf(NrbfValue::Node(read->Root()));
  ASSERT_NE(root, nullptr);
  const NrbfArray* a = read->ArrayOf(root->values[0]);
  const NrbfArray* c = read->ArrayOf(root->values[2]);
  ASSERT_TRUE(a && c && read->StringOf(root->values[1]) && read->StringOf(a->items[0]));
  EXPECT_EQ(read->StringOf(root->values[1])->text, "sixty");
  EXPECT_EQ(read->StringOf(a->items[0])->text, "fifty");
  EXPECT_EQ(read->StringOf(a->items[1])->text, "inline");
  EXPECT_EQ(c->items[0].node, read->Root());

  EXPECT_FALSE(ReadBytes(stream(false), &error));
  EXPECT_NE(error.find("missing object 60"), std::string::npos) << error;

  NrbfDocument document;
  ASSERT_TRUE(NrbfReader::ReadDocument(stream(true).Get(), document));
  error.clear();
  EXPECT_FALSE(NrbfReader::ReadDocument(stream(false).Get(), document, &error));
  EXPECT_NE(error.find("missing object 60"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(NrbfReader::ReadDocument(Bytes().Header().U8(16).I32(1).I32(1).U8(9).I32(50).End().Get(),
                                        document, &error));
  EXPECT_NE(error.find("missing object 50"), std::string::npos) << error;
}

TEST(NrbfTest, SystemTypeBookkeepingFollowsDotNet) {
  EXPECT_EQ(NrbfSystemTypes::ListCapacity(0), 0);
  EXPECT_EQ(NrbfSystemTypes::ListCapacity(1), 4);
  EXPECT_EQ(NrbfSystemTypes::ListCapacity(5), 8);
  EXPECT_EQ(NrbfSystemTypes::ListCapacity(200), 256);
  EXPECT_EQ(NrbfSystemTypes::HashtableBuckets(0), 3);
  EXPECT_EQ(NrbfSystemTypes::HashtableBuckets(2), 3);
  EXPECT_EQ(NrbfSystemTypes::HashtableBuckets(3), 7);
  EXPECT_EQ(NrbfSystemTypes::HashtableBuckets(6), 17);
}

}  // namespace
}  // namespace plat
