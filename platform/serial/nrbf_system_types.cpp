#include "platform/serial/nrbf_system_types.h"

#include <algorithm>

namespace plat {
namespace {

// The primes .NET's HashHelpers picks bucket counts from (the start of its table).
constexpr std::int32_t kPrimes[] = {
    3,      7,      11,     17,     23,     29,     37,     47,      59,      71,      89,
    107,    131,    163,    197,    239,    293,    353,    431,     521,     631,     761,
    919,    1103,   1327,   1597,   1931,   2333,   2801,   3371,    4049,    4861,    5839,
    7013,   8419,   10103,  12143,  14591,  17519,  21023,  25229,   30293,   36353,   43627,
    52361,  62851,  75431,  90523,  108631, 130363, 156437, 187751,  225307,  270371,  324449,
    389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191, 2411033};

std::int32_t PrimeAtLeast(std::int64_t minimum) {
  for (std::int32_t prime : kPrimes) {
    if (prime >= minimum) return prime;
  }
  return kPrimes[std::size(kPrimes) - 1];
}

}  // namespace

NrbfListElement NrbfListElement::String() {
  NrbfListElement e;
  e.kind = NrbfArrayKind::String;
  e.element = NrbfMemberType::Of(NrbfBinaryType::String);
  e.qualifiedName = "System.String, " + std::string(NrbfSystemTypes::kMscorlib);
  return e;
}

NrbfListElement NrbfListElement::Int32() {
  NrbfListElement e;
  e.kind = NrbfArrayKind::Primitive;
  e.element = NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
  e.qualifiedName = "System.Int32, " + std::string(NrbfSystemTypes::kMscorlib);
  return e;
}

NrbfListElement NrbfListElement::Class(const std::string& className, const std::string& library) {
  NrbfListElement e;
  e.kind = NrbfArrayKind::Typed;
  e.element = NrbfMemberType::Class(className, library);
  e.qualifiedName = className + ", " + library;
  e.itemsArrayName = className + "[]";
  return e;
}

std::string NrbfSystemTypes::ListClassName(const NrbfListElement& element) {
  return std::string(kListPrefix) + element.qualifiedName + "]]";
}

std::int32_t NrbfSystemTypes::ListCapacity(std::int32_t count) {
  if (count <= 0) return 0;
  std::int64_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<std::int32_t>(std::min<std::int64_t>(capacity, INT32_MAX));
}

std::int32_t NrbfSystemTypes::HashtableBuckets(std::int32_t count) {
  std::int32_t buckets = 3;
  for (std::int32_t filled = 0; filled < count; ++filled) {
    const auto loadSize = static_cast<std::int32_t>(0.72f * static_cast<float>(buckets));
    if (filled >= loadSize) buckets = PrimeAtLeast(std::int64_t{2} * buckets);
  }
  return buckets;
}

const std::vector<NrbfMember>& NrbfSystemTypes::HashtableMembers() {
  static const std::vector<NrbfMember> kMembers = {
      {"LoadFactor", NrbfMemberType::Primitive(NrbfPrimitiveType::Single)},
      {"Version", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)},
      {"Comparer", NrbfMemberType::SystemClass("System.Collections.IComparer")},
      {"HashCodeProvider", NrbfMemberType::SystemClass("System.Collections.IHashCodeProvider")},
      {"HashSize", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)},
      {"Keys", NrbfMemberType::Of(NrbfBinaryType::ObjectArray)},
      {"Values", NrbfMemberType::Of(NrbfBinaryType::ObjectArray)},
  };
  return kMembers;
}

std::vector<NrbfMember> NrbfSystemTypes::ListMembers(const NrbfListElement& element) {
  NrbfMemberType itemsType;
  if (element.kind == NrbfArrayKind::String) {
    itemsType = NrbfMemberType::Of(NrbfBinaryType::StringArray);
  } else if (element.kind == NrbfArrayKind::Primitive) {
    itemsType = NrbfMemberType::PrimitiveArray(element.element.primitive);
  } else if (element.kind == NrbfArrayKind::Typed) {
    itemsType = NrbfMemberType::Class(element.itemsArrayName, element.element.library);
  } else {
    itemsType = NrbfMemberType::Of(NrbfBinaryType::ObjectArray);
  }
  return {
      {"_items", itemsType},
      {"_size", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)},
      {"_version", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)},
  };
}

