/*
 * Tests a PrefsStore through its whole life on a temporary folder: opening, setting, saving at
 * once or in the background, and reading back through a second store. Two kinds of bad start are
 * told apart. A file that was read but is damaged leaves a numbered backup and the store can save
 * again; one that could not be read is left in place and saving is refused for the rest of that
 * store's use. Background saves need FinishBackgroundSaves, a plain Save or the store's end before
 * the file is looked at.
 */
#include "engine/services/PrefsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/services/Backups.h"
#include "engine/services/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::LogLevel;
using eng::PrefsStore;
using testsupport::ReadFile;
using testsupport::WriteFile;

class PrefsStoreTest : public ::testing::Test {
protected:
  fs::path File() const { return dir / "prefs.json"; }
  /// The backups kept of the file, oldest first.
  std::vector<fs::path> Backups() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      const std::string name = entry.path().filename().string();
      // Matches on both ends of the name, since the part between them differs from one backup to
      // the next. Folders and links with such a name are listed too.
      if (name.starts_with("prefs.json.") && name.ends_with(".corrupt")) found.push_back(entry.path());
    }
    // The folder is listed in no fixed order. Sorting by name gives the order of age, because a
    // later backup gets a name that sorts later.
    std::sort(found.begin(), found.end());
    return found;
  }
  /// The one backup kept, or an empty path when there is not exactly one.
  fs::path Aside() const {
    const std::vector<fs::path> found = Backups();
    // The empty path makes a test fail in its comparison, rather than pick one of several backups
    // by chance.
    return found.size() == 1 ? found.front() : fs::path();
  }
  // Opens a new store on the folder, so that what a test compares was read from disk. Background
  // saves must be finished first, or it may see an older file.
  PrefsStore Reopened() {
    PrefsStore store;
    store.Open(dir.Path());
    return store;
  }

  testsupport::TempDir dir;
  // Shared by the stores of a test and kept until its end; a test that checks several cases has to
  // clear it between them.
  eng::LogCapture log;
};

TEST_F(PrefsStoreTest, SavedValuesReadBackExactly) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  store.SetString("DataUserSave", R"({"coins":120,"balls":[1,2]})");
  store.SetString("quotes", "say \"hi\"\nback\\slash\ttab");
  store.SetString("unicode", "Niveau \xC3\xA9t\xC3\xA9 \xE2\x98\x85");
  store.SetString("empty", "");
  store.SetString("", "empty key");
  store.SetString("empty", "overwritten");
  ASSERT_TRUE(store.Save());

  PrefsStore loaded = Reopened();
  // The order is by bytes, whatever the order of the calls: the empty key first, and
  // "DataUserSave" ahead of the others because capitals come before small letters.
  EXPECT_EQ(loaded.Keys(), (std::vector<std::string>{"", "DataUserSave", "empty", "quotes", "unicode"}));
  for (const std::string& key : store.Keys()) {
    EXPECT_EQ(loaded.GetString(key), store.GetString(key)) << key;
  }
  EXPECT_EQ(log.CountAt(LogLevel::Error), 0u);
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(PrefsStoreTest, DeletionsReachTheDiskOnSave) {
  PrefsStore store;
  store.Open(dir.Path());
  store.SetString("a", "1");
  store.SetString("b", "2");
  store.Save();

  store.DeleteKey("a");
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("a"));
  // Once deleted, a key behaves like one that was not set, so the caller's fallback is returned.
  EXPECT_EQ(store.GetString("a", "fallback"), "fallback");
  store.Save();
  EXPECT_EQ(Reopened().Keys(), std::vector<std::string>{"b"});

  store.DeleteAll();
  store.Save();
  EXPECT_TRUE(Reopened().Keys().empty());
}

TEST_F(PrefsStoreTest, MissingFileIsAnEmptyStoreWithoutErrors) {
  PrefsStore store;
  EXPECT_TRUE(store.Open(dir.Path()));
  EXPECT_TRUE(store.Keys().empty());
  // A first start is normal, so not even an information line is expected.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsStoreTest, OpenDropsWhatWasHeldBefore) {
  PrefsStore store;
  store.SetString("stale", "x");
  store.Open(dir.Path());
  EXPECT_FALSE(store.HasKey("stale"));
}

