#pragma once
// Form and URL escaping for application/x-www-form-urlencoded bodies and query values.
// Depends on http_types.h for FormFields; pure functions, no libcurl.

#include <string>
#include <string_view>

#include "platform/net/http_types.h"

namespace plat {

// Escapes one name or value: letters, digits and "-._~" stay, a space becomes "+",
// every other byte (UTF-8 included) becomes "%" and two upper-case hex digits.
std::string FormEscape(std::string_view text);

// "name=value" pairs joined by "&", in the given order.
std::string FormEncode(const FormFields& fields);

}  // namespace plat
