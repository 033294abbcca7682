/*
 * Polls labels and the board for changes, so the code that changes them never has to notify it.
 * The alarm asks its `warning` callback each frame, which AddDeadlineAlarm binds to the board scan
 * here, while the caption is chosen only on enabling.
 */
#include "scene/FieldFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "play/Board.h"
#include "play/NewBrick.h"
#include "save/DataFastVolleys.h"
#include "ui/GameContext.h"
#include "ui/UIDialog.h"

namespace game {

namespace {
constexpr float kLitAlpha = 1;
constexpr float kLitHeightFactor = 2.5f;
constexpr float kGlowAlpha = 0.32f;
// Only the lowest floors can hold a warning brick; older ones have been cleared or lost.
constexpr int32_t kFloorsLookedAt = 3;
}  // namespace

void LabelPop::LateUpdate() {
  eng::Text* text = label.Get();
  if (!text) return;
  if (popLeft_ > 0) {
    popLeft_ = std::max(0.0f, popLeft_ - scene().time().unscaledDeltaTime);
    const float left = popLeft_ / kPopSeconds;
    // Squaring makes the settle fast, then gentle: halfway through the scale is 1 + 0.4 * 0.25 =
    // 1.1, and the clamp above ends it at exactly 1.
    text->transform().SetLocalScale(1 + (kPopScale - 1) * left * left);
  }
  // Leaving before restText_ is stored means a volley's net change still pops once at rest, while
  // a count that returns to its old value does not.
  if (text->text.empty() || (atRest && !atRest()) || text->text == restText_) return;
  const bool first = !seen_;
  seen_ = true;
  restText_ = text->text;
  if (!first) popLeft_ = kPopSeconds;
}

void DeadlineAlarm::Start() {
  if (eng::Image* m = mark.Get()) {
    quietColor_ = m->color;
    quietHeight_ = m->transform().sizeDelta().y;
  }
}

bool WarningRowTaken(const PlayField& board, int32_t warningDistance) {
  const int32_t floors = static_cast<int32_t>(board.mAllBricks.size());
  const int32_t warningRow = board.mCurrentFloorIndex - warningDistance;
  // With floor index 8 and distance 6 this scans rows 0 to 2; a negative warning row scans
  // nothing.
  for (int32_t row = std::max(0, warningRow - kFloorsLookedAt + 1); row <= warningRow && row < floors; ++row)
    for (const auto& brick : board.mAllBricks[row])
      if (brick && brick->IsWarning()) return true;
  return false;
}

void DeadlineAlarm::Update() {
  eng::Image* m = mark.Get();
  if (!m) return;
  const bool lit = warning && warning();
  if (lit) {
    time_ += scene().time().deltaTime;
    const float beat = 0.5f + 0.5f * std::cos(2 * eng::kPi * time_ / kPulseSeconds);  // 1 at each beat
    m->color = quietColor_.WithAlpha(kLitAlpha);
    // Scales from the height saved in Start, so pulses never accumulate: a mark 4 high swings
    // between 4 and 10.
    m->transform().SetSizeDelta({m->transform().sizeDelta().x, quietHeight_ * (1 + (kLitHeightFactor - 1) * beat)});
    if (eng::Image* g = glow.Get()) g->color.a = kGlowAlpha * (0.4f + 0.6f * beat);
  } else if (lit_) {
    // Runs once, on the frame the warning ends; zeroing the time makes the next alarm start at
    // full beat.
    time_ = 0;
    m->color = quietColor_;
    m->transform().SetSizeDelta({m->transform().sizeDelta().x, quietHeight_});
    if (eng::Image* g = glow.Get()) g->color.a = 0;
  }
  lit_ = lit;
}

void SpeedUpCaption::OnEnable() {
  const DataFastVolleys* fast = UIDialog::ContextOf(gameObject()).FastVolleys();
  if (eng::Text* text = label.Get()) text->SetText(fast && fast->IsOn() ? kFastVolleysCaption : kCaption);
}

}  // namespace game