TEST_F(PrefsStoreTest, FailedSaveLeavesThePreviousFileWhole) {
  // The data folder is reached through a link that is turned, for one save, to a file.
  fs::create_directory(dir / "real");
  fs::create_directory_symlink(dir / "real", dir / "data");
  // The store is given the path of the link, not of the real folder. Turning the link later
  // changes where its saves go without the store knowing.
  PrefsStore store;
  store.Open(dir / "data");
  store.SetString("coins", "10");
  ASSERT_TRUE(store.Save());
  const std::string before = ReadFile(dir / "real" / "prefs.json");

  WriteFile(dir / "not-a-folder", "x");
  // Removes the link only; the real folder and its prefs.json stay. The link then points to a
  // plain file, so anything below it fails with ENOTDIR.
  fs::remove(dir / "data");
  fs::create_symlink(dir / "not-a-folder", dir / "data");
  store.SetString("coins", "99");
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: cannot write a temporary file beside " +
                                                (dir / "data" / "prefs.json").string() + ": " + std::strerror(ENOTDIR)));

  // The link is turned back so that a new store can be opened by the same path and read what the
  // failed save left.
  fs::remove(dir / "data");
  fs::create_directory_symlink(dir / "real", dir / "data");
  EXPECT_EQ(ReadFile(dir / "real" / "prefs.json"), before);
  PrefsStore reopened;
  reopened.Open(dir / "data");
  EXPECT_EQ(reopened.GetString("coins"), "10");
}

// Two writers on one folder once shared "prefs.json.tmp": each save now writes a file of its own.
TEST_F(PrefsStoreTest, TemporaryFilesOfOtherWritersAreLeftAlone) {
  PrefsStore store;
  store.Open(dir.Path());
  fs::create_directory(dir / "prefs.json.tmp");  // the name every writer used to share, held by another
  // Something inside the folder shows that the save neither emptied nor replaced it.
  WriteFile(dir / "prefs.json.tmp" / "inside", "theirs");
  store.SetString("coins", "10");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(dir / "prefs.json.tmp" / "inside"), "theirs");
  EXPECT_EQ(Reopened().GetString("coins"), "10");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // The exact list also shows that the save's own temporary file is gone once it has succeeded.
  EXPECT_EQ(names, (std::vector<std::string>{"prefs.json", "prefs.json.tmp"}));
}

TEST_F(PrefsStoreTest, TemporaryFilesLeftByAKilledSaveAreRemovedOnOpen) {
  // Half a JSON text under a temporary name, as a save cut short would leave it. Open must take
  // its values from prefs.json and not from this.
  WriteFile(dir / "prefs.json.tmp-a1b2c3", "{\"half");
  WriteFile(File(), R"({"coins": "4"})");
  PrefsStore store;
  EXPECT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.GetString("coins"), "4");
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp-a1b2c3"));
}

TEST_F(PrefsStoreTest, SaveBeforeOpenFailsWithAnError) {
  PrefsStore store;
  store.SetString("a", "1");
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: Save before Open; nothing written"));
}

TEST_F(PrefsStoreTest, SaveCreatesAMissingDataFolder) {
  PrefsStore store;
  // Open finds neither folder nor file here; the folders are needed only by the save, which makes
  // both levels.
  store.Open(dir / "new" / "folder");
  store.SetString("a", "1");
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(fs::is_regular_file(dir / "new" / "folder" / "prefs.json"));
}

TEST_F(PrefsStoreTest, InvalidUtf8IsSavedReplacedRatherThanLost) {
  PrefsStore store;
  store.Open(dir.Path());
  store.SetString("ok", "fine");
  // 0xFF is not valid anywhere in UTF-8. The value goes out with U+FFFD in its place, so 61 FF 7A
  // comes back as 61 EF BF BD 7A.
  store.SetString("bad", "a\xFFz");
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: a stored value is not valid UTF-8; its bad bytes are saved as U+FFFD"));
  // The bad value must not cost the good one: both keys are read back.
  PrefsStore loaded = Reopened();
  EXPECT_EQ(loaded.GetString("ok"), "fine");
  EXPECT_EQ(loaded.GetString("bad"), "a\xEF\xBF\xBDz");
}

