/*
 * Checks the level data that ships with the game, from the designer that produces it to the
 * database the app opens. The first tests read the installed database directly: they decode every
 * daily level and compare the stored text with the designer's output. Another works on designed
 * levels alone and asks for rising difficulty. The last two start the app, once with the installed
 * levels and once with an empty database, to see when the store opens and that a missing level
 * table does not stop the classic game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Scene.h"
#include "engine/services/LogCapture.h"
#include "levels/DataLevelManager.h"
#include "levels/LevelDatabaseFile.h"
#include "play/CellCodes.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TempDir.h"
#include "tools/level_designer/LevelDesigner.h"
#include "ui/UIGame.h"

using namespace game;

namespace {

// 12 x 31: every month takes 31 ids, the short ones too, so an id is day + 31 x (month - 1).
constexpr int kDailyLevelIds = 372;
constexpr std::size_t kFloorCells = 9;  // the challenge field's columns

// A code passes if it is empty or belongs to a known kind of piece.
bool IsChallengeCode(int32_t code) { return code == cell::kEmpty || cell::PieceOf(code) != cell::Piece::kNone; }

TEST(ShippedLevels, EveryDailyLevelDecodesPairsItsFloorsAndUsesOnlyChallengeCodes) {
  eng::Scene scene;
  DataLevelManager* store = DataLevelManager::Instance();
  store->Init(OpenInstalledLevelDatabase());
  ASSERT_TRUE(store->IsAvailable()) << "no level database beside the tests";
  ASSERT_GE(store->GetAllLevelData().size(), static_cast<std::size_t>(kDailyLevelIds));
  std::set<int32_t> piecesSeen;
  for (int id = 1; id <= kDailyLevelIds; ++id) {
    auto level = store->FindPlayableLevel(id);
    // Fatal, since the level is dereferenced right below.
    ASSERT_TRUE(level) << "daily level id " << id;
    int bricks = 0;
    for (std::size_t f = 0; f < level->layout.brickTypes.size(); ++f) {
      // Also fatal: the inner loop indexes all nine cells, and a shorter floor would be read past
      // its end.
      ASSERT_EQ(level->layout.brickTypes[f].size(), kFloorCells) << "level " << id << " floor " << f;
      for (std::size_t c = 0; c < kFloorCells; ++c) {
        const int32_t code = level->layout.brickTypes[f][c];
        EXPECT_TRUE(IsChallengeCode(code)) << "level " << id << " floor " << f << " cell " << c << ": " << code;
        // Empty cells go in as well, so whatever PieceOf gives for them counts towards the nine
        // kinds.
        piecesSeen.insert(static_cast<int32_t>(cell::PieceOf(code)));
        // A template of 0 or more marks a brick. It needs a value of at least 1, while other
        // pieces are not held to that.
        if (cell::BrickTemplateOf(code) >= 0) {
          ++bricks;
          EXPECT_GE(level->layout.brickValues[f][c], 1) << "level " << id << " floor " << f << " cell " << c;
        }
      }
    }
    EXPECT_GT(bricks, 0) << "level " << id << " has nothing to break";
  }
  // Every kind of piece appears somewhere in the year.
  EXPECT_EQ(piecesSeen.size(), 9u);
}

TEST(ShippedLevels, TheAssetsAreWhatTheDesignerWritesAndTheDatabaseHoldsThem) {
  // The CSV files must match the designer's text exactly, so a change to the designer or a file
  // needs the files and the database built again.
  const leveldesign::LevelCsv csv = leveldesign::WriteLevelCsv(leveldesign::DesignYear());
  const std::filesystem::path assets = BRICKVOLLEY_LEVEL_ASSETS;
  EXPECT_EQ(testsupport::ReadFile(assets / "QuillmoorLevelConfig.csv"), csv.config);
  EXPECT_EQ(testsupport::ReadFile(assets / "QuillmoorLevelType.csv"), csv.types);
  EXPECT_EQ(testsupport::ReadFile(assets / "QuillmoorLevelValue.csv"), csv.values);

  eng::Scene scene;
  DataLevelManager* store = DataLevelManager::Instance();
  store->Init(OpenInstalledLevelDatabase());
  const std::vector<DataLevel> levels = store->GetAllLevelData();
  ASSERT_EQ(levels.size(), static_cast<std::size_t>(kDailyLevelIds));
  // The arguments are month and day. Comparing the encoded text ties the stored row to the design
  // without decoding it.
  const leveldesign::DesignedLevel designed = leveldesign::DesignLevel(3, 3);
  EXPECT_EQ(levels[64].level_id, 65);  // 3 March: 3 + 31 x 2
  EXPECT_EQ(levels[64].brick_type, EncodeLevelGridText(designed.types));
  EXPECT_EQ(levels[64].brick_value, EncodeLevelGridText(designed.values));
}

TEST(ShippedLevels, TheDayGetsHarderThroughTheMonth) {
  // Adds up the values of the brick cells; other pieces do not count, whatever value they carry.
  auto weight = [](const leveldesign::DesignedLevel& level) {
    long total = 0;
    for (std::size_t f = 0; f < level.types.size(); ++f)
      for (std::size_t c = 0; c < level.types[f].size(); ++c)
        if (cell::BrickTemplateOf(level.types[f][c]) >= 0) total += level.values[f][c];
    return total;
  };
  for (int month = 1; month <= 12; ++month) {
    // Starts again every month, so the first day must weigh more than 0 but may be lighter than
    // the end of the month before.
    long previous = 0;
    // All 31 days are tried even in short months, because their ids exist in the store.
    for (int day = 1; day <= 31; ++day) {
      const long total = weight(leveldesign::DesignLevel(month, day));
      EXPECT_GT(total, previous) << "month " << month << " day " << day;
      previous = total;
    }
  }
}

TEST(LevelStoreAtStartUp, TheInstalledLevelsAreOpenOnceTheLoadingPassesTwenty) {
  testsupport::AppHarness app;
  ASSERT_TRUE(app.RunUntil([&] { return app.control().mLoadingProgress >= 20; }));
  DataLevelManager* store = DataLevelManager::Instance();
  ASSERT_TRUE(store->dbManager);
  EXPECT_EQ(store->GetAllLevelData().size(), static_cast<std::size_t>(kDailyLevelIds));
  EXPECT_EQ(store->InsertLevelData(1, "1", "1"), -1);  // opened read-only: the shipped levels stay as built
}

TEST(LevelStoreAtStartUp, ADatabaseWithoutLevelsIsLoggedAndTheClassicGameStillPlays) {
  // The inner braces close the database at once, leaving an empty file that can then be opened
  // read-only.
  testsupport::TempDir dir;
  { ASSERT_TRUE(sql::Database::Open(dir / "empty.db", sql::OpenMode::ReadWriteCreate)); }
  // The error below is expected, so it is kept off the console while the capture still receives
  // it.
  eng::Log::SetStderrEnabled(false);
  eng::LogCapture log;
  testsupport::AppHarness app;
  // Set before the app starts, so loading meets the empty database in place of the installed one.
  app.control().dbLevelManager = sql::Database::Open(dir / "empty.db", sql::OpenMode::ReadOnly);
  ASSERT_TRUE(app.StartToHome());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "DataLevelManager: the level table is not there and cannot be made"));
  // The store has to answer with nothing here, not fail, since the app goes on to the classic
  // game.
  EXPECT_FALSE(DataLevelManager::Instance()->FindPlayableLevel(1));
  ASSERT_TRUE(app.EnterClassicGame());
  EXPECT_TRUE(app.control().uiGame->IsShow());
  eng::Log::SetStderrEnabled(true);
}

}  // namespace
