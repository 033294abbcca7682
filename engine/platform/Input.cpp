/*
 * Turns SDL events into per-frame touch, mouse, scroll, back, quit and background state. PollInput
 * starts a new frame, sets the pixel mapping and then feeds in the waiting events. Pointer events
 * go through a queue in each slot, which holds back a change that would hide another within the
 * same frame. Slot 0 serves the mouse and can be lent to a finger, while further fingers get slots
 * of their own.
 */
#include "engine/platform/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Display.h"

namespace eng {

// Slot 0 exists from the start, since the mouse code takes the front slot without checking.
InputState::InputState() { slots_.emplace_back(); }

// Ages the state by one frame: one-frame flags are cleared, ended touches are released and the
// rest become stationary. Held-back events are applied last, or the reset would wipe out the
// phases they set.
void InputState::NewFrame() {
  backPressed_ = false;
  resized_ = false;
  scrollDelta_ = {};
  for (Slot& slot : slots_) {
    if (slot.active) {
      if (slot.touch.phase == TouchPhase::Ended) {
        slot.active = false;
        // Unbinding the finger from slot 0 lets real mouse events use that slot again.
        slot.sdlFinger = -1;
      } else {
        slot.touch.phase = TouchPhase::Stationary;
      }
    }
    slot.touch.deltaPosition = {};
    // Later moves in the frame measure their delta from here.
    slot.lastFramePosition = slot.touch.position;
    slot.changedThisFrame = false;
  }
  // Finished extra fingers give their place back; slot 0 always stays.
  for (size_t i = slots_.size(); i-- > 1;)
    if (!slots_[i].active && slots_[i].pending.empty()) slots_.erase(slots_.begin() + static_cast<long>(i));
  for (Slot& slot : slots_) Drain(slot);
}

void InputState::SetPixelMapping(float pointsToPixels, Vec2 frameSize) {
  // A ratio of zero or less would collapse or mirror mouse positions, so 1 is used instead.
  pointsToPixels_ = pointsToPixels > 0 ? pointsToPixels : 1;
  frameSize_ = frameSize;
}

// Events pass through the queue even when they can apply at once, so a new one cannot overtake one
// that is still waiting.
void InputState::Queue(Slot& slot, PointerAction action, Vec2 position) {
  slot.pending.push_back({action, position});
  Drain(slot);
}

void InputState::Drain(Slot& slot) {
  while (!slot.pending.empty() && ApplyNow(slot, slot.pending.front())) slot.pending.pop_front();
}

// Returns false when the event must wait for a later frame, which also holds up those queued
// behind it. A quick tap shows why: the down gives Began in this frame, the up waits, and after
// the next NewFrame it gives Ended.
bool InputState::ApplyNow(Slot& slot, const PointerEvent& event) {
  const bool isMouse = &slot == &slots_.front();
  const bool ended = slot.active && slot.touch.phase == TouchPhase::Ended;
  switch (event.action) {
    case PointerAction::Down:
      // The release has to stay visible for its frame before the slot can begin a new touch.
      if (ended) return false;
      if (slot.active) return true;  // already down
      slot.active = true;
      slot.changedThisFrame = true;
      slot.touch = {slot.fingerId, event.position, {}, TouchPhase::Began};
      slot.lastFramePosition = event.position;
      break;
    case PointerAction::Move:
      if (slot.active && !ended) {
        slot.touch.position = event.position;
        // Measured from the start of the frame, not from the previous event: from x 100, moves to
        // 110 and then 130 give a delta of 30.
        slot.touch.deltaPosition = event.position - slot.lastFramePosition;
        // A touch that began in this frame stays Began when it moves, so its start is not missed.
        if (slot.touch.phase != TouchPhase::Began) slot.touch.phase = TouchPhase::Moved;
      }
      break;
    case PointerAction::Up:
      if (!slot.active || ended) return true;  // nothing to release
      // The press was applied in this same frame, so the release waits until readers have seen it.
      if (slot.changedThisFrame) return false;
      slot.changedThisFrame = true;
      slot.touch.position = event.position;
      slot.touch.deltaPosition = event.position - slot.lastFramePosition;
      slot.touch.phase = TouchPhase::Ended;
      break;
  }
  // Moves without a press reach this too, so the mouse position follows hovering, and it follows a
  // finger that holds slot 0.
  if (isMouse) mousePosition_ = event.position;
  return true;
}

// Looks for the slot already bound to the finger and binds one only when asked. Slot 0 is
// preferred while idle, so a lone finger also reads as the mouse.
InputState::Slot* InputState::SlotForFinger(int64_t sdlFinger, bool create) {
  for (Slot& slot : slots_)
    if (slot.sdlFinger == sdlFinger) return &slot;
  if (!create) return nullptr;
  Slot& mouse = slots_.front();
  if (!mouse.active && mouse.pending.empty() && mouse.sdlFinger < 0) {
    mouse.sdlFinger = sdlFinger;
    return &mouse;
  }
  // Takes the lowest id from 1 up that no slot uses: with 1 and 3 taken, the new finger gets 2.
  int fingerId = 1;
  while (std::any_of(slots_.begin(), slots_.end(), [&](const Slot& slot) { return slot.fingerId == fingerId; }))
    ++fingerId;
  Slot& slot = slots_.emplace_back();
  slot.fingerId = fingerId;
  slot.sdlFinger = sdlFinger;
  return &slot;
}

void InputState::HandleEvent(const SDL_Event& event) {
  // While a finger holds slot 0, mouse buttons and motion are ignored so the two do not mix in one
  // touch.
  const bool mouseIsFree = slots_.front().sdlFinger < 0;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events that SDL makes up from fingers are already reported as those fingers.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseIsFree) break;
      Queue(slots_.front(), event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
            Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)) * pointsToPixels_);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseIsFree) break;
      Queue(slots_.front(), PointerAction::Move,
            Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)) * pointsToPixels_);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger-down may bind a slot; a motion or release of an unknown finger is dropped.
      Slot* slot = SlotForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (!slot) break;
      const PointerAction action = event.type == SDL_FINGERDOWN   ? PointerAction::Down
                                   : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                : PointerAction::Move;
      // SDL gives finger positions as fractions of the window, so 0.5 on a frame 1080 wide is
      // pixel 540. Mouse positions come in window points and are scaled by the ratio instead.
      Queue(*slot, action, {event.tfinger.x * frameSize_.x, event.tfinger.y * frameSize_.y});
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel reports negated amounts, and this turns them back. Several wheel events in
      // one frame add up.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      scrollDelta_ += Vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip;
      break;
    }
    case SDL_KEYDOWN:
      // Key repeats are skipped, so holding the key counts as one press.
      if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK ||
                                event.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
        backPressed_ = true;
      break;
    case SDL_QUIT:
      quitRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized_ = true;
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN ||
          event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        inBackground_ = true;
      if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        inBackground_ = false;
      break;
    default:
      break;
  }
}