// One damaged file for the parameterised test. The name ends the test's name and so has to be
// unique and made of letters, digits or underscores; the bytes stop at the first NUL.
struct DamagedFile {
  const char* name;
  const char* bytes;
};
// GoogleTest finds this by argument-dependent lookup and prints the name. Without it a failure
// would show the struct's raw bytes, which are two pointers.
void PrintTo(const DamagedFile& c, std::ostream* out) { *out << c.name; }

// Joins the fixture to a parameter. The interface class is used since PrefsStoreTest already
// derives from ::testing::Test, and a second such base would be ambiguous.
class PrefsDamagedFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(PrefsDamagedFileTest, IsKeptAsideAndReplacedByAnEmptyStore) {
  const std::string bytes = GetParam().bytes;
  WriteFile(File(), bytes);

  PrefsStore store;
  EXPECT_FALSE(store.Open(dir.Path()));

  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: " + File().string() +
                                                " is not a JSON object; starting with empty preferences"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: damaged file kept as " + Aside().string()));
  // Aside is empty unless exactly one backup exists, so this checks their number as well as the
  // bytes.
  EXPECT_EQ(ReadFile(Aside()), bytes);
  // Nothing is left under the normal name until the next save writes a new file there.
  EXPECT_FALSE(fs::exists(File()));

  store.SetString("fresh", "start");
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(Reopened().GetString("fresh"), "start");
}

// "Empty", "Garbage" and "Truncated" do not parse; "Array", "String" and "Null" do, but are not
// objects. Both groups have to end the same way.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsDamagedFileTest,
                         ::testing::Values(DamagedFile{"Empty", ""}, DamagedFile{"Garbage", "\x01\x02not json"},
                                           DamagedFile{"Truncated", "{\"coins\": \"1"},
                                           DamagedFile{"Array", "[\"a\", \"b\"]"},
                                           DamagedFile{"String", "\"just text\""}, DamagedFile{"Null", "null"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that could not be read may be whole: it stays where it is, and no save of this run writes over it.
TEST_F(PrefsStoreTest, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
  // One way to make a file unreadable: make sets it up at the given path, and why is the reason
  // the log must name in brackets.
  struct Unreadable {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string why;
  };
  // The link holds its own bare file name, which resolves in its own folder and so leads back to
  // itself: following it ends in ELOOP.
  const std::vector<Unreadable> cases{
      {"a folder in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); },
       "not a regular file"},
      {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
       std::strerror(ELOOP)},
  };
  for (const Unreadable& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new folder, so the listing at the end shows only what this case left.
    testsupport::TempDir folder;
    const fs::path file = folder / "prefs.json";
    c.make(file);
    // The capture belongs to the fixture and would otherwise still hold the lines of the case
    // before.
    log.Clear();

    PrefsStore store;
    EXPECT_FALSE(store.Open(folder.Path()));
    // The block is what tells this from a damaged file, after which saving works.
    EXPECT_TRUE(store.SavingBlocked());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: cannot read " + file.string() + " (" + c.why +
                                                  "); it is left as it is and nothing is saved this run"));
    store.SetString("a", "1");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Prefs: not saving: " + file.string() + " could not be read and is left as it is"));
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder.Path())) left.push_back(entry.path());
    EXPECT_EQ(left, std::vector<fs::path>{file});  // no backup, no temporary file, nothing renamed
    // Asks about the link itself: following one that leads to itself would fail.
    EXPECT_TRUE(fs::is_symlink(file) || fs::is_directory(file));
  }
}

TEST_F(PrefsStoreTest, EveryDamagedStartKeepsABackupOfItsOwnAndTheNewestTenStay) {
  // Two starts more than are kept. Each writes a new damaged file and Open moves it away, so the
  // starts may follow quickly and their backups still need different names.
  for (int start = 0; start < eng::kBackupsKept + 2; ++start) {
    WriteFile(File(), "damaged " + std::to_string(start));
    PrefsStore store;
    EXPECT_FALSE(store.Open(dir.Path()));
  }
  const std::vector<fs::path> kept = Backups();
  ASSERT_EQ(kept.size(), static_cast<size_t>(eng::kBackupsKept));
  // The oldest two, "damaged 0" and "damaged 1", are gone, so the oldest one left is number 2.
  for (int i = 0; i < eng::kBackupsKept; ++i) EXPECT_EQ(ReadFile(kept[i]), "damaged " + std::to_string(i + 2));
}

