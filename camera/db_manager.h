#pragma once
// DBManager: read-only access to an SQLite database file as a scene component. Depends on
// libsqlite3 (every value bound as a parameter) and db_row.h (rows read by column name).
//
// The database opens on creation when _databaseFileName is set (a relative name is taken under
// the generated-content folder) and closes with the component. Failures are logged and give
// no rows. Each statement text is prepared once and kept for the next query of the same text
// (a bounded number of them, all finalised when the database closes).

#include <map>
#include <string>
#include <vector>

#include "camera/db_row.h"
#include "platform/runtime/component.h"

struct sqlite3;
struct sqlite3_stmt;

class DBManager : public plat::Component {
 public:
  // Authored: the database file, relative to the generated-content folder or absolute.
  std::string _databaseFileName;

  DBManager() = default;
  DBManager(const DBManager&) = delete;
  DBManager& operator=(const DBManager&) = delete;
  ~DBManager() override;

  // Opens the file read-only, closing any database open before; false (logged) when it cannot.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return _db != nullptr; }

  // Runs one statement with one value bound per "?" placeholder, in order. No rows (logged)
  // when nothing is open, the text does not prepare, the counts differ or a step fails.
  std::vector<DBRow> Query(const std::string& sql, const std::vector<DBValue>& params) const;

  // The rows mapped onto records by their static FromRow(const DBRow&).
  template <class T>
  std::vector<T> QueryAs(const std::string& sql, const std::vector<DBValue>& params) const {
    std::vector<T> records;
    for (const DBRow& row : Query(sql, params)) records.push_back(T::FromRow(row));
    return records;
  }

  // "?,?,?" for count values (one placeholder per list element); empty for 0.
  static std::string Placeholders(size_t count);
  // The text with each placeholder replaced by its value (text quoted), for log lines only.
  static std::string Describe(const std::string& sql, const std::vector<DBValue>& params);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The prepared statement of the text, prepared now when not kept yet; null (logged) when
  // it does not prepare.
  sqlite3_stmt* Statement(const std::string& sql) const;

  // Statements kept beyond this many are all finalised before the next is kept.
  static constexpr size_t kMaxKeptStatements = 64;

  sqlite3* _db = nullptr;
  mutable std::map<std::string, sqlite3_stmt*> _statements;
};
