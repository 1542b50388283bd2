/*
 * Runs SQL text against one read-only SQLite file and hands the rows back as plain values. Awake
 * or a caller opens the file; Query then takes a prepared statement from Statement, binds the
 * values, steps it to the end and copies the columns into DBRow objects, so the results outlive
 * the statement. Close finalises the kept statements before the connection. It is reached from
 * Open, OnDestroy and the destructor, so it has to cope with being run twice.
 */
#include "camera/db_manager.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace {

// SQLite numbers parameters from 1, so index is one more than the value's place in the list.
// SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
bool Bind(sqlite3_stmt* statement, int index, const DBValue& value) {
  int rc = SQLITE_OK;
  if (const auto* i = std::get_if<int64_t>(&value)) rc = sqlite3_bind_int64(statement, index, *i);
  else if (const auto* d = std::get_if<double>(&value)) rc = sqlite3_bind_double(statement, index, *d);
  else if (const auto* s = std::get_if<std::string>(&value))
    rc = sqlite3_bind_text(statement, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  else rc = sqlite3_bind_null(statement, index);
  return rc == SQLITE_OK;
}

DBValue ColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    case SQLITE_NULL: return std::monostate{};
    default: {
      // The text is fetched before its size: sqlite3_column_text may convert the value, and
      // sqlite3_column_bytes then gives the length of the converted form. Blobs come this way too,
      // and the explicit size keeps embedded zero bytes.
      const unsigned char* text = sqlite3_column_text(statement, column);
      int size = sqlite3_column_bytes(statement, column);
      return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
    }
  }
}

}  // namespace

DBManager::~DBManager() { Close(); }

void DBManager::Awake() {
  if (_databaseFileName.empty()) return;
  std::filesystem::path path(_databaseFileName);
  if (path.is_relative()) path = std::filesystem::path(plat::Paths::GeneratedPath()) / path;
  Open(path.string());
}

void DBManager::OnDestroy() { Close(); }

bool DBManager::Open(const std::string& path) {
  Close();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails. Its message has to be read
    // before the close below, which still has to happen to free it; closing null does nothing.
    plat::Log::Error("[DBManager] Cannot open the database \"" + path + "\": " +
                     (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_close(db);
    return false;
  }
  _db = db;
  return true;
}

void DBManager::Close() {
  // Statements go first, because sqlite3_close refuses to close a connection that still has
  // unfinalised ones.
  for (auto& [sql, statement] : _statements) sqlite3_finalize(statement);
  _statements.clear();
  if (_db == nullptr) return;
  sqlite3_close(_db);
  _db = nullptr;
}

sqlite3_stmt* DBManager::Statement(const std::string& sql) const {
  auto kept = _statements.find(sql);
  if (kept != _statements.end()) return kept->second;
  sqlite3_stmt* statement = nullptr;
  // An empty text or a lone SQL comment prepares without error but gives no statement, hence the
  // second test.
  if (sqlite3_prepare_v2(_db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK ||
      statement == nullptr) {
    plat::Log::Error("[DBManager] Cannot prepare the query: " + std::string(sqlite3_errmsg(_db)) + " in: " + sql);
    sqlite3_finalize(statement);
    return nullptr;
  }
  // This runs after the new text has prepared, so a bad query does not empty the store. With 64
  // kept, a 65th text finalises those 64 and leaves one entry.
  if (_statements.size() >= kMaxKeptStatements) {
    for (auto& [text, old] : _statements) sqlite3_finalize(old);
    _statements.clear();
  }
  _statements.emplace(sql, statement);
  return statement;
}

std::vector<DBRow> DBManager::Query(const std::string& sql, const std::vector<DBValue>& params) const {
  std::vector<DBRow> rows;
  if (_db == nullptr) {
    plat::Log::Error("[DBManager] No database open for the query: " + sql);
    return rows;
  }
  sqlite3_stmt* statement = Statement(sql);
  if (statement == nullptr) return rows;
  // A kept statement is left reset with no values bound, whatever happens below.
  struct Rewind {
    sqlite3_stmt* statement;
    ~Rewind() {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
  } rewind{statement};

  if (sqlite3_bind_parameter_count(statement) != static_cast<int>(params.size())) {
    plat::Log::Error("[DBManager] The query takes " + std::to_string(sqlite3_bind_parameter_count(statement)) +
                     " values but " + std::to_string(params.size()) + " were given: " + sql);
    return rows;
  }
  for (size_t i = 0; i < params.size(); ++i) {
    if (!Bind(statement, static_cast<int>(i) + 1, params[i])) {
      plat::Log::Error("[DBManager] Cannot bind value " + std::to_string(i + 1) + " of the query: " + sql);
      return rows;
    }
  }
  const int columns = sqlite3_column_count(statement);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    DBRow row;
    for (int c = 0; c < columns; ++c) {
      const char* name = sqlite3_column_name(statement, c);
      row.Add(name ? name : "", ColumnValue(statement, c));
    }
    rows.push_back(std::move(row));
  }
  // A failure part way drops the rows already read, so the caller gets a complete result or none.
  if (rc != SQLITE_DONE) {
    plat::Log::Error("[DBManager] The query failed: " + std::string(sqlite3_errmsg(_db)) + " in: " + sql);
    rows.clear();
  }
  return rows;
}

std::string DBManager::Placeholders(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ",?";
  return text;
}

std::string DBManager::Describe(const std::string& sql, const std::vector<DBValue>& params) {
  std::string text;
  size_t next = 0;
  for (char c : sql) {
    // Values are used up from left to right; once they run out, further question marks stay as
    // they are.
    if (c != '?' || next >= params.size()) {
      text += c;
      continue;
    }
    const DBValue& value = params[next++];
    if (const auto* i = std::get_if<int64_t>(&value)) text += std::to_string(*i);
    else if (const auto* d = std::get_if<double>(&value)) text += std::to_string(*d);
    else if (const auto* s = std::get_if<std::string>(&value)) text += "'" + *s + "'";
    else text += "NULL";
  }
  return text;
}
