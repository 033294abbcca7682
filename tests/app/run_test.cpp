// The real game binary run as a child process: how a run ends (signals, exit status) and what a
// second copy on the same data folder does.
#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;
using namespace std::chrono_literals;

constexpr int kExitAlreadyRunning = 3;  // as the host defines them
constexpr int kExitSaveFailed = 4;

/// The game built beside this test.
fs::path GameBinary() { return fs::read_symlink("/proc/self/exe").parent_path() / "brickvolley"; }

/// One run of the game, its output kept in files of `outputDir`.
class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& args, const fs::path& outputDir, const std::string& name)
      : out_(outputDir / (name + ".out")), err_(outputDir / (name + ".err")) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    const std::string binary = GameBinary().string();
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  ~GameProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  /// Waits for the exit; the exit status, or -1 after `timeout` or when ended by a signal.
  int Wait(std::chrono::seconds timeout = 60s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }
  void Signal(int signal) const { ::kill(pid_, signal); }
  [[nodiscard]] std::string Err() const { return ReadFile(err_); }

 private:
  fs::path out_, err_;
  pid_t pid_ = -1;
  bool exited_ = false;
};

/// Waits until `file` holds `text`; whether it did within `timeout`.
bool WaitForText(const fs::path& file, const std::string& text, std::chrono::seconds timeout = 60s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ReadFile(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

/// Every entry under `dir` with its size and change time: what "nothing touched" compares.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    std::error_code ec;
    const auto size = entry.is_regular_file(ec) ? entry.file_size(ec) : 0;
    const auto when = fs::last_write_time(entry.path(), ec).time_since_epoch().count();
    entries[entry.path().string()] = std::to_string(size) + "@" + std::to_string(when);
  }
  return entries;
}

// The home screen has been reached and the app start counted: the start-up sequence has saved.
constexpr const char* kStartedAndSaved = R"(\"apptimes\":1)";

class GameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(GameBinary())) GTEST_SKIP() << "the game binary is not built: " << GameBinary();
  }
  TempDir data;
  TempDir output;
};

// A headless run once ignored both signals and could only be killed; the window's run relied on SDL.
TEST_F(GameRun, SigtermAndSigintEndEveryRunCleanlyWithAFinalSave) {
  struct Case {
    const char* name;
    int signal;
    bool headless;
  };
  for (const Case& c : {Case{"term-headless", SIGTERM, true}, Case{"int-headless", SIGINT, true},
                        Case{"term-window", SIGTERM, false}, Case{"int-window", SIGINT, false}}) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    std::vector<std::string> args{"--data-dir", folder.Path().string()};
    if (c.headless) args.insert(args.begin(), "--headless");
    GameProcess game(args, output.Path(), c.name);
    ASSERT_TRUE(WaitForText(folder / "prefs.json", kStartedAndSaved)) << game.Err();
    fs::remove(folder / "prefs.json");  // what is on disk after the signal is the final save's
    game.Signal(c.signal);
    EXPECT_EQ(game.Wait(), 0) << game.Err();
    const std::string log = ReadFile(folder / "log.txt");
    EXPECT_NE(log.find(std::string("Signal ") + (c.signal == SIGTERM ? "SIGTERM" : "SIGINT") + " received; closing"),
              std::string::npos)
        << log;
    EXPECT_NE(ReadFile(folder / "prefs.json").find(kStartedAndSaved), std::string::npos);
  }
}

// Two copies once wrote the same temporary file with no lock and corrupted the store.
TEST_F(GameRun, ASecondCopyOnTheSameFolderSaysSoAndLeaves) {
  GameProcess first({"--headless", "--data-dir", data.Path().string()}, output.Path(), "first");
  ASSERT_TRUE(WaitForText(data / "prefs.json", kStartedAndSaved)) << first.Err();
  GameProcess second({"--headless", "--data-dir", data.Path().string(), "--seconds", "1"}, output.Path(), "second");
  EXPECT_EQ(second.Wait(), kExitAlreadyRunning);
  EXPECT_NE(second.Err().find("Brick Volley is already running with the data folder " + data.Path().string() +
                              ". Close it before starting another copy."),
            std::string::npos)
      << second.Err();
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
  // Once the first has gone, the folder is free again.
  GameProcess third({"--headless", "--data-dir", data.Path().string(), "--seconds", "1"}, output.Path(), "third");
  EXPECT_EQ(third.Wait(), 0) << third.Err();
}

TEST_F(GameRun, ASecondCopyTouchesNoFileOfTheFolder) {
  testsupport::WriteFile(data / "prefs.json", R"({"DataUserSave": "{\"coins\":40}"})");
  testsupport::WriteFile(data / "log.txt", "the first copy's lines\n");
  const auto before = Snapshot(data.Path());
  // The lock a running copy holds: flock on the folder itself.
  const int held = ::open(data.Path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  GameProcess second({"--headless", "--data-dir", data.Path().string(), "--seconds", "1"}, output.Path(), "second");
  EXPECT_EQ(second.Wait(), kExitAlreadyRunning);
  ::close(held);
  EXPECT_EQ(Snapshot(data.Path()), before);
  EXPECT_EQ(ReadFile(data / "log.txt"), "the first copy's lines\n");
}

// 158 failed saves once ended with status 0.
TEST_F(GameRun, ARunWhoseLastSaveFailedExitsNonZero) {
  fs::create_directory(data / "real");
  fs::create_directory_symlink(data / "real", data / "link");
  GameProcess game({"--headless", "--data-dir", (data / "link").string()}, output.Path(), "disk-gone");
  ASSERT_TRUE(WaitForText(data / "real" / "prefs.json", kStartedAndSaved)) << game.Err();
  testsupport::WriteFile(data / "a-file", "");
  fs::remove(data / "link");
  fs::create_symlink(data / "a-file", data / "link");  // the folder is now a file: no save can work
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), kExitSaveFailed);
  EXPECT_NE(ReadFile(data / "real" / "log.txt").find("closing with its last save failed"), std::string::npos);
}

TEST_F(GameRun, ARunOnAFileItCouldNotReadSavesNothingAndExitsNonZero) {
  fs::create_directories(data / "prefs.json" / "inside");
  GameProcess game({"--headless", "--data-dir", data.Path().string(), "--seconds", "2"}, output.Path(), "unreadable");
  EXPECT_EQ(game.Wait(), kExitSaveFailed);
  EXPECT_TRUE(fs::is_directory(data / "prefs.json" / "inside"));
  for (const auto& entry : fs::directory_iterator(data.Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "prefs.json" || name == "log.txt" || name == "notifications.json") << name;
  }
}

}  // namespace