// Only backup files are ever cleaned up: a folder (or a link) that happens to carry a backup's name is the
// player's, and stays with everything in it.
TEST_F(PrefsStoreTest, TheBackupCleanUpRemovesFilesOnly) {
  // The zeros put this name ahead of later ones, so a clean-up that starts with the oldest would
  // come to it first.
  const fs::path folder = dir / "prefs.json.00000000-000000-000000.corrupt";
  fs::create_directories(folder / "inside");
  WriteFile(folder / "inside" / "keep.txt", "mine");
  const fs::path target = dir / "elsewhere.txt";
  WriteFile(target, "also mine");
  const fs::path link = dir / "prefs.json.00000000-000000-000001.corrupt";
  // The target is relative and resolves beside the link. It is a real file, so a check that
  // follows links would take the link for a backup file.
  fs::create_symlink(target.filename(), link);
  for (int start = 0; start < eng::kBackupsKept + 2; ++start) {
    WriteFile(File(), "damaged " + std::to_string(start));
    PrefsStore store;
    EXPECT_FALSE(store.Open(dir.Path()));
  }
  EXPECT_EQ(ReadFile(folder / "inside" / "keep.txt"), "mine");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(target), "also mine");
  std::vector<fs::path> files;
  // symlink_status does not follow links, so the folder and the link planted above both drop out
  // and only real backup files are counted.
  for (const fs::path& kept : Backups())
    if (fs::is_regular_file(fs::symlink_status(kept))) files.push_back(kept);
  // The full number of files is kept: the folder and the link do not use up places.
  ASSERT_EQ(files.size(), static_cast<size_t>(eng::kBackupsKept));
  EXPECT_EQ(ReadFile(files.front()), "damaged 2");
}

TEST_F(PrefsStoreTest, NonStringMembersAreDroppedAndTheRestKept) {
  const std::string bytes = R"({"good": "1", "count": 5, "nested": {"x": "y"}, "also": "ok"})";
  WriteFile(File(), bytes);

  PrefsStore store;
  // Open reports false for a partial loss too, though the store holds the members it could read.
  EXPECT_FALSE(store.Open(dir.Path()));

  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"also", "good"}));
  EXPECT_EQ(store.GetString("good"), "1");
  const std::string tail = " in " + File().string() + ": its value is not a string";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: dropped key \"count\"" + tail));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: dropped key \"nested\"" + tail));
  // The backup is a copy here. The original stays in place, unlike a file that is damaged as a
  // whole, which is moved.
  EXPECT_EQ(ReadFile(Aside()), bytes);
  EXPECT_EQ(ReadFile(File()), bytes);  // untouched until the next save
}

TEST_F(PrefsStoreTest, NumbersAreStoredAsDecimalText) {
  PrefsStore store;
  store.SetInt("coins", -42);
  // Stored in its shortest form that reads back the same: "0.1", with no trail of digits from the
  // binary value.
  store.SetFloat("volume", 0.1);
  EXPECT_EQ(store.GetString("coins"), "-42");
  EXPECT_EQ(store.GetString("volume"), "0.1");
  EXPECT_EQ(store.GetInt("coins"), -42);
  EXPECT_EQ(store.GetFloat("volume"), 0.1);
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  // Neither the conversions nor the fallback for a missing key may log anything; only text that
  // does not parse is worth a warning.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsStoreTest, TextThatIsNotANumberGivesTheFallbackAndAWarning) {
  PrefsStore store;
  // Each of these must be refused whole. Taking the leading digits would give 12 for "12abc" and 1
  // for "1.5", and nothing may be trimmed from " 12".
  for (const char* text : {"", "12abc", " 12", "1.5", "lots"}) {
    store.SetString("coins", text);
    EXPECT_EQ(store.GetInt("coins", 3), 3) << '"' << text << '"';
  }
  store.SetString("volume", "loud");
  // A number with a fraction has a rule and a message of its own: "not a number", where the
  // integer case says "not an integer".
  EXPECT_EQ(store.GetFloat("volume", 0.5), 0.5);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Prefs: key \"coins\" holds \"12abc\", not an integer"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Prefs: key \"volume\" holds \"loud\", not a number"));
}

