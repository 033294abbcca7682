#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace eng {

class Display;

enum class TouchPhase { Began, Moved, Stationary, Ended };
enum class PointerAction { Down, Move, Up };

/// One finger (or the mouse, finger 0) in screen pixels during this frame.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  ///< movement since the last frame, in pixels
  TouchPhase phase = TouchPhase::Began;
};

/// What the player does this frame, in screen pixels (y down). The mouse's left button is
/// touch 0 (fingerId 0); real fingers follow it. A touch changes phase at most once a frame:
/// a press and release in one frame are seen as Began, then Ended in the next frame.
class InputState {
 public:
  InputState();

  /// Ages the last frame: Ended touches go, Began/Moved become Stationary, one-frame flags clear;
  /// then events that waited for this frame are applied.
  void NewFrame();
  /// Window points to pixels (mouse events) and the frame size (normalised finger events).
  void SetPixelMapping(float pointsToPixels, Vec2 frameSize);
  /// Feeds one SDL event (mouse, finger, key, window, quit).
  void HandleEvent(const SDL_Event& event);

  /// Acts as the mouse would (touch 0); used by scripted input and the autoplay bot.
  void InjectPointer(PointerAction action, Vec2 pixelPosition);
  /// Acts as the phone's back key.
  void InjectBack() { backPressed_ = true; }
  /// Turns the mouse wheel by `notches` this frame (y > 0: away from the player, x > 0: right),
  /// over the mouse's position `pixelPosition`.
  void InjectScroll(Vec2 notches, Vec2 pixelPosition) {
    scrollDelta_ += notches;
    mousePosition_ = pixelPosition;
  }

  [[nodiscard]] int TouchCount() const;
  /// The i-th current touch, 0 <= i < TouchCount(); the mouse's comes first.
  [[nodiscard]] Touch GetTouch(int index) const;
  /// Only button 0 (the left, or the first finger) is tracked.
  [[nodiscard]] bool GetMouseButton(int button) const;
  [[nodiscard]] bool GetMouseButtonDown(int button) const;
  [[nodiscard]] bool GetMouseButtonUp(int button) const;
  [[nodiscard]] Vec2 MousePosition() const { return mousePosition_; }
  /// How far the mouse wheel turned this frame, in notches (y > 0: away from the player).
  [[nodiscard]] Vec2 ScrollDelta() const { return scrollDelta_; }

  /// Escape or the phone's back key was pressed this frame.
  [[nodiscard]] bool BackPressed() const { return backPressed_; }
  /// The window was asked to close (stays set).
  [[nodiscard]] bool QuitRequested() const { return quitRequested_; }
  /// The window is minimised, hidden or out of focus: the app is in the background.
  [[nodiscard]] bool InBackground() const { return inBackground_; }
  /// The window changed size this frame.
  [[nodiscard]] bool Resized() const { return resized_; }

 private:
  struct PointerEvent {
    PointerAction action;
    Vec2 position;
  };
  struct Slot {
    int fingerId = 0;
    int64_t sdlFinger = -1;  // the SDL finger driving this slot, -1 for the mouse or none
    bool active = false;
    Touch touch;
    Vec2 lastFramePosition;
    bool changedThisFrame = false;
    std::deque<PointerEvent> pending;
  };

  void Queue(Slot& slot, PointerAction action, Vec2 position);
  void Drain(Slot& slot);
  bool ApplyNow(Slot& slot, const PointerEvent& event);  // false: it must wait for the next frame
  Slot* SlotForFinger(int64_t sdlFinger, bool create);

  std::vector<Slot> slots_;  // slot 0: the mouse (or the first finger)
  Vec2 mousePosition_;
  Vec2 scrollDelta_;
  float pointsToPixels_ = 1;
  Vec2 frameSize_{540, 960};
  bool backPressed_ = false;
  bool quitRequested_ = false;
  bool resized_ = false;
  bool inBackground_ = false;
};

/// Starts an input frame: `state.NewFrame()`, the display's pixel mapping, then every pending SDL event.
void PollInput(InputState& state, const Display& display);

}  // namespace eng