std::optional<std::int32_t> NrbfSystemTypes::ReadBoxedEnum(const NrbfGraph& graph,
                                                           const NrbfValue& value,
                                                           std::string_view className) {
  const NrbfClass* object = graph.ClassOf(value);
  if (object == nullptr || object->layout->name != className) return std::nullopt;
  const NrbfValue* inner = NrbfGraph::Member(*object, kEnumValueMember);
  if (inner == nullptr || inner->kind != NrbfValue::Kind::Primitive) return std::nullopt;
  return inner->primitive.AsInt32();
}

bool NrbfSystemTypes::ReadHashtable(
    const NrbfGraph& graph, const NrbfValue& value,
    std::vector<std::pair<const NrbfValue*, const NrbfValue*>>& entries) {
  entries.clear();
  const NrbfClass* table = graph.ClassOf(value);
  if (table == nullptr || table->layout->name != kHashtable) return false;
  const NrbfValue* keysValue = NrbfGraph::Member(*table, "Keys");
  const NrbfValue* valuesValue = NrbfGraph::Member(*table, "Values");
  if (keysValue == nullptr || valuesValue == nullptr) return false;
  const NrbfArray* keys = graph.ArrayOf(*keysValue);
  const NrbfArray* values = graph.ArrayOf(*valuesValue);
  if (keys == nullptr || values == nullptr || keys->kind != NrbfArrayKind::Object ||
      values->kind != NrbfArrayKind::Object || keys->length != values->length) {
    return false;
  }
  // Keys hold no nulls, so each key item is one entry; the values may hold runs of nulls.
  static const NrbfValue kNull = NrbfValue::Null();
  if (static_cast<std::int64_t>(keys->items.size()) != keys->length) return false;
  entries.reserve(keys->items.size());
  std::size_t valueIndex = 0;
  std::int32_t nullsLeft = 0;
  for (const NrbfValue& key : keys->items) {
    if (key.IsNull()) return false;
    const NrbfValue* item = &kNull;
    if (nullsLeft > 0) {
      --nullsLeft;
    } else {
      if (valueIndex >= values->items.size()) return false;
      item = &values->items[valueIndex++];
      if (item->IsNull()) nullsLeft = item->nullCount - 1;
    }
    entries.emplace_back(&key, item);
  }
  return true;
}

bool NrbfSystemTypes::ReadList(const NrbfGraph& graph, const NrbfValue& value,
                               std::vector<const NrbfValue*>& items) {
  items.clear();
  const NrbfClass* list = graph.ClassOf(value);
  if (list == nullptr || !list->layout->name.starts_with(kListPrefix)) return false;
  const NrbfValue* itemsValue = NrbfGraph::Member(*list, "_items");
  const NrbfValue* sizeValue = NrbfGraph::Member(*list, "_size");
  if (itemsValue == nullptr || sizeValue == nullptr ||
      sizeValue->kind != NrbfValue::Kind::Primitive) {
    return false;
  }
  const std::optional<std::int32_t> size = sizeValue->primitive.AsInt32();
  const NrbfArray* array = graph.ArrayOf(*itemsValue);
  if (!size || *size < 0 || array == nullptr || *size > array->length) return false;
  for (const NrbfValue& item : array->items) {
    if (static_cast<std::int32_t>(items.size()) == *size) break;
    if (item.IsNull()) return false;
    items.push_back(&item);
  }
  return static_cast<std::int32_t>(items.size()) == *size;
}

std::shared_ptr<const NrbfClassLayout> NrbfBuilder::Layout(const std::string& name,
                                                           const std::string& library,
                                                           const std::vector<NrbfMember>& members) {
  const std::string key = library + '\n' + name;
  auto found = _layouts.find(key);
  if (found != _layouts.end()) return found->second;
  auto layout = std::make_shared<NrbfClassLayout>();
  layout->name = name;
  layout->library = library;
  layout->members = members;
  _layouts.emplace(key, layout);
  return layout;
}

