/*
 * Looks up a row's values by column name and copies them into record fields, leaving a field alone
 * when the stored kind does not suit it.
 */
#include "camera/db_row.h"

const DBValue* DBRow::Find(const std::string& column) const {
  // With two columns of the same name, the first in select order wins.
  for (const auto& [name, value] : _columns)
    if (name == column) return &value;
  return nullptr;
}

void DBRow::Fill(const std::string& column, int& field) const {
  const DBValue* value = Find(column);
  if (value == nullptr) return;
  // A real loses its fraction: 2.9 fills 2.
  if (const auto* i = std::get_if<int64_t>(value)) field = static_cast<int>(*i);
  else if (const auto* d = std::get_if<double>(value)) field = static_cast<int>(*d);
}

void DBRow::Fill(const std::string& column, bool& field) const {
  int number = field ? 1 : 0;
  const DBValue* value = Find(column);
  if (value == nullptr || std::holds_alternative<std::monostate>(*value) ||
      std::holds_alternative<std::string>(*value))
    return;
  Fill(column, number);
  // Non-zero counts as true, after the integer conversion.
  field = number != 0;
}

void DBRow::Fill(const std::string& column, std::string& field) const {
  const DBValue* value = Find(column);
  if (value == nullptr) return;
  if (const auto* text = std::get_if<std::string>(value)) field = *text;
}
