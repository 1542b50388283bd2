#include "platform/serial/nrbf_reader.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/serial/nrbf_format.h"

namespace plat {
namespace {

// Object ids to indices: the small ids writers hand out (positive for objects, negative for
// .NET's inline value types) in flat arrays, any other id in a hash map. The arrays never grow
// past a bound set by the stream's size.
class IdIndex {
 public:
  // The arrays are the thread's, kept from one stream to the next (see Scratch).
  IdIndex(std::size_t limit, std::vector<std::int32_t>& positive, std::vector<std::int32_t>& negative)
      : _limit(limit), _positive(positive), _negative(negative) {
    _positive.clear();
    _negative.clear();
  }

  // False when the id is known already.
  [[gnu::always_inline]] bool Add(std::int32_t id, std::int32_t index) {
    // Most ids are small positive ones within the array already.
    if (id > 0 && static_cast<std::size_t>(id) < _positive.size()) {
      std::int32_t& slot = _positive[static_cast<std::size_t>(id)];
      if (slot >= 0) return false;
      slot = index;
      return true;
    }
    return AddOther(id, index);
  }

  // The index of the id, or -1.
  [[gnu::always_inline]] std::int32_t Find(std::int32_t id) {
    if (id > 0 && static_cast<std::size_t>(id) < _positive.size()) {
      return _positive[static_cast<std::size_t>(id)];
    }
    return FindOther(id);
  }

 private:
  [[gnu::noinline]] bool AddOther(std::int32_t id, std::int32_t index) {
    if (std::int32_t* slot = Dense(id, true)) {
      if (*slot >= 0) return false;
      *slot = index;
      return true;
    }
    return _other.emplace(id, index).second;
  }

  [[gnu::noinline]] std::int32_t FindOther(std::int32_t id) {
    if (std::int32_t* slot = Dense(id, false)) return *slot;
    auto found = _other.find(id);
    return found == _other.end() ? -1 : found->second;
  }

  [[gnu::always_inline]] std::int32_t* Dense(std::int32_t id, bool grow) {
    if (id == 0 || id == INT32_MIN) return nullptr;
    const auto at = static_cast<std::size_t>(id > 0 ? id : -id);
    if (at >= _limit) return nullptr;
    std::vector<std::int32_t>& slots = id > 0 ? _positive : _negative;
    if (at >= slots.size()) {
      if (!grow) return &_missing;
      slots.resize(std::min(_limit, std::max(at + 1, slots.size() * 2)), -1);
    }
    return &slots[at];
  }

  std::size_t _limit;
  std::vector<std::int32_t>& _positive;
  std::vector<std::int32_t>& _negative;
  std::unordered_map<std::int32_t, std::int32_t> _other;
  std::int32_t _missing = -1;
};

// The id arrays of a parse, kept by the thread so that the next stream of a like size finds
// them allocated; arrays that grew unusually large are let go after the parse.
struct Scratch {
  std::vector<std::int32_t> arrays[6];
  std::vector<std::uint32_t> references;

  static Scratch& Get() {
    thread_local Scratch scratch;
    return scratch;
  }

  void Trim() {
    constexpr std::size_t kKept = std::size_t{1} << 18;  // entries, so 1 MB an array
    for (std::vector<std::int32_t>& array : arrays) {
      if (array.capacity() > kKept) std::vector<std::int32_t>().swap(array);
    }
    if (references.capacity() > kKept) std::vector<std::uint32_t>().swap(references);
  }
};

class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, NrbfDocument& doc, Scratch& scratch)
      : _bytes(bytes),
        _doc(doc),
        _objects(bytes.size() / 4 + 16, scratch.arrays[0], scratch.arrays[1]),
        _libraries(bytes.size() / 4 + 16, scratch.arrays[2], scratch.arrays[3]),
        _metadata(bytes.size() / 4 + 16, scratch.arrays[4], scratch.arrays[5]),
        _references(scratch.references) {
    _doc.Clear(bytes);
    _references.clear();
  }

  bool Run(std::string* error) {
    if (Parse()) return true;
    if (error != nullptr) *error = _error;
    return false;
  }

 private:
  bool Fail(const std::string& why) {
    if (_error.empty()) _error = why + " at byte " + std::to_string(_pos);
    return false;
  }

  std::size_t Left() const { return _bytes.size() - _pos; }
  bool Need(std::size_t count) { return count <= Left() || Fail("truncated stream"); }