// The end of a frame hands the store to the writer thread; the frame goes on without the disk.
TEST_F(PrefsStoreTest, BackgroundSavesLandInOrderAndTheNewestIsWhatStays) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  for (int turn = 1; turn <= 200; ++turn) {
    store.SetInt("CheckPoint", turn);
    // True means only that the save was accepted. Many may still be waiting, and the result is
    // known after FinishBackgroundSaves.
    ASSERT_TRUE(store.SaveInBackground());
  }
  store.FinishBackgroundSaves();
  // Only the last value is checked, since steps in between may or may not have reached the disk.
  EXPECT_EQ(Reopened().GetInt("CheckPoint"), 200);

  // A save made now comes after every background one still under way: none lands over it.
  store.SetInt("CheckPoint", 201);
  ASSERT_TRUE(store.SaveInBackground());
  store.SetInt("CheckPoint", 202);
  // Save has to wait for the background write of 201 or overtake it for good. If that write landed
  // afterwards, the file would go back from 202 to 201.
  ASSERT_TRUE(store.Save());
  store.FinishBackgroundSaves();
  EXPECT_EQ(Reopened().GetInt("CheckPoint"), 202);
  EXPECT_EQ(log.CountAt(LogLevel::Error), 0u);
}

TEST_F(PrefsStoreTest, ABackgroundSaveThatFailsIsToldOnceItHasFinishedAndClearedByOneThatWorks) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  // Made after Open, which would otherwise block the store. The temporary file can still be
  // written beside it, so the failure comes at the last step, the rename.
  fs::create_directories(File() / "in-the-way");  // the new file cannot be moved over a folder
  store.SetInt("coins", 5);
  // Accepted all the same: the failure happens later, which is why LastSaveFailed is asked only
  // after the finish.
  ASSERT_TRUE(store.SaveInBackground());
  store.FinishBackgroundSaves();
  EXPECT_TRUE(store.LastSaveFailed());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: cannot replace " + File().string() + ": Is a directory"));

  fs::remove_all(File());
  store.SetInt("coins", 6);
  ASSERT_TRUE(store.SaveInBackground());
  store.FinishBackgroundSaves();
  // The flag tells of the latest save only, so one that works clears it.
  EXPECT_FALSE(store.LastSaveFailed());
  EXPECT_EQ(Reopened().GetInt("coins"), 6);
}

TEST_F(PrefsStoreTest, AStoreClosedWithBackgroundSavesUnderWayLandsThemFirst) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    // A size large enough for the write to be likely still running when the block ends. The test
    // holds either way, as the destructor has to wait if it is.
    store.SetString("DataUserSave", std::string(200000, 'x'));  // a long write, still going at the close
    ASSERT_TRUE(store.SaveInBackground());
  }
  EXPECT_EQ(Reopened().GetString("DataUserSave").size(), 200000u);
  // After the close prefs.json must be alone in the folder, so the temporary file has been renamed
  // and not just written.
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename(), "prefs.json") << "a temporary file was left behind";
}

TEST_F(PrefsStoreTest, ABlockedStoreRefusesBackgroundSavesToo) {
  // A folder in the file's place, not empty, makes Open fail as unreadable and block the store.
  fs::create_directories(File() / "kept");
  PrefsStore store;
  EXPECT_FALSE(store.Open(dir.Path()));
  EXPECT_FALSE(store.SaveInBackground());
  // A refused save counts as a failed one, though no write was started.
  EXPECT_TRUE(store.LastSaveFailed());
  EXPECT_TRUE(fs::is_directory(File() / "kept"));
}

// Compares addresses, not contents: two calls must give the same object, or settings made through
// one would be missing from the other.
TEST(PrefsDefault, IsOneInstanceForTheProcess) { EXPECT_EQ(&eng::Prefs(), &eng::Prefs()); }

}  // namespace
