/*
 * Plays many levels side by side, each in a process of its own, and reports on them. RunJobs
 * shares a job list among worker threads; a worker starts the proof program through RunChild,
 * finds the result line with LastOutcome and stores it in the slot of its job, so results keep the
 * order of the jobs. RunProof does this for a range of levels with one seed and measures the time.
 * SummarizeProof and DescribeProof turn its report into text.
 */
#include "tools/level_proof/ProofRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iomanip>
#include <sstream>
#include <thread>

#include "tools/level_designer/LevelDesigner.h"

extern char** environ;

namespace levelproof {

namespace {

/// Runs `args` (no shell) and returns what it wrote on its standard output.
std::string RunChild(const std::vector<std::string>& args) {
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child writes its standard output into the pipe, and its error output is thrown away.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // The pointers borrow the text of `args`, which stays alive until the spawn is done. posix_spawn
  // wants char pointers without const, and a null at the end.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The first argument is used as a path and is not searched for in PATH.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  // The write end is closed next, since read would not see the end of the output while this
  // process still held it open.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  if (spawned == 0) {
    char buffer[4096];
    // Reads to the end before waiting: a child with more output than the pipe holds would block,
    // and waiting first would then never return.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    // The wait clears away the finished child. Its exit status is not used; only the printed
    // outcome counts.
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  ::close(out[0]);
  return text;
}

// Lines that are not outcomes are skipped, and the last outcome wins.
std::optional<LevelOutcome> LastOutcome(const std::string& text) {
  std::istringstream lines(text);
  std::optional<LevelOutcome> found;
  for (std::string line; std::getline(lines, line);)
    if (auto o = ParseOutcome(line)) found = o;
  return found;
}

}  // namespace

int ProofReport::Cleared() const {
  return static_cast<int>(std::count_if(outcomes.begin(), outcomes.end(), [](const LevelOutcome& o) { return o.won; }));
}

std::vector<int> ProofReport::NotCleared() const {
  std::vector<int> ids;
  for (const LevelOutcome& o : outcomes)
    if (!o.won) ids.push_back(o.levelId);
  return ids;
}

std::vector<LevelOutcome> RunJobs(const std::filesystem::path& proofProgram, const std::vector<ProofJob>& jobs,
                                  int processes) {
  std::vector<LevelOutcome> outcomes;
  // Every slot starts as a lost run with zero turns, which is what remains if a child fails or
  // prints no result. Since the list is full before the threads start, they never resize it.
  for (const ProofJob& job : jobs) outcomes.push_back(LevelOutcome{job.levelId});
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < std::max(1, processes); ++w) {
    workers.emplace_back([&] {
      // The atomic counter gives each index to one worker only, so no two threads write the same
      // slot and no lock is needed. A worker ends when the jobs run out.
      for (std::size_t i; (i = next++) < jobs.size();) {
        const ProofJob& job = jobs[i];
        // The stream prints 4 as "4", where std::to_string would give "4.000000".
        std::ostringstream aimError;
        aimError << job.aimErrorDegrees;
        const std::string text = RunChild({proofProgram.string(), "--level", std::to_string(job.levelId), "--seed",
                                           std::to_string(job.seed), "--aim-error", aimError.str()});
        // An outcome for another level is ignored, leaving the job as lost.
        if (auto o = LastOutcome(text); o && o->levelId == job.levelId) outcomes[i] = *o;
      }
    });
  }
  // The workers use local variables by reference, so all must finish before the function returns.
  for (std::thread& t : workers) t.join();
  return outcomes;
}

ProofReport RunProof(const std::filesystem::path& proofProgram, int first, int last, int jobs, uint32_t seed) {
  ProofReport report;
  // The same lower bound as in RunJobs, so the report names the number of workers really used.
  report.jobs = std::max(1, jobs);
  // A steady clock is not upset by changes to the system time.
  const auto start = std::chrono::steady_clock::now();
  std::vector<ProofJob> runs;
  for (int id = first; id <= last; ++id) runs.push_back({id, seed, 0});
  report.outcomes = RunJobs(proofProgram, runs, report.jobs);
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report;
}

std::string SummarizeProof(const ProofReport& report) {
  std::vector<int> turns;
  for (const LevelOutcome& o : report.outcomes)
    if (o.won) turns.push_back(o.turns);
  // Sorting puts the fewest turns first and the most last. Of an even count the upper middle one
  // is the median: the third of four.
  std::sort(turns.begin(), turns.end());
  std::ostringstream out;
  out << "cleared " << report.Cleared() << " of " << report.outcomes.size() << " levels";
  if (!turns.empty())
    out << "; turns needed: fewest " << turns.front() << ", median " << turns[turns.size() / 2] << ", most "
        << turns.back();
  const std::vector<int> missed = report.NotCleared();
  out << "; not cleared: ";
  if (missed.empty()) out << "none";
  for (std::size_t i = 0; i < missed.size(); ++i) out << (i ? " " : "") << missed[i];
  out << "\nwall time " << std::fixed << std::setprecision(1) << report.wallSeconds << " s over " << report.jobs
      << " processes\n";
  return out.str();
}

std::string DescribeProof(const ProofReport& report) {
  std::ostringstream out;
  out << "level  date   floors  turns  score   balls  result\n";
  for (const LevelOutcome& o : report.outcomes) {
    const leveldesign::LevelDate date = leveldesign::LevelDateOf(o.levelId);
    // An outcome has no floor count, so the level is designed again for it.
    const leveldesign::DesignedLevel designed = leveldesign::DesignLevel(date.month, date.day);
    // The fill character stays set until changed, so the zeros used for dates such as 03-07 are
    // switched back to blanks before the next columns.
    out << std::setw(5) << o.levelId << "  " << std::setfill('0') << std::setw(2) << date.month << "-" << std::setw(2)
        << date.day << std::setfill(' ') << "  " << std::setw(6) << designed.types.size() << "  " << std::setw(5)
        << o.turns << "  " << std::setw(6) << o.score << "  " << std::setw(5) << o.balls << "  "
        << (o.won ? "cleared" : "NOT CLEARED") << "\n";
  }
  out << SummarizeProof(report);
  return out.str();
}

}  // namespace levelproof