  // The model is charged as the graph it reads into would cost, so the limit is the same
  // whichever form the stream is read into.
  bool Charge(std::size_t bytes) {
    _model += bytes;
    return _model <= NrbfReader::kMaxModelBytes || Fail("the stream describes too many objects");
  }

  [[gnu::always_inline]] bool U8(std::uint8_t& out) {
    if (_pos >= _bytes.size()) return Fail("truncated stream");
    out = _bytes[_pos++];
    return true;
  }

  bool Bits(int count, std::uint64_t& out) {
    if (!Need(static_cast<std::size_t>(count))) return false;
    out = 0;
    for (int i = 0; i < count; ++i) out |= std::uint64_t{_bytes[_pos++]} << (8 * i);
    return true;
  }

  [[gnu::always_inline]] bool I32(std::int32_t& out) {
    if (Left() < 4) return Fail("truncated stream");
    const std::uint8_t* at = _bytes.data() + _pos;
    out = static_cast<std::int32_t>(std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                    std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24);
    _pos += 4;
    return true;
  }

  bool Count(std::int32_t& out, const char* what) {
    if (!I32(out)) return false;
    return out >= 0 || Fail(std::string("negative ") + what);
  }

  // LengthPrefixedString: 7-bit groups, at most 5 bytes, a length that fits in int32. The
  // text stays in the stream; out points at it.
  bool Text(std::string_view& out) {
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t part = 0;
      if (!U8(part)) return false;
      if (i == 4 && part > 0x07) return Fail("string length out of range");
      length |= std::uint64_t{part & 0x7fu} << (7 * i);
      if ((part & 0x80) == 0) break;
    }
    if (!Need(length) || !Charge(length)) return false;
    out = std::string_view(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
    _pos += length;
    return true;
  }

  bool PrimitiveTypeByte(NrbfPrimitiveType& out) {
    std::uint8_t code = 0;
    if (!U8(code)) return false;
    out = static_cast<NrbfPrimitiveType>(code);
    return NrbfPrimitiveSize(out) >= 0 || Fail("unknown primitive type " + std::to_string(code));
  }

  // Int32, Single and Boolean (nearly every raw value of ours) inline; the rest out of line.
  [[gnu::always_inline]] bool Raw(NrbfPrimitiveType type, NrbfPrimitive& out) {
    out.type = type;
    if (type == NrbfPrimitiveType::Int32 || type == NrbfPrimitiveType::Single) {
      std::int32_t value = 0;
      if (!I32(value)) return false;
      out.bits = static_cast<std::uint32_t>(value);
      return true;
    }
    if (type == NrbfPrimitiveType::Boolean) {
      if (_pos >= _bytes.size()) return Fail("truncated stream");
      out.bits = _bytes[_pos++];
      return true;
    }
    return RawOther(type, out);
  }

