#pragma once
#include <cstdint>
#include <functional>
#include <random>

#include "bots/VolleyFinger.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Input.h"
#include "engine/ui/ScriptedFinger.h"

/// A bot for the daily challenge screen: once the screen is up, it plays the level volley after
/// volley through the real input path (a finger's drag and release, the speed-up button tapped
/// when its gauge is full), aiming by the bots' shared rule (bots/AimRule.h), until the level is
/// cleared or lost. It never pays for anything and answers no offer: it reports and stops.
/// Lives on its own object, first in the scene; the input state belongs to the host.
namespace game {

class UIGameChallenge;

class ChallengeBot : public eng::Component {
 public:
  struct Result {
    bool won = false;
    int turns = 0;   // volleys fired
    int score = 0;   // the board's score
    int balls = 0;   // the volley's size at the end
  };

  /// A level that runs longer than this is reported lost (stuck).
  static constexpr int kMaxTurns = 300;

  /// Adds the bot to `scene`; `onFinished` is called once with the outcome.
  static ChallengeBot* Attach(eng::Scene& scene, eng::InputState* input, uint32_t seed,
                              std::function<void(const Result&)> onFinished);

  /// A player's unsteady hand: every aim drawn off by up to `degrees` either way (0, the
  /// default, aims as the rule says). The level proof measures how forgiving a level is with it.
  void SetAimError(float degrees) { aimErrorDegrees_ = degrees; }

  [[nodiscard]] bool finished() const { return finished_; }
  [[nodiscard]] const Result& result() const { return result_; }
  /// The outcome so far, with the board's score and the volley's size as they stand now.
  [[nodiscard]] Result Snapshot() const;

  void Update() override;

 private:
  enum class Step { Idle, Volley };

  [[nodiscard]] static UIGameChallenge* Screen();
  /// Closes a pop-up in the way once it has stood a while; true while one is up.
  bool WaitForPopUps(UIGameChallenge& screen);
  void Finish(bool won);

  eng::InputState* input_ = nullptr;
  std::function<void(const Result&)> onFinished_;
  std::mt19937 rng_;
  Step step_ = Step::Idle;
  VolleyFinger finger_;
  eng::ScriptedFinger tapper_;  // the speed-up button's taps
  float settleSeconds_ = 0;
  float popUpSeconds_ = 0;
  float aimErrorDegrees_ = 0;
  bool finished_ = false;
  Result result_;
};

}  // namespace game
