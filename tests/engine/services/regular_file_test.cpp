/*
 * Checks that ReadRegularFile returns text only for a regular file within a byte limit, and that
 * four readers of data files refuse a FIFO or an oversized file in the same spirit. Readers() is
 * the table both OddFiles tests walk: each row names a file, its limit, a function that runs the
 * real reader and checks its fallback, and a function that builds the log line expected for a
 * given reason. Each row gets a fresh temporary folder and log capture, so one reader's file or
 * message cannot satisfy another's check.
 */
#include "engine/services/RegularFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/InputScript.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/services/LogCapture.h"
#include "engine/services/PrefsStore.h"
#include "engine/services/RemoteSettings.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::FileRead;
using eng::ReadRegularFile;
using testsupport::WriteFile;

TEST(RegularFile, ReadsOnlyARegularFileUpToItsLimit) {
  testsupport::TempDir dir;
  WriteFile(dir / "ten", "0123456789");
  fs::create_symlink("ten", dir / "link");
  fs::create_directory(dir / "folder");
  struct Case {
    const char* name;
    fs::path file;
    std::size_t limit;
    FileRead::Outcome outcome;
    std::string text;
    std::string why;
  };
  // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9. A refused
  // file must give empty text, not the first bytes of it. Links are followed, so the link is
  // judged by the file it points to.
  const std::vector<Case> cases{
      {"a file within its limit", dir / "ten", 10, FileRead::Outcome::Read, "0123456789", ""},
      {"a link to one", dir / "link", 100, FileRead::Outcome::Read, "0123456789", ""},
      {"a file one byte past its limit", dir / "ten", 9, FileRead::Outcome::TooLarge, "", "larger than 9 bytes"},
      {"no file", dir / "none", 10, FileRead::Outcome::Missing, "", "No such file or directory"},
      {"a folder", dir / "folder", 10, FileRead::Outcome::NotRegular, "", "not a regular file"},
      {"a device that never ends", "/dev/zero", 10, FileRead::Outcome::NotRegular, "", "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileRead read = ReadRegularFile(c.file, c.limit);
    EXPECT_EQ(read.outcome, c.outcome);
    // ok() must be true for Read alone, so a caller may test it instead of comparing outcomes.
    EXPECT_EQ(read.ok(), c.outcome == FileRead::Outcome::Read);
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.why, c.why);
  }
}

// Opening a FIFO for reading blocks by default until some process opens it for writing, so a plain
// open would hang here. The type has to be found out without such a wait.
TEST(RegularFile, AFifoIsRefusedWithoutWaitingForAWriter) {
  testsupport::TempDir dir;
  FileRead read;
  EXPECT_TRUE(testsupport::FinishesBesideAFifo(dir / "fifo", [&] { read = ReadRegularFile(dir / "fifo", 10); }));
  EXPECT_EQ(read.outcome, FileRead::Outcome::NotRegular);
}

// Every file the game reads at start-up: a FIFO in its place is logged and answered with the reader's usual
// fallback at once (before, opening one waited for a writer for ever, holding the data folder), and so is a
// file past the reader's limit, refused before it is read or parsed.
struct Reader {
  const char* name;
  const char* fileName;
  // The largest size in bytes still accepted; the oversized test writes one byte more.
  std::size_t limit;
  std::function<void(const fs::path& dir)> read;  // reads `fileName` in `dir`; checks its fallback
  // Takes the reason as an argument because some readers word a FIFO and an oversized file
  // differently.
  std::function<std::string(const fs::path& file, const std::string& why)> line;
};

std::vector<Reader> Readers() {
  return {
      {"preferences", "prefs.json", eng::PrefsStore::kMaxFileBytes,
       [](const fs::path& dir) {
         eng::PrefsStore store;
         EXPECT_FALSE(store.Open(dir));
         EXPECT_TRUE(store.Keys().empty());
       },
       [](const fs::path& file, const std::string& why) {
         // The two reasons have different results for the player's data: an unreadable path is
         // left alone and saving is off for the run, while an oversized file gives way to empty
         // preferences. Open returns false in both cases.
         return why == "not a regular file"
                    ? "Prefs: cannot read " + file.string() + " (" + why +
                          "); it is left as it is and nothing is saved this run"
                    : "Prefs: " + file.string() + " is " + why + "; starting with empty preferences";
       }},
      {"reminders", "notifications.json", eng::DesktopNotifications::kMaxFileBytes,
       [](const fs::path& dir) { EXPECT_TRUE(eng::DesktopNotifications(dir).Read().empty()); },
       [](const fs::path& file, const std::string& why) {
         return "Notifications: cannot read " + file.string() + " (" + why + "); starting a new list";
       }},
      {"remote settings", "remote_settings.json", eng::RemoteSettingsStore::kMaxFileBytes,
       [](const fs::path& dir) {
         eng::RemoteSettingsStore store;
         EXPECT_FALSE(store.LoadFile(dir / "remote_settings.json"));
         EXPECT_EQ(store.GetCount(), 0);
       },
       [](const fs::path& file, const std::string& why) {
         return why == "not a regular file" ? "RemoteSettings: cannot read " + file.string() + " (" + why + "), skipped"
                                            : "RemoteSettings: " + file.string() + " is " + why + ", skipped";
       }},
      {"scripted input", "input.txt", eng::InputScript::kMaxFileBytes,
       [](const fs::path& dir) { EXPECT_TRUE(eng::InputScript::Load(dir / "input.txt").Events().empty()); },
       [](const fs::path& file, const std::string& why) {
         // One wording serves both reasons here, as in the reminders row; only the text in
         // brackets changes.
         return "Input script " + file.string() + " could not be read (" + why + "); no scripted input";
       }},
  };
}

TEST(OddFiles, AFifoInAReadersPlaceIsRefusedAtOnce) {
  // Silences the expected messages on stderr; LogCapture still has to receive them, since the
  // checks below read it. The setting is global, so it is turned back on after the loop.
  eng::Log::SetStderrEnabled(false);
  for (const Reader& reader : Readers()) {
    SCOPED_TRACE(reader.name);
    testsupport::TempDir dir;
    eng::LogCapture log;
    const fs::path file = dir / reader.fileName;
    EXPECT_TRUE(testsupport::FinishesBesideAFifo(file, [&] { reader.read(dir.Path()); }));
    EXPECT_TRUE(log.Contains(reader.line(file, "not a regular file")));
    struct stat info {};
    // lstat looks at the path itself without opening it, so this check cannot block on the FIFO,
    // and a link put in its place would not pass as one.
    EXPECT_EQ(::lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is left where it is";
  }
  eng::Log::SetStderrEnabled(true);
}

TEST(OddFiles, AFilePastAReadersLimitIsRefusedUnread) {
  eng::Log::SetStderrEnabled(false);
  for (const Reader& reader : Readers()) {
    SCOPED_TRACE(reader.name);
    testsupport::TempDir dir;
    eng::LogCapture log;
    const fs::path file = dir / reader.fileName;
    // One byte past the limit is the smallest size that must be refused. The content is nothing
    // but opening brackets, so a JSON reader that parsed it anyway would face very deep nesting
    // and log a parse error instead of the size line.
    WriteFile(file, std::string(reader.limit + 1, '['));
    reader.read(dir.Path());
    EXPECT_TRUE(log.Contains(reader.line(file, eng::TooLargeReason(reader.limit))));
  }
  eng::Log::SetStderrEnabled(true);
}

}  // namespace
