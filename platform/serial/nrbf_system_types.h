#pragma once
// NrbfSystemTypes: the .NET system classes our records use in their standard serialised form
// (boxed enumerations, System.Collections.Hashtable, System.Collections.Generic.List`1), to
// build into a graph and to read back from one. Depends on nrbf_graph.h.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/serial/nrbf_graph.h"

namespace plat {

// The element type of a generic list: how its _items array is declared and what the list's
// type argument is called.
struct NrbfListElement {
  NrbfArrayKind kind = NrbfArrayKind::Object;
  NrbfMemberType element;        // Typed: the element class; Primitive: its primitive type
  std::string qualifiedName;     // the type argument, assembly-qualified
  std::string itemsArrayName;    // Typed: the array class ("X[]")

  static NrbfListElement String();
  static NrbfListElement Int32();
  // A class (or enumeration) of a library.
  static NrbfListElement Class(const std::string& className, const std::string& library);
};

class NrbfSystemTypes {
 public:
  static constexpr std::string_view kMscorlib =
      "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  static constexpr std::string_view kHashtable = "System.Collections.Hashtable";
  static constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
  static constexpr std::string_view kEnumValueMember = "value__";

  // "System.Collections.Generic.List`1[[" + qualified element + "]]".
  static std::string ListClassName(const NrbfListElement& element);
  // The capacity .NET's List grows to for this many elements (0, 4, 8, 16, ...).
  static std::int32_t ListCapacity(std::int32_t count);
  // The bucket count of a .NET Hashtable after this many insertions into a new table.
  static std::int32_t HashtableBuckets(std::int32_t count);
  // The serialised members of a Hashtable, and of a generic list of this element type.
  static const std::vector<NrbfMember>& HashtableMembers();
  static std::vector<NrbfMember> ListMembers(const NrbfListElement& element);
  // The load factor a new Hashtable is written with.
  static constexpr float kHashtableLoadFactor = 0.72f;

  // Reading. Each gives false (or nothing) when the value is not of that form.
  // A boxed enumeration of this class (the library is not compared) with an int32 value__.
  static std::optional<std::int32_t> ReadBoxedEnum(const NrbfGraph& graph, const NrbfValue& value,
                                                   std::string_view className);
  // The entries of a hash table in stream order; keys are never null.
  static bool ReadHashtable(const NrbfGraph& graph, const NrbfValue& value,
                            std::vector<std::pair<const NrbfValue*, const NrbfValue*>>& entries);
  // The used elements of a generic list (the first _size items); a null among them is refused.
  static bool ReadList(const NrbfGraph& graph, const NrbfValue& value,
                       std::vector<const NrbfValue*>& items);
};

// Builds graphs of records: caches one layout per class and adds the system types.
class NrbfBuilder {
 public:
  NrbfGraph& Graph() { return _graph; }
  NrbfGraph Take() { return std::move(_graph); }

  // The layout of a class, made once per name and library.
  std::shared_ptr<const NrbfClassLayout> Layout(const std::string& name, const std::string& library,
                                                const std::vector<NrbfMember>& members);

  NrbfValue String(std::string_view text);
  NrbfValue Object(const std::shared_ptr<const NrbfClassLayout>& layout,
                   std::vector<NrbfValue> values);
  NrbfValue BoxedEnum(const std::string& className, const std::string& library, std::int32_t value);
  // Keys and values of equal count, in the order given.
  NrbfValue Hashtable(std::vector<NrbfValue> keys, std::vector<NrbfValue> values);
  // A list of the items, with _items padded to .NET's capacity (nulls, zeros, or the padding
  // value for value-type elements).
  NrbfValue List(const NrbfListElement& element, std::vector<NrbfValue> items,
                 const NrbfValue& padding = NrbfValue::Null());

 private:
  NrbfGraph _graph;
  std::unordered_map<std::string, std::shared_ptr<const NrbfClassLayout>> _layouts;
  std::unordered_map<std::string, std::shared_ptr<const NrbfClassLayout>> _enumLayouts;  // by name
};

}  // namespace plat
