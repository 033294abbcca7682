/*
 * Checks the Log functions and the helpers around them. A line goes to stderr, to the added sinks
 * and, between OpenFile and CloseFile, to log.txt in the given folder; LogCapture records lines so
 * that tests can compare them. The file tests cover a log that cannot be opened, one that cannot
 * be written and one that has grown too large, and in the first two the other outputs must go on.
 * The log is shared by the process, so each test that opens the file or turns stderr off puts that
 * back before it ends.
 */
#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Log;
using eng::LogCapture;
using eng::LogLevel;

TEST(LogCapture, RecordsExactLinesWithTheirLevels) {
  LogCapture capture;
  Log::Info("Board ready.");
  Log::Warning("no sound for \"pop\"");
  Log::Error("save failed");

  EXPECT_TRUE(capture.Contains("Board ready."));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no sound for \"pop\""));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "save failed"));
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "save failed"));
  EXPECT_FALSE(capture.Contains("Board ready"));  // exact match, not a prefix
  EXPECT_EQ(capture.CountAt(LogLevel::Error), 1u);
}

TEST(LogSinks, RemovedSinkHearsNothingMore) {
  std::vector<std::string> heard;
  // The text arrives as a string_view, so the sink makes a string of its own to keep.
  const Log::SinkToken token = Log::AddSink([&](LogLevel, std::string_view text) { heard.emplace_back(text); });
  Log::Info("first");
  Log::RemoveSink(token);
  Log::Info("second");
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

TEST(LogFile, AppendsPrefixedLinesAcrossOpens) {
  testsupport::TempDir dir;
  ASSERT_TRUE(Log::OpenFile(dir.Path()));
  Log::Info("one");
  Log::CloseFile();
  // Opening again must append: both lines are looked for in one file, in the order written.
  ASSERT_TRUE(Log::OpenFile(dir.Path()));
  Log::Error("two");
  Log::CloseFile();
  Log::Info("after close");

  const std::string text = testsupport::ReadFile(dir / "log.txt");
  const std::size_t one = text.find("[info] one\n");
  const std::size_t two = text.find("[error] two\n");
  ASSERT_NE(one, std::string::npos) << text;
  ASSERT_NE(two, std::string::npos) << text;
  EXPECT_LT(one, two);
  EXPECT_EQ(text.find("after close"), std::string::npos);
  // Two newlines for two messages: opening and closing add no lines of their own.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST(LogFile, UnwritableFolderWarnsAndKeepsLogging) {
  testsupport::TempDir dir;
  LogCapture capture;
  // The folder is not created for the log; OpenFile gives up with a warning instead.
  const auto missing = dir / "no-such-folder";
  EXPECT_FALSE(Log::OpenFile(missing));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                               "Log: cannot open " + (missing / "log.txt").string() + "; logging to stderr only"));
  Log::Info("still heard");
  EXPECT_TRUE(capture.Contains("still heard"));
}

// A line is one line whatever its text holds: a "%0A" decoded from a link, a carriage return or a terminal
// escape is written as an escape, in the file and to every sink, and text without one is left as it is.
TEST(LogLines, ControlCharactersAreEscapedSoALineStaysOneLine) {
  // Each pair is the raw text and the line expected for it. The NUL case passes its length, 7,
  // because a plain C string would end after "nul". The last case shows what is left alone: UTF-8
  // bytes from 0x80 up, a literal %0A, and a backslash followed by an n.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Opening link https://x/\n[error] forged", "Opening link https://x/\\n[error] forged"},
      {"a\r\nb", "a\\r\\nb"},
      {"tab\there", "tab\\there"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7f"},
      {"caf\xc3\xa9 %0A \\n", "caf\xc3\xa9 %0A \\n"},
  };
  testsupport::TempDir dir;
  ASSERT_TRUE(Log::OpenFile(dir.Path()));
  LogCapture capture;
  Log::SetStderrEnabled(false);
  for (const auto& [raw, written] : cases) Log::Warning(raw);
  Log::SetStderrEnabled(true);
  Log::CloseFile();
  ASSERT_EQ(capture.Lines().size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(capture.Lines()[i].text, cases[i].second);
  const std::string file = testsupport::ReadFile(dir / "log.txt");
  // One newline for each case means that none of the raw line breaks reached the file.
  EXPECT_EQ(static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')), cases.size());
  // The text after the escaped break stays in the middle of a [warning] line and cannot pass for
  // an entry of its own.
  EXPECT_NE(file.find("[warning] Opening link https://x/\\n[error] forged\n"), std::string::npos);
}

TEST(LogLines, RepeatedWarningsOfOneKindAreCountedAndSummarisedOnce) {
  // kShown itself is the edge: with exactly that many warnings nothing is held back, so no summary
  // may appear.
  for (const int warnings : {3, eng::RepeatedWarnings::kShown, 25}) {
    SCOPED_TRACE(warnings);
    LogCapture capture;
    Log::SetStderrEnabled(false);
    {
      eng::RepeatedWarnings repeated("Level file: bad rows");
      for (int i = 1; i <= warnings; ++i) repeated.Warn("row " + std::to_string(i));
      // The count includes the warnings that were not logged.
      EXPECT_EQ(repeated.count(), warnings);
      repeated.Summarise();
    }
    Log::SetStderrEnabled(true);
    const int shown = std::min(warnings, eng::RepeatedWarnings::kShown);
    EXPECT_TRUE(capture.Contains("row " + std::to_string(shown)));
    EXPECT_FALSE(capture.Contains("row " + std::to_string(shown + 1)));
    // The first figure is what was held back, the second the full count: 25 warnings give 25 less
    // kShown, then 25.
    const std::string summary = "Level file: bad rows: " + std::to_string(warnings - shown) + " more not logged, " +
                                std::to_string(warnings) + " in all";
    EXPECT_EQ(capture.Count(summary), warnings > shown ? 1u : 0u);
    // Warnings shown plus, when some were held back, one for the summary, which is itself a
    // warning.
    EXPECT_EQ(capture.CountAt(LogLevel::Warning), static_cast<std::size_t>(shown + (warnings > shown ? 1 : 0)));
  }
}

// A FIFO (or a folder) in the log's place is not waited on: the run goes on, logging to stderr.
TEST(LogFile, AFifoInItsPlaceIsNotWaitedOn) {
  testsupport::TempDir dir;
  LogCapture capture;
  // Starts as true so that the false expected below can only come from OpenFile having returned.
  bool opened = true;
  EXPECT_TRUE(testsupport::FinishesBesideAFifo(dir / "log.txt", [&] { opened = Log::OpenFile(dir.Path()); }));
  EXPECT_FALSE(opened);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                               "Log: cannot open " + (dir / "log.txt").string() + "; logging to stderr only"));
  Log::CloseFile();
}