NrbfValue NrbfBuilder::String(std::string_view text) {
  return NrbfValue::Node(_graph.AddString(text));
}

NrbfValue NrbfBuilder::Object(const std::shared_ptr<const NrbfClassLayout>& layout,
                              std::vector<NrbfValue> values) {
  return NrbfValue::Node(_graph.AddClass(NrbfClass{layout, std::move(values), false}));
}

NrbfValue NrbfBuilder::BoxedEnum(const std::string& className, const std::string& library,
                                 std::int32_t value) {
  static const std::vector<NrbfMember> kMembers = {
      {std::string(NrbfSystemTypes::kEnumValueMember),
       NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}};
  auto cached = _enumLayouts.find(className);
  if (cached == _enumLayouts.end() || cached->second->library != library) {
    cached = _enumLayouts.insert_or_assign(className, Layout(className, library, kMembers)).first;
  }
  const auto& layout = cached->second;
  return NrbfValue::Node(
      _graph.AddClass(NrbfClass{layout, {NrbfValue::Of(NrbfPrimitive::Int32(value))}, true}));
}

NrbfValue NrbfBuilder::Hashtable(std::vector<NrbfValue> keys, std::vector<NrbfValue> values) {
  auto layout = Layout(std::string(NrbfSystemTypes::kHashtable), "", NrbfSystemTypes::HashtableMembers());
  const auto count = static_cast<std::int32_t>(keys.size());
  const NrbfValue keysNode = NrbfValue::Node(
      _graph.AddArray(NrbfArray{NrbfArrayKind::Object, {}, count, std::move(keys)}));
  const NrbfValue valuesNode = NrbfValue::Node(_graph.AddArray(
      NrbfArray{NrbfArrayKind::Object, {}, static_cast<std::int32_t>(values.size()),
                std::move(values)}));
  return Object(layout, {NrbfValue::Of(NrbfPrimitive::Single(NrbfSystemTypes::kHashtableLoadFactor)),
                         NrbfValue::Of(NrbfPrimitive::Int32(count)), NrbfValue::Null(),
                         NrbfValue::Null(),
                         NrbfValue::Of(NrbfPrimitive::Int32(NrbfSystemTypes::HashtableBuckets(count))),
                         keysNode, valuesNode});
}

NrbfValue NrbfBuilder::List(const NrbfListElement& element, std::vector<NrbfValue> items,
                            const NrbfValue& padding) {
  auto layout = Layout(NrbfSystemTypes::ListClassName(element), "", NrbfSystemTypes::ListMembers(element));
  const auto size = static_cast<std::int32_t>(items.size());
  const std::int32_t capacity = NrbfSystemTypes::ListCapacity(size);
  NrbfArray array{element.kind, element.element, capacity, std::move(items)};
  const std::int32_t extra = capacity - size;
  if (extra > 0) {
    if (element.kind == NrbfArrayKind::Primitive) {
      NrbfPrimitive zero;
      zero.type = element.element.primitive;
      for (std::int32_t i = 0; i < extra; ++i) array.items.push_back(NrbfValue::Of(zero));
    } else if (padding.IsNull()) {
      array.items.push_back(NrbfValue::Null(extra));
    } else {
      for (std::int32_t i = 0; i < extra; ++i) {
        NrbfValue pad = padding;
        if (const NrbfClass* object = _graph.ClassOf(padding)) {
          pad = NrbfValue::Node(_graph.AddClass(*object));  // a value type: one box per slot
        }
        array.items.push_back(pad);
      }
    }
  }
  const NrbfValue itemsNode = NrbfValue::Node(_graph.AddArray(std::move(array)));
  return Object(layout, {itemsNode, NrbfValue::Of(NrbfPrimitive::Int32(size)),
                         NrbfValue::Of(NrbfPrimitive::Int32(size))});
}

}  // namespace plat
