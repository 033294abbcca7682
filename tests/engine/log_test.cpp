/*
 * Covers where a log message goes: to registered sinks, to a capture that tests can query, and to
 * log.txt in a chosen folder. The log is shared by the whole process, so each test removes the
 * sink or closes the file it opened.
 */
#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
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
  // The sink keeps a reference to this list, so it must be removed before the list goes out of
  // scope.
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
  // Opening the same folder again must add to log.txt; if it started the file afresh, "one" would
  // be lost.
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
  // Two line ends mean one line for each message, with nothing extra written on opening or
  // closing.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST(LogFile, UnwritableFolderWarnsAndKeepsLogging) {
  testsupport::TempDir dir;
  LogCapture capture;
  // OpenFile does not create the folder. It returns false and sends its warning through the log
  // itself, which the capture hears because it was set up first.
  const auto missing = dir / "no-such-folder";
  EXPECT_FALSE(Log::OpenFile(missing));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                               "Log: cannot open " + (missing / "log.txt").string() + "; logging to stderr only"));
  Log::Info("still heard");
  EXPECT_TRUE(capture.Contains("still heard"));
}

}  // namespace