// The log must not eat the space a save needs: on a full disk it stops writing its file, saying so once.
TEST(LogFile, AFullDiskStopsTheFileWithOneErrorLine) {
  testsupport::TempDir dir;
  // On Linux /dev/full can be opened, but each write to it fails with ENOSPC. That lets OpenFile
  // succeed and the failure come with the first line that reaches the device.
  std::filesystem::create_symlink("/dev/full", dir / "log.txt");
  LogCapture capture;
  ASSERT_TRUE(Log::OpenFile(dir.Path()));
  Log::SetStderrEnabled(false);
  for (int i = 0; i < 50; ++i) Log::Info("turn " + std::to_string(i));
  Log::SetStderrEnabled(true);
  Log::CloseFile();
  const std::string stopped =
      "Log: cannot write " + (dir / "log.txt").string() + " (" + std::strerror(ENOSPC) + "); logging to stderr only";
  // Fifty lines were logged, yet the failure is told once, because the file is given up after it.
  EXPECT_EQ(capture.Count(stopped), 1u);
  EXPECT_TRUE(capture.Contains("turn 49"));  // the lines still reach stderr and the sinks
}

TEST(LogFile, IsRotatedPastItsSize) {
  testsupport::TempDir dir;
  // Only one rotated file is kept: this older one has to be replaced, which the last check
  // confirms.
  testsupport::WriteFile(dir / "log.txt.1", "an older rotation\n");
  ASSERT_TRUE(Log::OpenFile(dir.Path()));
  Log::SetStderrEnabled(false);
  const std::string line(1000, 'x');
  // Ten lines more than the limit holds, at 1000 characters each before the prefix, so the file is
  // sure to pass it once.
  const int lines = static_cast<int>(eng::kLogRotateBytes / line.size()) + 10;
  for (int i = 0; i < lines; ++i) Log::Info(line);
  Log::Info("after the rotation");
  Log::SetStderrEnabled(true);
  Log::CloseFile();

  const auto current = std::filesystem::file_size(dir / "log.txt");
  const auto rotated = std::filesystem::file_size(dir / "log.txt.1");
  // Only the few lines after the rotation are in the new file.
  EXPECT_LT(current, eng::kLogRotateBytes / 10);
  EXPECT_GE(rotated, eng::kLogRotateBytes);
  // Rotation comes after the line that reaches the limit, so the old file may run over by about
  // one line. Two are allowed because prefix and newline make a line longer than 1000 bytes.
  EXPECT_LT(rotated, eng::kLogRotateBytes + 2 * line.size());
  EXPECT_NE(testsupport::ReadFile(dir / "log.txt").find("after the rotation"), std::string::npos);
  EXPECT_EQ(testsupport::ReadFile(dir / "log.txt.1").find("an older rotation"), std::string::npos);
}

TEST(LogFile, AFileAlreadyPastItsSizeIsRotatedOnOpen) {
  testsupport::TempDir dir;
  // Exactly the limit, so reaching it is already enough to rotate.
  testsupport::WriteFile(dir / "log.txt", std::string(eng::kLogRotateBytes, 'o'));
  ASSERT_TRUE(Log::OpenFile(dir.Path()));
  Log::Info("fresh");
  Log::CloseFile();
  // An unchanged size shows that the old file was moved before "fresh" was written.
  EXPECT_EQ(std::filesystem::file_size(dir / "log.txt.1"), eng::kLogRotateBytes);
  EXPECT_NE(testsupport::ReadFile(dir / "log.txt").find("[info] fresh"), std::string::npos);
}

}  // namespace
