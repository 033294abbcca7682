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
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST(LogFile, UnwritableFolderWarnsAndKeepsLogging) {
  testsupport::TempDir dir;
  LogCapture capture;
  const auto missing = dir / "no-such-folder";
  EXPECT_FALSE(Log::OpenFile(missing));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                               "Log: cannot open " + (missing / "log.txt").string() + "; logging to stderr only"));
  Log::Info("still heard");
  EXPECT_TRUE(capture.Contains("still heard"));
}

// A FIFO (or a folder) in the log's place is not waited on: the run goes on, logging to stderr.
TEST(LogFile, AFifoInItsPlaceIsNotWaitedOn) {
  testsupport::TempDir dir;
  LogCapture capture;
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
  std::filesystem::create_symlink("/dev/full", dir / "log.txt");
  LogCapture capture;
  ASSERT_TRUE(Log::OpenFile(dir.Path()));
  Log::SetStderrEnabled(false);
  for (int i = 0; i < 50; ++i) Log::Info("turn " + std::to_string(i));
  Log::SetStderrEnabled(true);
  Log::CloseFile();
  const std::string stopped =
      "Log: cannot write " + (dir / "log.txt").string() + " (" + std::strerror(ENOSPC) + "); logging to stderr only";
  EXPECT_EQ(capture.Count(stopped), 1u);
  EXPECT_TRUE(capture.Contains("turn 49"));  // the lines still reach stderr and the sinks
}

TEST(LogFile, IsRotatedPastItsSize) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "log.txt.1", "an older rotation\n");
  ASSERT_TRUE(Log::OpenFile(dir.Path()));
  Log::SetStderrEnabled(false);
  const std::string line(1000, 'x');
  const int lines = static_cast<int>(eng::kLogRotateBytes / line.size()) + 10;
  for (int i = 0; i < lines; ++i) Log::Info(line);
  Log::Info("after the rotation");
  Log::SetStderrEnabled(true);
  Log::CloseFile();

  const auto current = std::filesystem::file_size(dir / "log.txt");
  const auto rotated = std::filesystem::file_size(dir / "log.txt.1");
  EXPECT_LT(current, eng::kLogRotateBytes / 10);
  EXPECT_GE(rotated, eng::kLogRotateBytes);
  EXPECT_LT(rotated, eng::kLogRotateBytes + 2 * line.size());
  EXPECT_NE(testsupport::ReadFile(dir / "log.txt").find("after the rotation"), std::string::npos);
  EXPECT_EQ(testsupport::ReadFile(dir / "log.txt.1").find("an older rotation"), std::string::npos);
}

TEST(LogFile, AFileAlreadyPastItsSizeIsRotatedOnOpen) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "log.txt", std::string(eng::kLogRotateBytes, 'o'));
  ASSERT_TRUE(Log::OpenFile(dir.Path()));
  Log::Info("fresh");
  Log::CloseFile();
  EXPECT_EQ(std::filesystem::file_size(dir / "log.txt.1"), eng::kLogRotateBytes);
  EXPECT_NE(testsupport::ReadFile(dir / "log.txt").find("[info] fresh"), std::string::npos);
}

}  // namespace
