#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

/// A scene-authored tween: one or more tracks on its object (or another target) that can be
/// played forwards, backwards or restarted from the start, and that reports its duration.
/// Dialog entry animations, the in-game buttons and the banners are made of these.
namespace eng {

/// One animated value of a clip, from `from` to `to` over [delay, delay + duration] of the clip.
struct TweenTrack {
  enum class Kind { AnchoredPosition, LocalPosition, Scale, Rotation, Custom };
  Kind kind = Kind::AnchoredPosition;
  Vec2 from{}, to{};
  float delay = 0;
  float duration = 0.3f;
  Ease ease = kDefaultEase;
  std::function<void(float)> setter;  // Custom: receives Lerp(from.x, to.x, eased)
};

class TweenClip : public Component {
 public:
  /// Where the clip must stand, at rest, for the controls on its object and under it to take a
  /// press: a button that slides in takes no tap until it has come to rest in its place, nor while
  /// it slides out. Its graphics still catch the touch, so nothing under them gets it either.
  enum class Touchable { Always, AtRestAtStart, AtRestAtEnd };

  std::vector<TweenTrack> tracks;
  Touchable touchable = Touchable::Always;
  int loops = 1;              // -1: forever (Duration then reports one loop)
  bool unscaledTime = false;  // dialogs animate in real time when the game is paused
  bool autoPlay = false;      // restart whenever the object becomes active
  /// Called when a forward play reaches the end / a backward play reaches the start.
  std::function<void()> onForwardComplete;
  std::function<void()> onBackwardComplete;

  TweenClip& AddTrack(TweenTrack track) { tracks.push_back(std::move(track)); return *this; }

  /// Plays forwards from the start.
  void Restart();
  /// Plays forwards from where the clip stands.
  void PlayForward();
  /// Plays backwards from where the clip stands.
  void PlayBackwards();
  /// Jumps to the start (or the end) without playing.
  void GotoStart();
  void GotoEnd();
  /// Length of one pass in seconds, loops included (forever counts once).
  [[nodiscard]] float Duration() const;
  [[nodiscard]] bool IsPlaying() const { return direction_ != 0; }
  [[nodiscard]] float Position() const { return time_; }
  /// Whether the controls it moves take presses now (see Touchable).
  [[nodiscard]] bool LetsTouch() const;

  void OnEnable() override;
  void Update() override;

 private:
  void Evaluate();
  [[nodiscard]] float OneLoop() const;
  float time_ = 0;     // seconds into the clip, 0 to Duration()
  int direction_ = 0;  // +1 forwards, -1 backwards, 0 stopped
};

}  // namespace eng
