/*
 * Checks that a BackgroundWriter lands submitted text in its file, in both of its modes. Submit
 * hands over a path and its text; Finish has to come before the file or LastWriteSucceeded is
 * looked at, since a threaded writer may still be busy. Only the immediate mode, or the writer's
 * end, makes Finish unnecessary.
 */
#include "engine/services/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

// Both ways of writing: on the writer's own thread, and at once on the caller's (the browser build's).
class BackgroundWriterTest : public ::testing::TestWithParam<bool> {
protected:
  testsupport::TempDir dir;
};

TEST_P(BackgroundWriterTest, LandsTheNewestTextOfEachFile) {
  eng::BackgroundWriter writer(GetParam());
  for (int i = 0; i < 20; ++i) {
    // Two files take turns, so a newer text for one must not push out the waiting text of the
    // other.
    writer.Submit(dir / "a.json", "a" + std::to_string(i), "test");
    writer.Submit(dir / "b.json", "b" + std::to_string(i), "test");
  }
  writer.Finish();
  EXPECT_EQ(ReadFile(dir / "a.json"), "a19");
  EXPECT_EQ(ReadFile(dir / "b.json"), "b19");
  EXPECT_TRUE(writer.LastWriteSucceeded());
}

TEST_P(BackgroundWriterTest, ReportsAFailedWriteThenARecovery) {
  eng::LogCapture quiet;
  eng::BackgroundWriter writer(GetParam());
  // A plain file where a parent folder is needed makes the write fail.
  testsupport::WriteFile(dir / "plain", "a file, not a folder");
  writer.Submit(dir / "plain" / "a.json", "x", "test");
  writer.Finish();
  // The result is that of the latest write, so the good one below turns it back to true.
  EXPECT_FALSE(writer.LastWriteSucceeded());
  writer.Submit(dir / "a.json", "y", "test");
  writer.Finish();
  EXPECT_TRUE(writer.LastWriteSucceeded());
  EXPECT_EQ(ReadFile(dir / "a.json"), "y");
}

TEST_P(BackgroundWriterTest, ItsEndLandsWhatWasStillWaiting) {
  {
    eng::BackgroundWriter writer(GetParam());
    writer.Submit(dir / "a.json", "last", "test");
  }
  // No Finish was called: the destructor at the end of the block has to do the waiting.
  EXPECT_EQ(ReadFile(dir / "a.json"), "last");
}

TEST(BackgroundWriterImmediate, HasWrittenWhenSubmitReturns) {
  testsupport::TempDir dir;
  eng::BackgroundWriter writer(false);
  writer.Submit(dir / "a.json", "now", "test");
  EXPECT_EQ(ReadFile(dir / "a.json"), "now");
}

INSTANTIATE_TEST_SUITE_P(Modes, BackgroundWriterTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Threaded" : "Immediate"; });

}  // namespace
