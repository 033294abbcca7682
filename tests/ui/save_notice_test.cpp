// The player sees when the game cannot save: failed saves on a broken disk, a save file that could
// not be read. 158 saves once failed in silence while a player climbed to floor 189.
#include "ui/UISaveNotice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/LogCapture.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"

namespace {

namespace fs = std::filesystem;
using game::UISaveNotice;
using testsupport::AppHarness;

UISaveNotice& Notice(AppHarness& app) {
  auto found = app.scene().FindObjectsOfType<UISaveNotice>();
  EXPECT_EQ(found.size(), 1u);
  return *found.front();
}

std::string NoticeText(UISaveNotice& notice) { return notice.mText ? notice.mText->text : "<none>"; }

/// A folder in place of prefs.json: the new file cannot be moved over it, so every save fails. The
/// writes already handed to the writer thread land first, or one could put the file back in between.
void BreakDisk(testsupport::SaveSandbox& save) {
  save.store().FinishBackgroundSaves();
  fs::remove(save.folder() / "prefs.json");
  fs::create_directories(save.folder() / "prefs.json" / "in-the-way");
}
void MendDisk(testsupport::SaveSandbox& save) {
  save.store().FinishBackgroundSaves();
  fs::remove_all(save.folder() / "prefs.json");
}

/// The save at the end of a frame, its write landed on the writer thread, then the frame that tells.
void SaveAndTell(AppHarness& app) {
  app.Frame();
  game::GameSaveData::Store().FinishBackgroundSaves();
  app.Frame();
}

TEST(SaveNotice, AFailedSaveIsShownOnceUntilASaveWorksAgainAndTheGameKeepsTrying) {
  AppHarness app;
  ASSERT_TRUE(app.StartToHome());
  UISaveNotice& notice = Notice(app);
  EXPECT_FALSE(notice.IsShowing());
  eng::LogCapture log;

  BreakDisk(app.save());
  game::DataUser::Instance()->AddCoin();
  SaveAndTell(app);
  EXPECT_TRUE(notice.IsShowing());
  EXPECT_EQ(NoticeText(notice), UISaveNotice::kWriteFailedText);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Prefs: cannot replace " + (app.save().folder() / "prefs.json").string() +
                                                     ": Is a directory"));
  app.Frames(static_cast<int>(UISaveNotice::kShowSeconds * 60) + 2);
  EXPECT_FALSE(notice.IsShowing());

  // More failed saves: the player has been told.
  game::DataUser::Instance()->AddCoin();
  SaveAndTell(app);
  EXPECT_FALSE(notice.IsShowing());

  // The disk works again: the next save goes through, with every coin.
  MendDisk(app.save());
  game::DataUser::Instance()->AddCoin();
  SaveAndTell(app);
  EXPECT_FALSE(notice.IsShowing());
  EXPECT_EQ(app.save().OnDisk("DataUserSave").find(R"("coins":8)"), 1u);

  // And a new failure is told again.
  BreakDisk(app.save());
  game::DataUser::Instance()->AddCoin();
  SaveAndTell(app);
  EXPECT_TRUE(notice.IsShowing());
}

TEST(SaveNotice, AFileThatCouldNotBeReadIsToldAtStartAndNeverWrittenOver) {
  AppHarness app({1080, 1920}, [](testsupport::SaveSandbox& save) {
    fs::create_directories(save.folder() / "prefs.json" / "kept");
    save.Reopen();
  });
  ASSERT_TRUE(app.StartToHome());
  UISaveNotice& notice = Notice(app);
  EXPECT_TRUE(game::GameSaveData::WriteFailing());
  EXPECT_EQ(NoticeText(notice), UISaveNotice::kUnreadableText);
  ASSERT_TRUE(app.EnterClassicGame());
  EXPECT_TRUE(fs::is_directory(app.save().folder() / "prefs.json" / "kept"));
  for (const auto& entry : fs::directory_iterator(app.save().folder()))
    EXPECT_EQ(entry.path().filename(), "prefs.json") << "a save was written beside the unread file";
}

}  // namespace
