/*
 * Runs the shell script tools/check_layers.sh on small throwaway source trees, and once on the
 * project itself, then checks its exit status and printed text. A test writes its files into a
 * temp folder, RunCheck starts the script on that folder and collects the output, and the
 * expectations search it for exact phrases. The table tests go through ExpectRefusals, while the
 * pending-list test and the project test call RunCheck directly. A tree must be complete before
 * the script runs, as the result describes the files of that moment.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct CheckResult {
  // Stays -1 when the pipe does not open or the shell ends without a normal exit, so it matches
  // neither the 0 nor the 1 the tests expect.
  int status = -1;
  std::string output;
};

CheckResult RunCheck(const fs::path& root) {
  // The single quotes keep paths with spaces whole, so neither path may contain a single quote.
  // The pipe carries standard output only, hence 2>&1 to catch error messages too.
  const std::string command = std::string("bash '") + BRICKVOLLEY_SOURCE_DIR + "/tools/check_layers.sh' '" +
                              root.string() + "' 2>&1";
  CheckResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
  // pclose waits for the shell and returns a wait status, not the exit code, so the macros must
  // unpack it before it is compared with 0 or 1.
  const int raw = ::pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

void WriteSource(const testsupport::TempDir& tree, const std::string& path, const std::string& text) {
  // Folders that already exist are no error, so a test can add files to a tree it has checked
  // before.
  fs::create_directories((tree.Path() / path).parent_path());
  testsupport::WriteFile(tree / path, text);
}

struct IncludeCase {
  const char* file;
  const char* text;
  const char* refusal;  // the line the check prints, or nullptr when the include is allowed
};

// Writes the cases into a fresh tree and checks it: each refused include is printed with its line, no
// allowed one is named, and the summary counts the refusals.
void ExpectRefusals(const std::vector<IncludeCase>& cases, int refused) {
  testsupport::TempDir tree;
  // The included headers, such as engine/core/B.h, need not exist in the tree: the verdict is
  // expected from the path in the include line.
  for (const IncludeCase& c : cases) WriteSource(tree, c.file, c.text);

  const CheckResult result = RunCheck(tree.Path());
  // A table therefore needs at least one refused case.
  EXPECT_EQ(result.status, 1) << result.output;
  for (const IncludeCase& c : cases) {
    // The added newline makes the message end where the expected text ends. For an allowed file,
    // its name with a colon would betray a refusal at any line.
    if (c.refusal)
      EXPECT_NE(result.output.find(std::string(c.refusal) + "\n"), std::string::npos) << c.file << "\n" << result.output;
    else
      EXPECT_EQ(result.output.find(std::string(c.file) + ":"), std::string::npos) << c.file << "\n" << result.output;
  }
  // The count catches refusals the loop cannot see, such as a second one for save/E.cpp, whose
  // first include is allowed.
  EXPECT_NE(result.output.find("layers: " + std::to_string(refused) + " includes refused"), std::string::npos)
      << result.output;
}

TEST(LayeringCheck, RefusesEveryIncludeFromAFolderAboveWithItsFileAndLine) {
  const std::vector<IncludeCase> cases{
      {"engine/core/A.h", "#include \"engine/core/B.h\"\n", nullptr},
      {"engine/core/C.h", "#pragma once\n#include \"base/Singleton.h\"\n",
       "engine/core/C.h:2: includes base/Singleton.h, but base/ is a layer above engine/"},
      {"base/D.h", "#include \"engine/core/A.h\"\n", nullptr},
      {"save/E.cpp", "#include \"base/D.h\"\n#include \"ui/UIControl.h\"\n",
       "save/E.cpp:2: includes ui/UIControl.h, but ui/ is a layer above save/"},
      {"ads/F.cpp", "#include \"services/G.h\"\n", nullptr},
      {"services/G.cpp", "#include \"ads/F.h\"\n",
       "services/G.cpp:1: includes ads/F.h, but ads/ is a layer above services/"},
      {"play/H.cpp", "  #  include \"challenge/I.h\"\n",
       "play/H.cpp:1: includes challenge/I.h, but challenge/ is a layer above play/"},
      {"play/J.cpp", "#include \"tools/level_proof/K.h\"\n",
       "play/J.cpp:1: includes tools/level_proof/K.h, but tools/ is a layer above play/"},
      {"ui/L.cpp", "#include \"nowhere/M.h\"\n", "ui/L.cpp:1: includes nowhere/M.h, a folder in no layer"},
      {"scene/N.cpp", "#include \"ui/UIGame.h\"\n#include \"bots/AutoPlay.h\"\n#include <SDL.h>\n", nullptr},
      {"app/O.cpp", "#include \"scene/AppScene.h\"\n", nullptr},
      {"tests/P_test.cpp", "#include \"app/GameApp.h\"\n", nullptr},
  };
  // Six: C, E, G, H, J and L.
  ExpectRefusals(cases, 6);
}

TEST(LayeringCheck, AFolderInsideAnotherIsALayerOfItsOwn) {
  // The daily challenge's screens (levels/screens/) stand above the controller and the challenge's
  // screen, while the level store around them (levels/) stands below.
  const std::vector<IncludeCase> cases{
      {"levels/screens/Q.cpp",
       "#include \"ui/UIDialog.h\"\n#include \"challenge/UIGameChallenge.h\"\n#include \"levels/DataLevel.h\"\n", nullptr},
      {"levels/screens/deeper/R.cpp", "#include \"levels/screens/S.h\"\n", nullptr},
      {"bots/T.cpp", "#include \"levels/screens/S.h\"\n", nullptr},
      {"levels/U.cpp", "#include \"levels/DataLevel.h\"\n#include \"levels/screens/S.h\"\n",
       "levels/U.cpp:2: includes levels/screens/S.h, but levels/screens/ is a layer above levels/"},
      {"ui/V.cpp", "#include \"levels/screens/S.h\"\n",
       "ui/V.cpp:1: includes levels/screens/S.h, but levels/screens/ is a layer above ui/"},
      {"challenge/W.cpp", "#include \"levels/screens/S.h\"\n",
       "challenge/W.cpp:1: includes levels/screens/S.h, but levels/screens/ is a layer above challenge/"},
  };
  ExpectRefusals(cases, 3);
}

TEST(LayeringCheck, APendingIncludeIsHeldAndAStalePendingEntryIsNamed) {
  testsupport::TempDir tree;
  WriteSource(tree, "play/Board.cpp", "#include \"ui/UIGame.h\"\n");
  WriteSource(tree, "tools/layers_pending.txt",
              "# known\nplay/Board.cpp ui/UIGame.h\nplay/Gone.cpp ui/UIControl.h  # taken out already\n");

  const CheckResult held = RunCheck(tree.Path());
  // A stale entry is reported but does not fail the check.
  EXPECT_EQ(held.status, 0) << held.output;
  EXPECT_NE(held.output.find("pending entry \"play/Gone.cpp ui/UIControl.h\" no longer occurs"), std::string::npos)
      << held.output;
  EXPECT_NE(held.output.find("1 known upward includes still pending"), std::string::npos) << held.output;

  // An entry excuses one pair of file and header, so the same header included from another file is
  // still refused.
  WriteSource(tree, "play/Player.cpp", "#include \"ui/UIGame.h\"\n");
  const CheckResult refused = RunCheck(tree.Path());
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_NE(refused.output.find("play/Player.cpp:1: includes ui/UIGame.h"), std::string::npos) << refused.output;
  EXPECT_EQ(refused.output.find("play/Board.cpp:1:"), std::string::npos) << refused.output;
}

TEST(LayeringCheck, TheGameItselfHasNoIncludeRefused) {
  // On failure the printed output names the offending include.
  const CheckResult result = RunCheck(BRICKVOLLEY_SOURCE_DIR);
  EXPECT_EQ(result.status, 0) << result.output;
}

}  // namespace
