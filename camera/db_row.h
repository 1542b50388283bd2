#pragma once
// DBValue and DBRow: one value of a query (a bound parameter or a result column) and one result
// row read by column name. Plain standard types only, so records can be mapped without SQLite.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// Null, integer, real or text.
using DBValue = std::variant<std::monostate, int64_t, double, std::string>;

// One result row: its columns in select order, each under the name the query gives it.
class DBRow {
 public:
  void Add(std::string column, DBValue value) { _columns.emplace_back(std::move(column), std::move(value)); }
  // The value of the named column, or nothing when the row has no such column.
  const DBValue* Find(const std::string& column) const;

  // Fill a record field from the column of the same name; a missing column, or a null, leaves
  // the field as it is. Integers and reals convert to each other; text is taken only as text.
  void Fill(const std::string& column, int& field) const;
  void Fill(const std::string& column, bool& field) const;
  void Fill(const std::string& column, std::string& field) const;

  const std::vector<std::pair<std::string, DBValue>>& Columns() const { return _columns; }

 private:
  std::vector<std::pair<std::string, DBValue>> _columns;
};
