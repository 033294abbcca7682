/*
 * Plays one daily level inside the complete game, without a window, and returns how it ended.
 * ProveLevel builds the app scene in a host on a temporary data directory and adds a
 * ProofDirector. The director waits frame by frame for the home screen, opens the level and
 * attaches the bot; its callbacks then store the result and ask the host to quit. FormatOutcome
 * and ParseOutcome are the two ends of one text line and must change together.
 */
#include "tools/level_proof/ProofLevel.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "bots/ChallengeBot.h"
#include "challenge/UIGameChallenge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/Host.h"
#include "engine/platform/Input.h"
#include "engine/services/Log.h"
#include "levels/DataCalendar.h"
#include "levels/DataCalendarChallenge.h"
#include "levels/DataLevelManager.h"
#include "scene/AppScene.h"
#include "tools/level_designer/LevelDesigner.h"
#include "ui/UIControl.h"
#include "ui/UIHome.h"
#include "ui/UILoadingScene.h"

namespace levelproof {

namespace {

constexpr double kGameSecondsLimit = 3 * 3600;  // far beyond any level; a stuck game still ends

/// Waits for the home screen, then opens the level on the challenge screen the way the calendar
/// does (the day and its level handed to the app controller, the home screen handing over to the
/// challenge screen) and lets the challenge bot play it.
class ProofDirector : public eng::Component {
 public:
  // These fields are the director's input and must be set before its first Update; ProveLevel
  // fills them right after adding the component.
  int levelId = 0;
  uint32_t seed = 0;
  float aimErrorDegrees = 0;
  int stopAfterTurns = 0;
  eng::InputState* input = nullptr;
  std::function<void(const game::ChallengeBot::Result&)> onFinished;
  std::function<void()> onFailed;

  // Does nothing until the game is ready, opens the level exactly once, and from then on only
  // watches the turn limit.
  void Update() override {
    if (opened_) {
      // The limit must be exceeded: with 5, the run stops when the bot counts a sixth turn.
      if (stopAfterTurns > 0 && bot_ && bot_->result().turns > stopAfterTurns && onFinished) {
        onFinished(bot_->Snapshot());
        // The quit request need not end the run at once, so clearing the callback keeps later
        // frames from reporting again.
        onFinished = nullptr;
      }
      return;
    }
    game::UIControl* control = game::UIControl::gUIControl;
    // Anything not ready yet just means another try on the next frame.
    if (!control || control->mLoadingProgress < 100 || !control->uiHome || !control->uiHome->IsShow() ||
        !control->uiGameChallenge)
      return;
    // The home screen can already count as shown while the loading screen is still active.
    if (control->uiLoadingScene && control->uiLoadingScene->gameObject()->activeSelf()) return;
    // Set before the lookup, so a missing level is reported once and not on every frame.
    opened_ = true;
    std::optional<game::DataLevel> level = game::DataLevelManager::Instance()->GetDailyLevel(levelId);
    if (!level) {
      if (onFailed) onFailed();
      return;
    }
    const leveldesign::LevelDate date = leveldesign::LevelDateOf(levelId);
    const std::vector<int32_t>& months = game::DataCalendarChallenge::Instance()->GetMonths();
    // A negative answer becomes the first page.
    control->mDailyChallengeCalendarPageIndex = std::max(0, game::FirstPageOfMonth(months, date.month));
    control->mDailyChallengeMonth = date.month;
    control->mDailyChallengeDate = date.day;
    control->mDailyChallengeId = levelId;
    control->mChallengeLevel = *level;
    // The bot and the chosen day are in place before the home screen closes, so the challenge
    // screen finds them when it takes over.
    bot_ = game::ChallengeBot::Attach(gameObject()->scene(), input, seed, onFinished);
    bot_->SetAimError(aimErrorDegrees);
    control->uiHome->SetSonDialog(control->uiGameChallenge.Get());
    control->uiHome->Close(true);
  }

 private:
  bool opened_ = false;
  eng::Handle<game::ChallengeBot> bot_;
};

}  // namespace

std::string FormatOutcome(const LevelOutcome& o) {
  return "proof: level " + std::to_string(o.levelId) + ", " + (o.won ? "won" : "lost") + ", turns " +
         std::to_string(o.turns) + ", score " + std::to_string(o.score) + ", balls " + std::to_string(o.balls);
}

// Accepts a line only if all five fields are read and the word is won or lost; anything else gives
// nullopt, which lets callers feed it mixed output.
std::optional<LevelOutcome> ParseOutcome(const std::string& line) {
  LevelOutcome o;
  char result[8] = {};
  // Seven letters at most plus the closing zero just fill `result`.
  if (std::sscanf(line.c_str(), "proof: level %d, %7[a-z], turns %d, score %d, balls %d", &o.levelId, result, &o.turns,
                  &o.score, &o.balls) != 5)
    return std::nullopt;
  const std::string word = result;
  if (word != "won" && word != "lost") return std::nullopt;
  o.won = word == "won";
  return o;
}

std::optional<LevelOutcome> ProveLevel(int levelId, const ProofOptions& proof) {
  std::string pattern = (std::filesystem::temp_directory_path() / "brickvolley-proof-XXXXXX").string();
  // mkdtemp writes the final name into `pattern` itself, so the path is taken from it only after
  // the call.
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  const std::filesystem::path dataDir = pattern;

  eng::HostOptions options;
  options.headless = true;
  options.dataDir = dataDir.string();
  options.seed = proof.seed;
  options.seconds = kGameSecondsLimit;
  options.screenshot = proof.screenshot;
  eng::HostDef def;
  def.title = "Brick Volley level proof";
  // Filled only by onFinished, so it stays empty when the level does not open or time runs out. It
  // is declared outside the block because the host's callbacks write to it.
  std::optional<LevelOutcome> outcome;
  {
    eng::Host host(def, options);
    host.Run([&](eng::Scene& scene, eng::Host& h) {
      // The callback refers to this host but is stored in a static member, so it is cleared below
      // before the host is destroyed.
      game::UIControl::gQuitApp = [&h] { h.RequestQuit(); };
      game::BuildAppScene(scene, {static_cast<float>(def.width), static_cast<float>(def.height)});
      auto* director = scene.CreateObject("ProofDirector")->AddComponent<ProofDirector>();
      director->levelId = levelId;
      director->seed = proof.seed;
      director->aimErrorDegrees = proof.aimErrorDegrees;
      director->stopAfterTurns = proof.stopAfterTurns;
      director->input = &h.input();
      director->onFinished = [&outcome, &h, levelId](const game::ChallengeBot::Result& r) {
        outcome = LevelOutcome{levelId, r.won, r.turns, r.score, r.balls};
        h.RequestQuit();
      };
      director->onFailed = [&h] { h.RequestQuit(); };
    });
    game::UIControl::gQuitApp = nullptr;
  }
  // By now the host is gone. The log is closed before the directory is removed, so a log file kept
  // there is no longer open.
  eng::Log::CloseFile();
  std::error_code ec;
  // A failed clean-up does not throw and does not change the outcome.
  std::filesystem::remove_all(dataDir, ec);
  return outcome;
}

}  // namespace levelproof
