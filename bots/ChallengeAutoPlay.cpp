#include "bots/ChallengeAutoPlay.h"

#include "challenge/UIGameChallenge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"
#include "engine/ui/Controls.h"
#include "levels/DataCalendar.h"
#include "levels/UIDailyChallenge.h"
#include "levels/UIDailyChallengeCalendarDateItem.h"
#include "levels/UIDailyChallengeCalendarMonthItem.h"
#include "save/DataUser.h"
#include "ui/UIControl.h"
#include "ui/UIFloatDialog.h"
#include "ui/UIHome.h"

namespace game {

namespace {

constexpr float kSettleSeconds = 0.8f;  // real seconds a screen or dialog stands before a tap: its entry animations
constexpr float kRetapSeconds = 3;

bool Shown(const eng::Handle<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

eng::Transform* ActiveButton(eng::GameObject* root, const char* name) {
  eng::Button* button = root ? eng::FindActiveButton(root->transform(), name) : nullptr;
  return button ? &button->transform() : nullptr;
}

/// The calendar's active play button (today, a video unlock or a replay), or null.
eng::Transform* PlayButton(UIDailyChallengeCalendarMonthItem& month) {
  for (const eng::Handle<eng::GameObject>* button : {&month.mPlayButton, &month.mVideoPlayButton, &month.mReplayButton})
    if (Shown(*button)) return &(*button)->transform();
  return nullptr;
}

/// Today's cell on the page shown, or null.
UIDailyChallengeCalendarDateItem* TodayCell(UIDailyChallengeCalendarMonthItem& month) {
  for (const auto& cell : month.mDateOfMonthItems)
    if (cell && Shown(cell->mContent) && cell->isToday()) return cell.Get();
  return nullptr;
}

}  // namespace

ChallengeAutoPlay* ChallengeAutoPlay::Attach(eng::Scene& scene, eng::InputState* input, uint32_t seed,
                                             std::function<void(std::string line)> onFinished) {
  // First in the scene, so what it injects is seen by everything updated after it that frame.
  eng::GameObject* holder = scene.CreateObject("ChallengeAutoPlay");
  holder->transform().SetAsFirstSibling();
  auto* bot = holder->AddComponent<ChallengeAutoPlay>();
  bot->input_ = input;
  bot->seed_ = seed;
  bot->finger_.SetInput(input);
  bot->onFinished_ = std::move(onFinished);
  return bot;
}

std::string ChallengeAutoPlay::Summary() const {
  const UIControl* control = UIControl::gUIControl;
  const eng::CivilDate today = eng::LocalClock::Today();
  const int32_t level = control && control->mDailyChallengeId > 0 ? control->mDailyChallengeId
                                                                   : DailyLevelId(today.month, today.day);
  const int coins = DataUser::Instance() ? DataUser::Instance()->GetDataUser().coins : 0;
  return "challenge: day " + eng::FormatIsoDate(today) + " level " + std::to_string(level) + ", " +
         (result_.won ? "won" : "lost") + ", turns " + std::to_string(result_.turns) + ", score " +
         std::to_string(result_.score) + ", coins " + std::to_string(coins);
}

void ChallengeAutoPlay::Advance(Step next) {
  step_ = next;
  settledSeconds_ = 0;
  stuckSeconds_ = 0;
}

void ChallengeAutoPlay::Finish() {
  if (step_ == Step::Done) return;
  step_ = Step::Done;
  if (bot_) bot_->gameObject()->SetActive(false);
  if (onFinished_) onFinished_(Summary());
}

bool ChallengeAutoPlay::TapWhenSettled(eng::Transform* button) {
  if (!button) {
    settledSeconds_ = 0;
    return false;
  }
  settledSeconds_ += eng::GameTime().unscaledDeltaTime;
  if (settledSeconds_ < kSettleSeconds) return false;
  finger_.Tap(*button);
  settledSeconds_ = 0;
  return true;
}

void ChallengeAutoPlay::Update() {
  if (step_ == Step::Done || !input_) return;
  if (finger_.Lift()) return;  // a tap lasts one frame
  if (adCloser_.Hold(*input_)) return;
  stuckSeconds_ += eng::GameTime().unscaledDeltaTime;
  if (stuckSeconds_ >= kStuckSeconds) {
    eng::Log::Error("challenge autoplay: nothing moved on for " + std::to_string(static_cast<int>(kStuckSeconds)) +
                    " s; stopping");
    Finish();
    return;
  }
  UIControl* control = UIControl::gUIControl;
  if (!control || !control->uiHome || !control->uiDailyChallenge || !control->uiGameChallenge) return;
  UIHome& home = *control->uiHome;
  UIDailyChallenge& calendar = *control->uiDailyChallenge;
  UIGameChallenge& game = *control->uiGameChallenge;

  switch (step_) {
    case Step::OpenCalendar:
      // The screens stand in the scene before the start-up hides them: the calendar counts only
      // once the home screen has handed over to it.
      if (tapped_ && !home.IsShow() && calendar.IsShow()) {
        Advance(Step::PlayDay);
      } else if (home.IsShow() && home.LiveFloatSonCount() == 0 && !tapped_) {
        tapped_ = TapWhenSettled(ActiveButton(home.gameObject(), "DailyChallenge"));
      } else if (tapped_ && home.IsShow() && !calendar.IsShow()) {
        // A tap that did not land is tried again once the home screen has stood a while longer.
        settledSeconds_ += eng::GameTime().unscaledDeltaTime;
        if (settledSeconds_ >= kRetapSeconds) tapped_ = false;
      }
      break;
    case Step::PlayDay: {
      if (game.IsShow()) {
        bot_ = ChallengeBot::Attach(scene(), input_, seed_, [](const ChallengeBot::Result&) {});
        Advance(Step::Playing);
        break;
      }
      if (control->uiLevelUnavailable) {
        eng::Log::Error("challenge autoplay: today's level cannot be played");
        Finish();
        break;
      }
      UIDailyChallengeCalendarMonthItem* month = calendar.mCalendarMonthItem.Get();
      if (!month || calendar.LiveFloatSonCount() > 0 || !calendar.IsShow()) break;
      // A day already completed opens unselected: its cell is tapped first.
      if (eng::Transform* play = PlayButton(*month)) {
        TapWhenSettled(play);
      } else if (UIDailyChallengeCalendarDateItem* today = TodayCell(*month); today && !today->mSelect) {
        TapWhenSettled(today->mArrived ? &today->mArrived->transform() : nullptr);
      }
      break;
    }
    case Step::Playing:
      if (bot_ && bot_->finished()) {
        result_ = bot_->result();
        bot_->gameObject()->SetActive(false);
        Advance(result_.won ? Step::CollectReward : Step::LeaveLoss);
      }
      break;
    case Step::CollectReward:
      // The reward is collected as it is: no video is asked for.
      if (control->uiDailyChallengeWin) {
        if (TapWhenSettled(ActiveButton(control->uiDailyChallengeWin->gameObject(), "Collect")))
          Advance(Step::BackOnCalendar);
      }
      break;
    case Step::LeaveLoss:
      // The one-more-chance offer runs out untouched; the lose dialog then goes back to the calendar.
      if (control->uiDailyChalengeLose) {
        if (TapWhenSettled(ActiveButton(control->uiDailyChalengeLose->gameObject(), "Quit")))
          Advance(Step::BackOnCalendar);
      }
      break;
    case Step::BackOnCalendar:
      if (calendar.IsShow() && !game.IsShow() && !control->uiDailyChallengeWin && !control->uiDailyChalengeLose)
        Finish();
      break;
    case Step::Done:
      break;
  }
}

}  // namespace game
