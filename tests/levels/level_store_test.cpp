/*
 * Tests the mapping between SQL rows and records, then the level store built on it, against real
 * SQLite files in a temporary directory. The mapping tests open a database, create a table from a
 * record's column map, and check what Execute and Query return on success and failure. The store
 * tests hand an opened database, or nothing when opening failed, to the scene's DataLevelManager
 * through Init and then ask it for levels. Failures are expected as return values plus logged
 * errors, not as exceptions, so many tests count or search the captured log.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include "engine/core/Scene.h"
#include "engine/services/LogCapture.h"
#include "levels/DataLevelManager.h"
#include "levels/SqlMapping.h"
#include "tests/support/TempDir.h"

using namespace game;
using testsupport::TempDir;

namespace {

/// A record whose fields differ from the table's columns, to see columns matched by name.
struct Tally {
  // The initial values differ from what the tests insert, so a field that still holds one shows
  // that the query returned no column for it.
  int32_t id = -1;
  std::string label = "unset";
  int64_t big = 0;
  static const sql::TableMap<Tally>& Table() {
    // A function-local static: the map is built on the first call and shared by later ones, which
    // get a reference to it.
    static const sql::TableMap<Tally> table{
        "Tally", {sql::MapColumn("id", &Tally::id, true), sql::MapColumn("label", &Tally::label),
                  sql::MapColumn("big", &Tally::big)}};
    return table;
  }
};

// Keeps expected errors off stderr for the length of a scope. The destructor also runs when a
// failed ASSERT returns early, so the next test gets its output back; it turns output on whatever
// the state was before.
class QuietLog {
 public:
  QuietLog() { eng::Log::SetStderrEnabled(false); }
  ~QuietLog() { eng::Log::SetStderrEnabled(true); }
};

std::unique_ptr<sql::Database> OpenWritable(const std::filesystem::path& file) {
  return sql::Database::Open(file, sql::OpenMode::ReadWriteCreate);
}

TEST(SqlMappingTest, CreatesTheTableOnceAndCountsTheRowsEachStatementChanges) {
  TempDir dir;
  auto db = OpenWritable(dir / "t.db");
  ASSERT_TRUE(db);
  EXPECT_TRUE(db->CreateTable<Tally>());
  // 2^40 is 1099511627776, far past int32, so reading it back below proves that the value is bound
  // and read in 64 bits. The shift starts from an int64_t because shifting a 32-bit int by 40 is
  // undefined.
  EXPECT_EQ(db->Execute("INSERT INTO Tally (id, label, big) VALUES (?, ?, ?)", 1, std::string("one"), int64_t{1} << 40), 1);
  EXPECT_TRUE(db->CreateTable<Tally>());  // exists: kept with its row
  EXPECT_EQ(db->Execute("INSERT INTO Tally (id, label) VALUES (?, ?)", 2, std::string("two")), 1);
  // Ids 1 and 2 are both above 0, so the count returned is that of the rows changed, here 2.
  EXPECT_EQ(db->Execute("UPDATE Tally SET label = ? WHERE id > ?", std::string("many"), 0), 2);
  auto rows = db->Query<Tally>("SELECT * FROM Tally ORDER BY id");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].big, int64_t{1} << 40);
  EXPECT_EQ((*rows)[1].label, "many");
}

TEST(SqlMappingTest, ValuesAreBoundSoQuotesAndSqlInAValueStayText) {
  TempDir dir;
  auto db = OpenWritable(dir / "t.db");
  ASSERT_TRUE(db && db->CreateTable<Tally>());
  // Pasted into the statement, the quote would end the literal and the rest would drop the table.
  // Bound as a parameter it is plain text, both when stored and when compared in the WHERE clause.
  const std::string nasty = "x'); DROP TABLE Tally; --";
  EXPECT_EQ(db->Execute("INSERT INTO Tally (id, label) VALUES (?, ?)", 7, nasty), 1);
  auto rows = db->Query<Tally>("SELECT * FROM Tally WHERE label = ?", nasty);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0].id, 7);
}

TEST(SqlMappingTest, QueryMatchesColumnsByNameIgnoresOthersAndSkipsRowsThatDoNotFit) {
  QuietLog quiet;
  eng::LogCapture log;
  TempDir dir;
  auto db = OpenWritable(dir / "t.db");
  ASSERT_TRUE(db && db->CreateTable<Tally>());
  // One statement with two value groups reports both rows.
  ASSERT_EQ(db->Execute("INSERT INTO Tally (id, label, big) VALUES (?, ?, ?), (?, ?, ?)", 1, std::string("a"), 5, 2,
                        std::string("b"), 6),
            2);
  // The alias hides big under a name the map does not know, and label now comes before id.
  // Matching by position would put values in the wrong fields.
  auto reordered = db->Query<Tally>("SELECT big AS extra, label, id FROM Tally ORDER BY id DESC");
  ASSERT_TRUE(reordered);
  ASSERT_EQ(reordered->size(), 2u);
  EXPECT_EQ((*reordered)[0].id, 2);
  EXPECT_EQ((*reordered)[0].label, "b");
  EXPECT_EQ((*reordered)[0].big, 0);  // no column of that name
  auto onlyIds = db->Query<Tally>("SELECT id FROM Tally WHERE id = ?", 1);
  ASSERT_TRUE(onlyIds && onlyIds->size() == 1u);
  EXPECT_EQ((*onlyIds)[0].label, "unset");

  // 2^33 is 8589934592, which SQLite stores but an int32_t id cannot hold. The next insert puts
  // text in an integer column, which SQLite also accepts, so both misfits come to light only when
  // the rows are read.
  ASSERT_EQ(db->Execute("INSERT INTO Tally (id, label) VALUES (?, ?)", int64_t{1} << 33, std::string("huge")), 1);
  ASSERT_EQ(db->Execute("INSERT INTO Tally (id, label, big) VALUES (?, ?, ?)", 3, std::string("c"), std::string("z")), 1);
  auto rows = db->Query<Tally>("SELECT * FROM Tally ORDER BY id");
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 2u);  // the id beyond int32 and the text in an integer column are left out
  // One error for each row left out. The capture has run since the start, so this also shows that
  // the unknown column and the absent ones above were not logged as errors.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
}

TEST(SqlMappingTest, FailuresAreLoggedAndReportedNotThrown) {
  QuietLog quiet;
  eng::LogCapture log;
  TempDir dir;
  auto db = OpenWritable(dir / "t.db");
  ASSERT_TRUE(db);
  // Execute answers -1 for a failure, since 0 is a valid count of changed rows; Query answers with
  // an empty optional, which differs from an empty list of rows.
  EXPECT_EQ(db->Execute("INSERT INTO Missing VALUES (?)", 1), -1);
  EXPECT_FALSE(db->Query<Tally>("SELECT * FROM Missing"));
  EXPECT_EQ(db->Execute("SELECT ?", 1, 2), -1);  // more values than parameters
  db->Close();
  EXPECT_FALSE(db->IsOpen());
  // The statement itself is valid, so only the closed connection can make it fail.
  EXPECT_FALSE(db->Query<Tally>("SELECT 1"));
  // The four are the insert and the query on the missing table, the surplus value, and the query
  // after Close.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 4u);
}

TEST(SqlMappingTest, OpeningAMissingOrDamagedFileReadOnlyGivesNothing) {
  QuietLog quiet;
  eng::LogCapture log;
  TempDir dir;
  EXPECT_FALSE(sql::Database::Open(dir / "absent.db", sql::OpenMode::ReadOnly));
  // Read-only mode must not leave a new empty file behind, as the creating mode would.
  EXPECT_FALSE(std::filesystem::exists(dir / "absent.db"));
  // SQLite puts off reading a file until it is first needed, so Open has to touch the contents to
  // notice that these 4096 bytes are no database.
  testsupport::WriteFile(dir / "junk.db", std::string(4096, 'Q'));
  EXPECT_FALSE(sql::Database::Open(dir / "junk.db", sql::OpenMode::ReadOnly));
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
}

/// The level store on a real database file, reached through its scene singleton.
class LevelStoreTest : public testing::Test {
 protected:
  // Passes on whatever Open returned, null included, so a test picks the store's state by what it
  // leaves in the directory and by the mode. Any file the test needs must be written before this
  // call.
  DataLevelManager& Store(sql::OpenMode mode = sql::OpenMode::ReadWriteCreate) {
    DataLevelManager* store = DataLevelManager::Instance();
    store->Init(sql::Database::Open(dir_ / "levels.db", mode));
    return *store;
  }
  // Declared before the scene because members are destroyed in reverse: the scene and its store go
  // first, the directory holding the database file after them.
  TempDir dir_;
  eng::Scene scene_;
};

TEST_F(LevelStoreTest, InsertReplacesARepeatedIdAndListsAscendingWhateverTheOrder) {
  eng::LogCapture log;
  DataLevelManager& store = Store();
  EXPECT_TRUE(store.GetAllLevelData().empty());
  EXPECT_EQ(store.InsertLevelData(9, "1", "3"), 1);
  EXPECT_EQ(store.InsertLevelData(2, "1;1", "4;4"), 1);
  // Id 9 is written a second time: the row is replaced, the result is 1 again, and the list still
  // has two entries.
  EXPECT_EQ(store.InsertLevelData(9, "2", "0"), 1);
  EXPECT_TRUE(log.Contains("InsertLevelData LevelId: 9, code: 1"));
  EXPECT_EQ(store.GetAllLevelData(), (std::vector<DataLevel>{DataLevel(2, "1;1", "4;4"), DataLevel(9, "2", "0")}));
}

TEST_F(LevelStoreTest, AReadOnlyStoreServesItsLevelsByDailyIdAndSaysWhichCannotBePlayed) {
  {
    // This connection lives only in the inner block, so it is closed before the store opens the
    // same file read-only.
    auto writable = OpenWritable(dir_ / "levels.db");
    ASSERT_TRUE(writable && writable->CreateTable<DataLevel>());
    writable->Execute("INSERT INTO DataLevel VALUES (?, ?, ?)", 10, std::string("1;0"), std::string("5;0"));
    writable->Execute("INSERT INTO DataLevel VALUES (?, ?, ?)", 20, std::string("1;;0"), std::string("5;0"));
  }
  QuietLog quiet;
  eng::LogCapture log;
  DataLevelManager& store = Store(sql::OpenMode::ReadOnly);
  EXPECT_TRUE(store.IsAvailable());
  // A daily id is a place in the ascending list counted from 1, not a level_id: 1 finds level 10
  // and 2 finds level 20. With two rows, 3 and 0 both lie outside.
  ASSERT_TRUE(store.GetDailyLevel(1));
  EXPECT_EQ(store.GetDailyLevel(1)->level_id, 10);
  auto playable = store.FindPlayableLevel(1);
  ASSERT_TRUE(playable);
  EXPECT_EQ(playable->layout.brickValues, (LevelFloors{{5, 0}}));
  // Level 20 exists, but its type text "1;;0" has an empty cell. The logged line names the
  // level_id, 20, and not the daily id, 2.
  EXPECT_FALSE(store.FindPlayableLevel(2));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Level 20 cannot be played: its brick_type does not decode"));
  EXPECT_FALSE(store.GetDailyLevel(3));
  EXPECT_FALSE(store.GetDailyLevel(0));
  EXPECT_EQ(store.InsertLevelData(30, "1", "1"), -1);  // read-only
}

TEST_F(LevelStoreTest, WithoutADatabaseEveryLevelReadsAsMissingAndNothingThrows) {
  QuietLog quiet;
  eng::LogCapture log;
  DataLevelManager& store = Store(sql::OpenMode::ReadOnly);  // no file: nothing opens
  EXPECT_FALSE(store.IsAvailable());
  EXPECT_TRUE(store.GetAllLevelData().empty());
  EXPECT_FALSE(store.FindPlayableLevel(1));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "DataLevelManager: no level database; the daily challenge levels cannot be played"));
}

TEST_F(LevelStoreTest, AReadOnlyDatabaseWithoutTheTableIsLoggedAndUnavailable) {
  { ASSERT_TRUE(OpenWritable(dir_ / "levels.db")); }
  QuietLog quiet;
  eng::LogCapture log;
  // The file was created above without a table, so opening succeeds and the failure comes from
  // Init, which cannot create a table read-only. The message therefore differs from the one for a
  // missing database.
  DataLevelManager& store = Store(sql::OpenMode::ReadOnly);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "DataLevelManager: the level table is not there and cannot be made"));
  EXPECT_FALSE(store.IsAvailable());
  EXPECT_TRUE(store.GetAllLevelData().empty());
}

TEST_F(LevelStoreTest, DestroyingTheStoreClosesTheDatabase) {
  eng::LogCapture log;
  DataLevelManager& store = Store();
  scene_.Destroy(store.gameObject());
  // The frame is ended before the log is read; by then the store must be gone and its connection
  // closed.
  scene_.EndFrame();
  EXPECT_TRUE(log.Contains("<color=green>DataLevelManager Was Destroyed. Close Database.</color>"));
  // The file is free again: another connection can write it.
  auto again = OpenWritable(dir_ / "levels.db");
  ASSERT_TRUE(again);
  // No table was created in this test directly, so the insert also shows that Init made one when
  // the store was writable.
  EXPECT_EQ(again->Execute("INSERT INTO DataLevel VALUES (?, ?, ?)", 1, std::string("1"), std::string("1")), 1);
}

}  // namespace
