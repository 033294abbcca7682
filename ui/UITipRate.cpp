/*
 * Wires the star toggles to the rating methods once, then clears them before each show so that a
 * star switched on counts as a new rating.
 */
#include "ui/UITipRate.h"

#include <string>

#include "engine/services/Log.h"

namespace game {

void UITipRate::Init() {
  if (mStars.size() != kStarCount) return;
  void (UITipRate::*handlers[kStarCount])(bool) = {&UITipRate::StarOne, &UITipRate::StarTow, &UITipRate::StarThree,
                                                    &UITipRate::StarFour, &UITipRate::StarFive};
  // The listener tests this handle before calling, in case the tip is gone.
  eng::Handle<UITipRate> self = this;
  for (size_t i = 0; i < kStarCount; ++i) {
    if (!mStars[i]) continue;
    auto handler = handlers[i];
    mStars[i]->onValueChanged.AddListener([self, handler](bool isOn) {
      if (self) (self.Get()->*handler)(isOn);
    });
  }
  // Stays false after the early return, so BeforeShow tries again; once true it keeps BeforeShow
  // from adding duplicate listeners.
  init = true;
}

void UITipRate::BeforeShow() {
  if (!init) Init();
  // Clearing can't submit a rating, because the star handlers ignore false.
  for (const auto& star : mStars)
    if (star) star->SetIsOn(false);
}

void UITipRate::StarMark(int32_t n) {
  if (IsClosing()) return;  // a second star while the first closes the tip
  eng::Log::Info("Rate: " + std::to_string(n));
  Close(true);
}

}  // namespace game