// Takes frame pixels, so no scaling is applied, and the event obeys the same queue rules as a real
// one.
void InputState::InjectPointer(PointerAction action, Vec2 pixelPosition) {
  Queue(slots_.front(), action, pixelPosition);
}

// A touch that ended in this frame still counts, so its Ended phase can be read.
int InputState::TouchCount() const {
  int count = 0;
  for (const Slot& slot : slots_) count += slot.active ? 1 : 0;
  return count;
}

// The index counts active slots, not slot positions, so it can mean another touch in the next
// frame; past the end a default touch is returned.
Touch InputState::GetTouch(int index) const {
  for (const Slot& slot : slots_)
    if (slot.active && index-- == 0) return slot.touch;
  return {};
}

bool InputState::GetMouseButton(int button) const {
  const Slot& mouse = slots_.front();
  return button == 0 && mouse.active && mouse.touch.phase != TouchPhase::Ended;
}

bool InputState::GetMouseButtonDown(int button) const {
  const Slot& mouse = slots_.front();
  return button == 0 && mouse.active && mouse.touch.phase == TouchPhase::Began;
}

bool InputState::GetMouseButtonUp(int button) const {
  const Slot& mouse = slots_.front();
  return button == 0 && mouse.active && mouse.touch.phase == TouchPhase::Ended;
}

void PollInput(InputState& state, const Display& display) {
  // Must come before the new events, as it clears last frame's flags and applies older held-back
  // events first.
  state.NewFrame();
  const IntSize size = display.PixelSize();
  // Set before polling, because positions are converted as each event is handled.
  state.SetPixelMapping(display.PointsToPixels(), {static_cast<float>(size.w), static_cast<float>(size.h)});
  SDL_Event event;
  while (SDL_PollEvent(&event)) state.HandleEvent(event);
}

}  // namespace eng
