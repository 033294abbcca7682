#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

/// Feedback of the classic screen laid over the rules: counters that pop when their value
/// changes, the deadline that lights while a brick stands in the warning row, and the speed-up
/// button's caption. Each watches what it shows once a frame and allocates nothing then.
namespace game {

class PlayField;

/// Pops its label (a quick grow and settle) when the text changes to a new, non-empty value while
/// `atRest` holds; changes made meanwhile (the ball count ticking down during a volley) and blank
/// moments are not popped.
class LabelPop : public eng::Component {
 public:
  static constexpr float kPopScale = 1.4f;
  static constexpr float kPopSeconds = 0.28f;

  eng::Handle<eng::Text> label;
  /// Null: always at rest.
  std::function<bool()> atRest;

  void LateUpdate() override;
  /// True while the pop plays.
  [[nodiscard]] bool IsPopping() const { return popLeft_ > 0; }

 private:
  std::string restText_;
  bool seen_ = false;
  float popLeft_ = 0;
};

/// Lights the deadline mark (brighter, thicker, pulsing with a glow) while `warning` holds, and
/// returns it to its quiet look otherwise.
class DeadlineAlarm : public eng::Component {
 public:
  static constexpr float kPulseSeconds = 0.5f;  // the warning bricks' own pulse

  std::function<bool()> warning;
  eng::Handle<eng::Image> mark;
  eng::Handle<eng::Image> glow;

  void Start() override;
  void Update() override;
  [[nodiscard]] bool IsLit() const { return lit_; }

 private:
  eng::Color quietColor_{};
  float quietHeight_ = 0;
  float time_ = 0;
  bool lit_ = false;
};

/// Whether a brick pulses in the warning row of a board whose bricks warn `warningDistance`
/// floors below the newest.
[[nodiscard]] bool WarningRowTaken(const PlayField& board, int32_t warningDistance);

/// The speed-up button's caption: "Speed  x4" with fast volleys, "Speed  x2" otherwise, set
/// whenever the screen shows (the switch lives on the home screen's options).
class SpeedUpCaption : public eng::Component {
 public:
  static constexpr const char* kCaption = "Speed  x2";
  static constexpr const char* kFastVolleysCaption = "Speed  x4";

  eng::Handle<eng::Text> label;
  void OnEnable() override;
};

}  // namespace game