  [[gnu::noinline]] bool RawOther(NrbfPrimitiveType type, NrbfPrimitive& out) {
    out.bits = 0;
    if (type == NrbfPrimitiveType::Decimal) {
      std::string_view digits;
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
    if (!_objects.Add(objectId, node)) {
      return Fail("object id " + std::to_string(objectId) + " used twice");
    }
    return true;
  }

  bool Library() {
    std::int32_t id = 0;
    std::string_view name;
    if (!I32(id) || !Text(name)) return false;
    if (!_libraries.Add(id, static_cast<std::int32_t>(_libraryNames.size()))) {
      return Fail("library id used twice");
    }
    _libraryNames.push_back(name);
    return true;
  }

  bool LibraryName(std::string_view& out) {
    std::int32_t id = 0;
    if (!I32(id)) return false;
    const std::int32_t found = _libraries.Find(id);
    if (found < 0) return Fail("unknown library id " + std::to_string(id));
    out = _libraryNames[static_cast<std::size_t>(found)];
    return true;
  }

  bool TypeInfo(NrbfDocType& type) {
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
  bool Layout(std::int32_t& objectId, NrbfDocLayout& layout, bool withTypes) {
    std::int32_t count = 0;
    if (!I32(objectId) || !Text(layout.name) || !Count(count, "member count")) return false;
    // Every member costs at least one byte of name (and one of type).
    if (!Need(static_cast<std::size_t>(count)) ||
        !Charge(static_cast<std::size_t>(count) * sizeof(NrbfMember))) {
      return false;
    }
    layout.members.resize(static_cast<std::size_t>(count));
    for (NrbfDocMember& member : layout.members) {
      if (!Text(member.name)) return false;
    }
    layout.hasTypes = withTypes;
    if (!withTypes) return true;
    for (NrbfDocMember& member : layout.members) {
      if (!BinaryTypeByte(member.type.binary)) return false;
    }
    for (NrbfDocMember& member : layout.members) {
      if (!TypeInfo(member.type)) return false;
    }
    return true;
  }

  bool NewNode(NrbfDocKind kind, NrbfArrayKind arrayKind, std::int32_t info, std::int32_t length,
               std::int32_t objectId, std::int32_t& index) {
    if (!Charge(sizeof(NrbfNode))) return false;
    NrbfDocNode node;
    node.kind = kind;
    node.arrayKind = arrayKind;
    node.info = info;
    node.length = length;
    index = _doc.AddNode(node);
    return Register(objectId, index);
  }

  // Moves the values a node left on the stack above base into the document, noting where
  // the references among them (references of them, counted by the caller) land.
  void Settle(std::int32_t index, std::size_t base, std::size_t references) {
    std::vector<NrbfValue>& store = _doc.ValueStore();
    NrbfDocNode& node = _doc.Node(index);
    node.first = static_cast<std::uint32_t>(store.size());
    node.count = static_cast<std::uint32_t>(_stack.size() - base);
    if (references > 0) {
      for (std::size_t i = base; i < _stack.size(); ++i) {
        if (_stack[i].kind == NrbfValue::Kind::Reference) {
          _references.push_back(static_cast<std::uint32_t>(node.first + (i - base)));
        }
      }
    }
    store.insert(store.end(), _stack.begin() + static_cast<std::ptrdiff_t>(base), _stack.end());
    _stack.resize(base);
  }

  bool Class(NrbfRecordType type, int depth, std::int32_t& index) {
    std::int32_t objectId = 0;
    std::int32_t layoutIndex = -1;
    if (type == NrbfRecordType::ClassWithId) {
      std::int32_t metadataId = 0;
      if (!I32(objectId) || !I32(metadataId)) return false;
      layoutIndex = _metadata.Find(metadataId);
      if (layoutIndex < 0) return Fail("class record refers to unknown class");
    } else {
      NrbfDocLayout fresh;
      const bool withTypes = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                             type == NrbfRecordType::ClassWithMembersAndTypes;
      if (!Layout(objectId, fresh, withTypes)) return false;
      if (type == NrbfRecordType::ClassWithMembers ||
          type == NrbfRecordType::ClassWithMembersAndTypes) {
        if (!LibraryName(fresh.library)) return false;
      }
      layoutIndex = _doc.AddLayout(std::move(fresh));
      if (!_metadata.Add(objectId, layoutIndex)) return Fail("class id used twice");
      AddPlan(_doc.Layout(layoutIndex));
    }
    if (!NewNode(NrbfDocKind::Class, NrbfArrayKind::Object, layoutIndex, 0, objectId, index)) return false;
    // The members' values take their places in the document at once; nested records add
    // theirs after them. Every member is charged before any is read (a stream that reads to
    // its end is charged the same either way).
    const PlanEntry plan = _plans[static_cast<std::size_t>(layoutIndex)];
    const std::size_t members = plan.count;
    if (!Charge(members * sizeof(NrbfValue))) return false;
    std::vector<NrbfValue>& store = _doc.ValueStore();
    const std::size_t first = store.size();
    store.resize(first + members);
    NrbfDocNode& node = _doc.Node(index);
    node.first = static_cast<std::uint32_t>(first);
    node.count = static_cast<std::uint32_t>(members);
    for (std::size_t i = 0; i < members; ++i) {
      // The plan is indexed again each time: nested records may add layouts and so move it.
      const auto raw = static_cast<NrbfPrimitiveType>(_plan[plan.first + i]);
      if (raw != NrbfPrimitiveType::None) {
        NrbfValue& value = store[first + i];
        value.kind = NrbfValue::Kind::Primitive;
        if (!Raw(raw, value.primitive)) return false;
      } else if (!Value(depth, false, store, first + i)) {
        return false;
      }
    }
    return true;
  }

  // How the members of a class are read, worked out once per class record: the primitive
  // type of a member given raw (typed layouts only), None for a member given as a record.
  void AddPlan(const NrbfDocLayout& layout) {
    _plans.push_back(PlanEntry{static_cast<std::uint32_t>(_plan.size()),
                               static_cast<std::uint32_t>(layout.members.size())});
    for (const NrbfDocMember& member : layout.members) {
      const bool raw = layout.hasTypes && member.type.binary == NrbfBinaryType::Primitive;
      _plan.push_back(static_cast<std::uint8_t>(raw ? member.type.primitive : NrbfPrimitiveType::None));
    }
  }

  bool PrimitiveItems(NrbfPrimitiveType type, std::int32_t length, std::int32_t index) {
    const int size = NrbfPrimitiveSize(type);
    const std::size_t least = static_cast<std::size_t>(length) * static_cast<std::size_t>(size > 0 ? size : 1);
    if (!Need(least) || !Charge(static_cast<std::size_t>(length) * sizeof(NrbfValue))) return false;
    std::vector<NrbfValue>& store = _doc.ValueStore();
    const std::size_t first = store.size();
    store.resize(first + static_cast<std::size_t>(length));
    for (std::size_t i = first; i < store.size(); ++i) {
      store[i].kind = NrbfValue::Kind::Primitive;
      if (!Raw(type, store[i].primitive)) return false;
    }
    NrbfDocNode& node = _doc.Node(index);
    node.first = static_cast<std::uint32_t>(first);
    node.count = static_cast<std::uint32_t>(length);
    return true;
  }

  bool RecordItems(std::int32_t length, int depth, std::int32_t index) {
    const std::size_t base = _stack.size();
    std::int64_t count = 0;
    std::size_t references = 0;
    while (count < length) {
      const std::size_t slot = _stack.size();
      _stack.emplace_back();
      if (!Value(depth, true, _stack, slot)) return false;
      const NrbfValue& item = _stack[slot];
      if (item.kind == NrbfValue::Kind::Reference) ++references;
      if (item.IsNull()) {
        count += item.nullCount;
        if (count > length) return Fail("nulls run past the end of the array");
        if (slot > base && _stack[slot - 1].IsNull()) {
          _stack[slot - 1].nullCount += item.nullCount;
          _stack.pop_back();
          continue;
        }
      } else {
        ++count;
      }
      if (!Charge(sizeof(NrbfValue))) return false;
    }
    Settle(index, base, references);
    return true;
  }

  bool Array(NrbfRecordType type, int depth, std::int32_t& index) {
    std::int32_t objectId = 0;
    NrbfDocNode node;  // the array's header, added once it is read
    NrbfDocType element;
    if (!I32(objectId)) return false;
    if (type == NrbfRecordType::BinaryArray) {
      std::uint8_t shape = 0;
      std::int32_t rank = 0;
      if (!U8(shape) || !I32(rank)) return false;
      if (shape != kNrbfBinaryArraySingle || rank != 1) return Fail("unsupported array shape");
      if (!Count(node.length, "array length") || !BinaryTypeByte(element.binary) ||
          !TypeInfo(element)) {
        return false;
      }
      node.arrayKind = NrbfArrayKind::Typed;
    } else {
      if (!Count(node.length, "array length")) return false;
      if (type == NrbfRecordType::ArraySinglePrimitive) {
        node.arrayKind = NrbfArrayKind::Primitive;
        element.binary = NrbfBinaryType::Primitive;
        if (!PrimitiveTypeByte(element.primitive)) return false;
      } else if (type == NrbfRecordType::ArraySingleString) {
        node.arrayKind = NrbfArrayKind::String;
        element.binary = NrbfBinaryType::String;
      } else {
        node.arrayKind = NrbfArrayKind::Object;
      }
    }
    const std::int32_t elementType = _doc.AddType(element);
    const bool primitive = element.binary == NrbfBinaryType::Primitive;
    const std::int32_t length = node.length;
    if (!NewNode(NrbfDocKind::Array, node.arrayKind, elementType, length, objectId, index)) return false;
    return primitive ? PrimitiveItems(element.primitive, length, index)
                     : RecordItems(length, depth, index);
  }

  bool Object(NrbfRecordType type, int depth, std::int32_t& index) {
    if (depth > NrbfReader::kMaxDepth) return Fail("objects nested too deeply");
    switch (type) {
      case NrbfRecordType::BinaryObjectString: {
        std::int32_t objectId = 0;
        std::string_view text;
        if (!I32(objectId) || !Text(text)) return false;
        if (!NewNode(NrbfDocKind::String, NrbfArrayKind::Object, 0, 0, objectId, index)) return false;
        NrbfDocNode& node = _doc.Node(index);
        node.first = static_cast<std::uint32_t>(text.data() - reinterpret_cast<const char*>(_bytes.data()));
        node.count = static_cast<std::uint32_t>(text.size());
        return true;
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

  // A member value or array element given as a record, into a slot of the document's store
  // or of the stack (found again after nested records, which may move either).
  bool Value(int depth, bool inArray, std::vector<NrbfValue>& into, std::size_t slot) {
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
          NrbfValue& out = into[slot];
          out.kind = NrbfValue::Kind::Primitive;
          return PrimitiveTypeByte(primitive) && Raw(primitive, out.primitive);
        }
        case NrbfRecordType::MemberReference: {
          NrbfValue& out = into[slot];
          out.kind = NrbfValue::Kind::Reference;
          // A member's slot is its place in the document already; an array item's is
          // noted when the array settles.
          if (!inArray) _references.push_back(static_cast<std::uint32_t>(slot));
          return I32(out.node);
        }
        case NrbfRecordType::ObjectNull:
          into[slot].kind = NrbfValue::Kind::Null;
          into[slot].nullCount = 1;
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
          into[slot].kind = NrbfValue::Kind::Null;
          into[slot].nullCount = count;
          return true;
        }
        default: {
          std::int32_t index = -1;
          if (!Object(type, depth, index)) return false;
          NrbfValue& out = into[slot];
          out.kind = NrbfValue::Kind::Node;
          out.node = index;
          return true;
        }
      }
    }
  }

  bool Parse() {
    if (_bytes.size() > NrbfReader::kMaxBytes) return Fail("stream too large");
    // A guess from the size (a record of ours is about 25 bytes, a value about 8), so that
    // the arrays rarely grow; only once the size is known to be within the limit.
    _doc.Reserve(_bytes.size() / 24 + 16, _bytes.size() / 7 + 16);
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
    // Every value of every node is in the store: resolve the references (forward ones too).
    // They are noted out of store order; of the missing ones, the first in the store is named.
    std::vector<NrbfValue>& store = _doc.ValueStore();
    std::uint32_t missingAt = UINT32_MAX;
    for (const std::uint32_t at : _references) {
      NrbfValue& value = store[at];
      const std::int32_t node = _objects.Find(value.node);
      if (node < 0) {
        missingAt = std::min(missingAt, at);
        continue;
      }
      value = NrbfValue::Node(node);
    }
    if (missingAt != UINT32_MAX) {
      return Fail("reference to missing object " + std::to_string(store[missingAt].node));
    }
    const std::int32_t root = _objects.Find(rootId);
    if (root < 0) return Fail("no root object");
    _doc.SetRoot(root);
    return true;
  }

  std::span<const std::uint8_t> _bytes;
  NrbfDocument& _doc;
  std::size_t _pos = 0;
  std::size_t _model = 0;
  std::string _error;
  std::vector<NrbfValue> _stack;  // values of the nodes being read, innermost last
  IdIndex _objects;               // object id -> node
  IdIndex _libraries;             // library id -> name
  std::vector<std::string_view> _libraryNames;
  IdIndex _metadata;              // class record id -> layout
  std::vector<std::uint32_t>& _references;  // places in the store of the values still references
  struct PlanEntry {
    std::uint32_t first = 0;  // in _plan
    std::uint32_t count = 0;
  };
  std::vector<PlanEntry> _plans;    // by layout
  std::vector<std::uint8_t> _plan;  // per member of every layout, see AddPlan
};

}  // namespace

bool NrbfReader::ReadDocument(std::span<const std::uint8_t> bytes, NrbfDocument& document,
                              std::string* error) {
  Scratch& scratch = Scratch::Get();
  const bool read = Parser(bytes, document, scratch).Run(error);
  scratch.Trim();
  return read;
}

std::optional<NrbfGraph> NrbfReader::Read(std::span<const std::uint8_t> bytes, std::string* error) {
  NrbfDocument document;
  if (!ReadDocument(bytes, document, error)) return std::nullopt;
  return document.ToGraph();
}

}  // namespace plat
