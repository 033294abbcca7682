/*
 * Drives a PrefsStore against a temporary folder and checks what the store returns, what is left
 * on disk and which log lines appear. Values set in memory count as saved only once Save has run
 * and a second store, opened on the same folder, reads them back. Damage is set up by putting
 * something unusable at prefs.json before Open, which then returns false, logs the reason and
 * leaves what it found under the .corrupt name, while the store itself stays usable.
 */
#include "engine/services/PrefsStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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
  fs::path Aside() const { return dir / "prefs.json.corrupt"; }
  // Reads the folder through a second store, so the values it gives come from the disk and not
  // from the memory of the store under test. Open's result is dropped here; tests that care about
  // it call Open themselves.
  PrefsStore Reopened() {
    PrefsStore store;
    store.Open(dir.Path());
    return store;
  }

  testsupport::TempDir dir;
  // Lives as long as the fixture, so it hears the lines of each store a test makes, those from
  // Reopened included.
  eng::LogCapture log;
};

TEST_F(PrefsStoreTest, SavedValuesReadBackExactly) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  store.SetString("DataUserSave", R"({"coins":120,"balls":[1,2]})");
  store.SetString("quotes", "say \"hi\"\nback\\slash\ttab");
  store.SetString("unicode", "Niveau \xC3\xA9t\xC3\xA9 \xE2\x98\x85");
  store.SetString("empty", "");
  // An empty key is a key like any other: it has to survive the round trip and sorts first in
  // Keys.
  store.SetString("", "empty key");
  store.SetString("empty", "overwritten");
  ASSERT_TRUE(store.Save());

  PrefsStore loaded = Reopened();
  // Keys come back in byte order, not in the order they were set: the empty key, then the capital
  // D (0x44), then the small letters.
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
  // Deleting a key that is not held must leave the others alone; "b" is still expected on disk
  // below.
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("a"));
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
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsStoreTest, OpenDropsWhatWasHeldBefore) {
  PrefsStore store;
  // Set before Open on purpose: Open replaces the contents, it does not merge the file into them.
  store.SetString("stale", "x");
  store.Open(dir.Path());
  EXPECT_FALSE(store.HasKey("stale"));
}

TEST_F(PrefsStoreTest, FailedSaveLeavesThePreviousFileWhole) {
  PrefsStore store;
  store.Open(dir.Path());
  store.SetString("coins", "10");
  ASSERT_TRUE(store.Save());
  const std::string before = ReadFile(File());

  // A folder under the temporary file's name makes opening it for writing fail with EISDIR, the
  // reason the log line below has to carry.
  const fs::path tmp = dir / "prefs.json.tmp";
  fs::create_directory(tmp);  // the write of the new file cannot even start
  store.SetString("coins", "99");
  EXPECT_FALSE(store.Save());

  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: cannot write " + tmp.string() + ": " + std::strerror(EISDIR)));
  EXPECT_EQ(ReadFile(File()), before);
  // The store that failed to save still has 99 in memory, so only a fresh one can show that the
  // disk kept 10.
  EXPECT_EQ(Reopened().GetString("coins"), "10");
}

TEST_F(PrefsStoreTest, SaveBeforeOpenFailsWithAnError) {
  PrefsStore store;
  store.SetString("a", "1");
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: Save before Open; nothing written"));
}

TEST_F(PrefsStoreTest, SaveCreatesAMissingDataFolder) {
  PrefsStore store;
  store.Open(dir / "new" / "folder");
  store.SetString("a", "1");
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(fs::is_regular_file(dir / "new" / "folder" / "prefs.json"));
}

TEST_F(PrefsStoreTest, InvalidUtf8IsSavedReplacedRatherThanLost) {
  PrefsStore store;
  store.Open(dir.Path());
  store.SetString("ok", "fine");
  // The byte 0xFF cannot occur in UTF-8. It is replaced by U+FFFD, which takes three bytes (EF BF
  // BD), so the three bytes set here come back as five.
  store.SetString("bad", "a\xFFz");
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: a stored value is not valid UTF-8; its bad bytes are saved as U+FFFD"));
  PrefsStore loaded = Reopened();
  EXPECT_EQ(loaded.GetString("ok"), "fine");
  EXPECT_EQ(loaded.GetString("bad"), "a\xEF\xBF\xBDz");
}

