#pragma once
// Ordered reading of query strings and form bodies ("a=1&b=2"), with percent-decoding.
// Depends on the standard library only; the server needs field order, which httplib drops.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace contentserver {

using FieldList = std::vector<std::pair<std::string, std::string>>;

// "%41" becomes "A"; with plusIsSpace a "+" becomes a space. A broken escape stays as written.
std::string PercentDecode(std::string_view text, bool plusIsSpace);

// Splits on "&", then on the first "="; empty parts are skipped; names and values decoded.
FieldList ParseFields(std::string_view text);

// The raw query of a request target ("/a/b.php?x=1" gives "x=1").
std::string_view QueryOf(std::string_view target);

// The first value of the name, or empty.
std::string FieldValue(const FieldList& fields, std::string_view name);
bool HasField(const FieldList& fields, std::string_view name);

}  // namespace contentserver
