#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "bots/AdCloser.h"
#include "bots/BotSteps.h"
#include "bots/ChallengeBot.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Input.h"
#include "engine/ui/ScriptedFinger.h"

/// The daily challenge bot (`--autoplay-challenge`): from the home screen it taps Daily
/// Challenge, plays the day the calendar opens on (today, as the local clock reads it) with the
/// challenge bot, never pays for a continue, collects the reward after a win or goes back to the
/// calendar after a loss, then reports one line. Every tap goes through the real input path.
/// Lives on its own object, first in the scene; the input state belongs to the host.
namespace game {

class ChallengeAutoPlay : public eng::Component {
 public:
  /// Gives up when nothing moves on for this many real seconds.
  static constexpr float kStuckSeconds = 300;

  /// Adds the bot to `scene`. `onFinished` receives
  /// "challenge: day YYYY-MM-DD level L, won|lost, turns T, score S, coins C" once.
  static ChallengeAutoPlay* Attach(eng::Scene& scene, eng::InputState* input, uint32_t seed,
                                   std::function<void(std::string line)> onFinished);

  [[nodiscard]] bool finished() const { return finished_; }
  [[nodiscard]] std::string Summary() const;

  void Update() override;

 private:
  /// The walk from the home screen to the calendar, the day, the level and back, one step after another.
  BotSteps Walk();
  /// Taps the button once it has stood still for a moment; true when tapped.
  bool TapWhenSettled(eng::Transform* button);
  /// Starts the next step afresh: its patience and the stuck clock begin again.
  void Advance();
  void Finish();

  eng::InputState* input_ = nullptr;
  AdCloser adCloser_;
  uint32_t seed_ = 0;
  std::function<void(std::string)> onFinished_;
  eng::ScriptedFinger finger_;
  eng::Handle<ChallengeBot> bot_;
  ChallengeBot::Result result_;
  BotSteps steps_;
  bool finished_ = false;
  float settledSeconds_ = 0;
  float stuckSeconds_ = 0;
};

}  // namespace game