// One kind of damage. The name becomes the end of the test's name, so it may hold only letters and
// digits; the bytes are read as a C string and so end at the first NUL.
struct DamagedFile {
  const char* name;
  const char* bytes;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one PrefsStoreTest already has.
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
  EXPECT_EQ(ReadFile(Aside()), bytes);
  // The damaged file is moved, not copied, so the save below starts from a free name.
  EXPECT_FALSE(fs::exists(File()));

  store.SetString("fresh", "start");
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(Reopened().GetString("fresh"), "start");
}

// The last three are valid JSON whose top level is not an object, so parsing without an error is
// not enough for Open to accept a file.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsDamagedFileTest,
                         ::testing::Values(DamagedFile{"Empty", ""}, DamagedFile{"Garbage", "\x01\x02not json"},
                                           DamagedFile{"Truncated", "{\"coins\": \"1"},
                                           DamagedFile{"Array", "[\"a\", \"b\"]"},
                                           DamagedFile{"String", "\"just text\""}, DamagedFile{"Null", "null"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, UnreadableFileIsKeptAside) {
  fs::create_directory(File());  // exists, but cannot be read as a file

  PrefsStore store;
  EXPECT_FALSE(store.Open(dir.Path()));
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Prefs: cannot read " + File().string() + "; starting with empty preferences"));
  // Still a folder under its new name: it was renamed as it stood, with no attempt to copy its
  // bytes.
  EXPECT_TRUE(fs::is_directory(Aside()));
  store.SetString("a", "1");
  EXPECT_TRUE(store.Save());
}

TEST_F(PrefsStoreTest, NonStringMembersAreDroppedAndTheRestKept) {
  const std::string bytes = R"({"good": "1", "count": 5, "nested": {"x": "y"}, "also": "ok"})";
  WriteFile(File(), bytes);

  PrefsStore store;
  // False reports that something was lost, even though the two string members are loaded and
  // usable.
  EXPECT_FALSE(store.Open(dir.Path()));

  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"also", "good"}));
  EXPECT_EQ(store.GetString("good"), "1");
  const std::string tail = " in " + File().string() + ": its value is not a string";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: dropped key \"count\"" + tail));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: dropped key \"nested\"" + tail));
  EXPECT_EQ(ReadFile(Aside()), bytes);
  EXPECT_EQ(ReadFile(File()), bytes);  // untouched until the next save
}

TEST_F(PrefsStoreTest, NumbersAreStoredAsDecimalText) {
  PrefsStore store;
  store.SetInt("coins", -42);
  // The text has to be the short "0.1", not the 0.10000000000000001 that printing 17 significant
  // digits gives.
  store.SetFloat("volume", 0.1);
  EXPECT_EQ(store.GetString("coins"), "-42");
  EXPECT_EQ(store.GetString("volume"), "0.1");
  EXPECT_EQ(store.GetInt("coins"), -42);
  // Exact equality is meant: the text must parse back to the very double that was stored.
  EXPECT_EQ(store.GetFloat("volume"), 0.1);
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsStoreTest, TextThatIsNotANumberGivesTheFallbackAndAWarning) {
  PrefsStore store;
  // The whole text has to be an integer. A parser that stops at the first odd character would take
  // "12abc" as 12 and "1.5" as 1, and one that skips blanks would take " 12".
  for (const char* text : {"", "12abc", " 12", "1.5", "lots"}) {
    store.SetString("coins", text);
    EXPECT_EQ(store.GetInt("coins", 3), 3) << '"' << text << '"';
  }
  store.SetString("volume", "loud");
  EXPECT_EQ(store.GetFloat("volume", 0.5), 0.5);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Prefs: key \"coins\" holds \"12abc\", not an integer"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Prefs: key \"volume\" holds \"loud\", not a number"));
}

TEST(PrefsDefault, IsOneInstanceForTheProcess) { EXPECT_EQ(&eng::Prefs(), &eng::Prefs()); }

}  // namespace
