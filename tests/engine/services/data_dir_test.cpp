/*
 * Checks the creation of data folders: EnsureDir on missing, existing and blocked paths, and
 * DefaultDataDir with the data home pointed at a temporary folder.
 */
#include "engine/services/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/services/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(EnsureDir, CreatesMissingParentsAndAcceptsAnExistingFolder) {
  testsupport::TempDir dir;
  const fs::path nested = dir / "a" / "b" / "c";
  EXPECT_TRUE(eng::EnsureDir(nested));
  EXPECT_TRUE(fs::is_directory(nested));
  // A second call finds nothing to create and must still report success.
  EXPECT_TRUE(eng::EnsureDir(nested));
}

TEST(EnsureDir, PathThatIsAFileFailsWithAnError) {
  testsupport::TempDir dir;
  const fs::path file = dir / "taken";
  testsupport::WriteFile(file, "x");
  // Begins after the set-up, so the one error counted comes from EnsureDir.
  eng::LogCapture log;
  EXPECT_FALSE(eng::EnsureDir(file));
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
}

TEST(DefaultDataDir, IsAnExistingFolderUnderTheUsersDataHome) {
  testsupport::TempDir home;
  ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  const fs::path dir = eng::DefaultDataDir("studio", "brickvolley");
  EXPECT_TRUE(fs::is_directory(dir)) << dir;
  EXPECT_EQ(dir.filename(), "brickvolley");
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(dir.string().rfind(home.Path().string(), 0), 0u) << dir;
}

}  // namespace
