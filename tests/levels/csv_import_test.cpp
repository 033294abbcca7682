/*
 * Imports levels from three text assets, which give the ids, the brick types and the brick values,
 * and checks what reaches the level store. Entries at the same place in the three assets make one
 * level, and the names of assets already read are kept in the save so that a later call skips the
 * set. The fixture gives each test its own asset folder, database and save, and the tests write
 * the assets, call the reader and look at the stored levels, the saved names and the log.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/services/LogCapture.h"
#include "engine/services/TextAssets.h"
#include "levels/DataCsvReader.h"
#include "levels/DataLevelManager.h"
#include "tests/support/SaveSandbox.h"
#include "tests/support/TempDir.h"

using namespace game;
using testsupport::TempDir;

namespace {

/// Level assets in a temp asset folder, a private save store and a level store on a temp file.
class CsvImport : public testing::Test {
 protected:
  // The members are already built when this body runs, so both folders and the save exist. The
  // Level folder must be made before a test writes an asset into it.
  CsvImport() {
    std::filesystem::create_directories(assets_ / "Level");
    eng::TextAssets::SetRoot(assets_.Path());
    DataLevelManager::Instance()->Init(sql::Database::Open(db_ / "levels.db", sql::OpenMode::ReadWriteCreate));
  }
  // The asset root and the stderr switch are global, and tests turn stderr off without turning it
  // back on. Both are reset here so that the next test starts from the defaults.
  ~CsvImport() override {
    eng::TextAssets::SetRoot({});
    eng::Log::SetStderrEnabled(true);
  }
  void Write(const std::string& name, const std::string& text) {
    testsupport::WriteFile(assets_ / ("Level/" + name + ".csv"), text);
  }
  void WriteSet(const std::string& config, const std::string& types, const std::string& values) {
    Write(DataCsvReader::kLevelConfigName, config);
    Write(DataCsvReader::kLevelTypeName, types);
    Write(DataCsvReader::kLevelValueName, values);
  }
  [[nodiscard]] std::vector<DataLevel> Levels() { return DataLevelManager::Instance()->GetAllLevelData(); }
  [[nodiscard]] DataCsvReader& Reader() { return *DataCsvReader::Instance(); }

  TempDir assets_, db_;
  testsupport::SaveSandbox save_;
  eng::Scene scene_;
};

TEST_F(CsvImport, FillsTheStoreOnceThenSkipsTheSetItHasRead) {
  WriteSet("1,0\n2,0\n", "1;0;-1\n3;1\n", "5;0;7\n0;9\n");
  EXPECT_TRUE(Reader().CheckInsertTable());
  EXPECT_EQ(Levels(), (std::vector<DataLevel>{DataLevel(1, "1;0;-1", "5;0;7"), DataLevel(2, "3;1", "0;9")}));
  EXPECT_EQ(save_.OnDisk("InsertedCsvName"), R"(["QuillmoorLevelConfig","QuillmoorLevelType","QuillmoorLevelValue"])");

  // The longer set would add a level 3 if it were read. The count staying at 2 and the empty log
  // show that skipping is a quiet success.
  WriteSet("1,0\n2,0\n3,0\n", "1\n1\n1\n", "1\n1\n1\n");
  eng::LogCapture log;
  EXPECT_TRUE(Reader().CheckInsertTable());
  EXPECT_EQ(Levels().size(), 2u);
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(CsvImport, ASetIsSkippedWhenAnyOneOfItsNamesWasRead) {
  // One recorded name out of three is enough to skip the set, and the skip does not add the other
  // two names.
  save_.Put("InsertedCsvName", R"(["QuillmoorLevelValue"])");
  WriteSet("1\n", "1\n", "1\n");
  EXPECT_TRUE(Reader().CheckInsertTable());
  EXPECT_TRUE(Levels().empty());
  EXPECT_EQ(save_.Get("InsertedCsvName"), R"(["QuillmoorLevelValue"])");
}

TEST_F(CsvImport, WindowsAndUnixLineEndingsAndBlankLinesGiveTheSameLevels) {
  // Blank lines are dropped before the assets are paired, so 7 still meets 1;1 and 4;4 despite
  // different gaps in each. The last value line also counts without a line ending.
  WriteSet("\r\n7,3,5\r\n\r\n8,1\r\n", "\n1;1\n\n\n2;1\n", "4;4\r\n\r\n\n6;0");
  EXPECT_TRUE(Reader().CheckInsertTable());
  EXPECT_EQ(Levels(), (std::vector<DataLevel>{DataLevel(7, "1;1", "4;4"), DataLevel(8, "2;1", "6;0")}));
}

TEST_F(CsvImport, ARepeatedIdKeepsOneRowWithTheLaterLine) {
  // The second line replaces both the types and the values of level 4; nothing of the first line
  // is left.
  WriteSet("4\n4\n", "1\n1;1\n", "3\n8;9\n");
  EXPECT_TRUE(Reader().CheckInsertTable());
  EXPECT_EQ(Levels(), (std::vector<DataLevel>{DataLevel(4, "1;1", "8;9")}));
}

struct FaultCase {
  const char* what;
  std::string config, types, values;
  std::vector<int32_t> idsKept;  // inserted before the fault
};
// Readable names in the test list: what the case is, not its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.what; }

class CsvImportFault : public CsvImport, public testing::WithParamInterface<FaultCase> {};

TEST_P(CsvImportFault, StopsAtTheFaultKeepsWhatWasInsertedAndRemembersTheSet) {
  // The errors are expected, so they are kept off the test output. The capture still receives
  // them.
  eng::Log::SetStderrEnabled(false);
  eng::LogCapture log;
  const FaultCase& c = GetParam();
  WriteSet(c.config, c.types, c.values);
  EXPECT_FALSE(Reader().CheckInsertTable()) << c.what;
  std::vector<int32_t> ids;
  for (const DataLevel& level : Levels()) ids.push_back(level.level_id);
  EXPECT_EQ(ids, c.idsKept) << c.what;
  // Calling back() on an empty list is undefined, so an empty log must end the test here.
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().text.rfind("CheckInsertTable stopped: ", 0), 0u) << log.Lines().back().text;
  // The assets were read, so a later run leaves the set alone.
  WriteSet("9\n", "1\n", "1\n");
  // The new set is valid, yet level 9 does not appear: the call succeeds because the failed run
  // had already recorded the names.
  EXPECT_TRUE(Reader().CheckInsertTable());
  EXPECT_EQ(Levels().size(), c.idsKept.size()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CsvImportFault,
    testing::Values(FaultCase{"trailing comma in a config line", "1\n7,\n", "1\n1\n", "1\n1\n", {1}},
                    FaultCase{"config id not an integer", "x,1\n", "1\n", "1\n", {}},
                    FaultCase{"bad cell in a type line", "1\n2\n3\n", "1\n1;;1\n1\n", "1\n1;1;1\n1\n", {1}},
                    FaultCase{"bad cell in a value line", "1\n2\n", "1\n1\n", "1\n1a\n", {1}},
                    FaultCase{"floors that do not pair", "1\n2\n", "1\n1;1\n", "1\n1\n", {1}},
                    FaultCase{"fewer type lines", "1\n2\n3\n", "1\n1\n", "1\n1\n1\n", {1, 2}},
                    FaultCase{"fewer value lines", "1\n2\n", "1\n1\n", "1\n", {1}}));

TEST_F(CsvImport, AnAssetThatCannotBeLoadedStopsTheImportBeforeAnyLevel) {
  eng::Log::SetStderrEnabled(false);
  eng::LogCapture log;
  // The value asset is left out on purpose.
  Write(DataCsvReader::kLevelConfigName, "1\n");
  Write(DataCsvReader::kLevelTypeName, "1\n");
  EXPECT_FALSE(Reader().CheckInsertTable());
  EXPECT_TRUE(Levels().empty());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "CheckInsertTable stopped: QuillmoorLevelValue cannot be loaded"));
  // A name is recorded when its asset is read, not when levels go in. These two are therefore kept
  // although the store is empty.
  EXPECT_EQ(save_.Get("InsertedCsvName"), R"(["QuillmoorLevelConfig","QuillmoorLevelType"])");
}

TEST_F(CsvImport, TheReadNamesAreKeptOnceInFirstReadOrderAndADamagedRecordReadsAsEmpty) {
  Reader().AddInsertedCsvName("b");
  Reader().AddInsertedCsvName("a");
  // Adding b again neither repeats it nor moves it behind a.
  Reader().AddInsertedCsvName("b");
  EXPECT_EQ(Reader().LoadInsertedCsvName(), (std::vector<std::string>{"b", "a"}));
  eng::Log::SetStderrEnabled(false);
  eng::LogCapture log;
  save_.Put("InsertedCsvName", "{not json");
  EXPECT_TRUE(Reader().LoadInsertedCsvName().empty());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
}

TEST_F(CsvImport, ConfigLinesKeepEveryPieceAndColumnsParseAsIntegers) {
  // The blank line is dropped, but the empty piece between two commas is kept as an empty string,
  // so columns do not shift.
  Write("Cfg", "7,3,5\n\n1,,2\n");
  auto lines = Reader().ReadResourceLevelConfigCsv("Cfg");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::vector<std::string>>{{"7", "3", "5"}, {"1", "", "2"}}));
  EXPECT_EQ(Reader().ListStrChangeToInt((*lines)[0]), (std::vector<int32_t>{7, 3, 5}));
  eng::Log::SetStderrEnabled(false);
  // An empty piece is not an integer, and one bad piece fails the whole line instead of giving a
  // shorter list.
  EXPECT_FALSE(Reader().ListStrChangeToInt((*lines)[1]));
}

}  // namespace
