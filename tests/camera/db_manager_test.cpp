/*
 * Checks DBManager against a small SQLite file that the fixture writes afresh for each of its
 * tests. The fixture fills the table through the sqlite3 library itself, closes that connection,
 * and only then opens the file through the manager. The tests then follow a query from its bound
 * values to its rows or mapped records, and check that failures end in a log message and an empty
 * result. The text helpers are tested apart, without a database.
 */
#include "camera/db_manager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "camera/facts_records.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "tests/support/temp_dir.h"

namespace {

class DBManagerTest : public ::testing::Test {
 protected:
  // The third row has a null name on purpose: the mapping test relies on it. The ASSERT checks
  // stop a test here if the file could not be prepared.
  void SetUp() override {
    path = (dir.Path() / "small.db").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE cible (id INTEGER, name TEXT, pluriel INTEGER);"
                           "INSERT INTO cible VALUES (1, 'trex', 1), (2, 'gallimimus', 3), (3, NULL, 2);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    manager = plat::Object::Create("db")->AddComponent<DBManager>();
    ASSERT_TRUE(manager->Open(path));
  }

  plat::Runtime rt;
  testsupport::TempDir dir;
  std::string path;
  DBManager* manager = nullptr;
};

TEST_F(DBManagerTest, RowsMapOntoRecordsByColumnName) {
  // Columns the record has no field for are ignored; fields without a column, or with a null,
  // keep their defaults.
  auto rows = manager->QueryAs<CibleDB>(
      "SELECT id, name, pluriel AS pluriel, 'x' AS unknown FROM cible WHERE id >= ? ORDER BY id", {int64_t{2}});
  // The id filter keeps rows 2 and 3, and ORDER BY makes the indexes below dependable.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, 2);
  EXPECT_EQ(rows[0].name, "gallimimus");
  EXPECT_EQ(rows[0].pluriel, 3);
  EXPECT_FALSE(rows[0].is_in_viseur);
  EXPECT_EQ(rows[0].detailphoto_id, 0);
  EXPECT_EQ(rows[1].name, "");
}

TEST_F(DBManagerTest, ValuesAreBoundNeverSpliced) {
  // Pasted into the text, this value would close the quote and make the condition true for all
  // three rows. Bound, it is compared as one long name that no row has.
  auto rows = manager->Query("SELECT id FROM cible WHERE name = ?", {std::string("trex' OR '1'='1")});
  EXPECT_TRUE(rows.empty());
  // Only the number of marks enters the SQL text, here "?,?"; the names themselves are still
  // bound.
  rows = manager->Query("SELECT id FROM cible WHERE name IN (" + DBManager::Placeholders(2) + ")",
                        {std::string("trex"), std::string("gallimimus")});
  EXPECT_EQ(rows.size(), 2u);
}

TEST_F(DBManagerTest, FailuresAreLoggedAndGiveNoRows) {
  struct Case {
    const char* what;
    std::string sql;
    std::vector<DBValue> params;
    const char* logged;
  };
  // The cases fail at different points: a value count that does not match the marks, text that
  // cannot be prepared, and a statement that fails only when run.
  const std::vector<Case> cases = {
      {"too few values", "SELECT id FROM cible WHERE id = ? OR id = ?", {int64_t{1}}, "takes 2 values but 1"},
      {"too many values", "SELECT id FROM cible", {int64_t{1}}, "takes 0 values but 1"},
      {"bad text", "SELECT nothing FROM nowhere", {}, "Cannot prepare"},
      {"a write on the read-only file", "DELETE FROM cible", {}, "The query failed"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a message from an earlier one cannot satisfy the check.
    plat::LogCapture log;
    EXPECT_TRUE(manager->Query(c.sql, c.params).empty()) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
  }
  // Three rows left show that the DELETE removed nothing and that the manager still answers after
  // the failures.
  EXPECT_EQ(manager->Query("SELECT id FROM cible", {}).size(), 3u);
}

TEST_F(DBManagerTest, OpeningAMissingFileFailsWithoutCreatingIt) {
  plat::LogCapture log;
  const auto missing = dir.Path() / "missing.db";
  // The manager already holds the fixture's file open. A failed Open leaves it closed, not on the
  // earlier file, so even "SELECT 1" gives no rows.
  EXPECT_FALSE(manager->Open(missing.string()));
  EXPECT_FALSE(manager->IsOpen());
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(log.Contains("Cannot open the database"));
  EXPECT_TRUE(manager->Query("SELECT 1", {}).empty());
}

TEST_F(DBManagerTest, AuthoredFileNameOpensOnCreation) {
  // Open is not called here: the file name set in the callback is enough.
  auto* opened = plat::Object::Create("authored")->AddComponentWith<DBManager>(
      [&](DBManager& c) { c._databaseFileName = path; });
  EXPECT_TRUE(opened->IsOpen());
}

TEST(DBManagerText, PlaceholdersAndDescription) {
  EXPECT_EQ(DBManager::Placeholders(0), "");
  EXPECT_EQ(DBManager::Placeholders(1), "?");
  EXPECT_EQ(DBManager::Placeholders(3), "?,?,?");
  // Values replace the marks from left to right: text is quoted, and an empty DBValue reads NULL.
  EXPECT_EQ(DBManager::Describe("a = ? AND b IN (?,?)", {int64_t{4}, std::string("x"), DBValue{}}),
            "a = 4 AND b IN ('x',NULL)");
}

}  // namespace
