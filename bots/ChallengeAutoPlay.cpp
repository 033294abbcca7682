#include "bots/ChallengeAutoPlay.h"

#include "challenge/UIGameChallenge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"
#include "engine/ui/Controls.h"
#include "levels/DataCalendar.h"
#include "levels/screens/UIDailyChallenge.h"
#include "levels/screens/UIDailyChallengeCalendarDateItem.h"
#include "levels/screens/UIDailyChallengeCalendarMonthItem.h"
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

void ChallengeAutoPlay::Advance() {
  settledSeconds_ = 0;
  stuckSeconds_ = 0;
}

void ChallengeAutoPlay::Finish() {
  if (finished_) return;
  finished_ = true;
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
  if (finished_ || !input_) return;
  if (finger_.Lift()) return;  // a tap lasts one frame
  if (adCloser_.Hold(*input_)) return;
  stuckSeconds_ += eng::GameTime().unscaledDeltaTime;
  if (stuckSeconds_ >= kStuckSeconds) {
    eng::Log::Error("challenge autoplay: nothing moved on for " + std::to_string(static_cast<int>(kStuckSeconds)) +
                    " s; stopping");
    Finish();
    steps_.Stop();
    return;
  }
  const UIControl* control = UIControl::gUIControl;
  if (!control || !control->uiHome || !control->uiDailyChallenge || !control->uiGameChallenge) return;
  if (!steps_.running() && !finished_) steps_ = Walk();
  steps_.Resume();
}

BotSteps ChallengeAutoPlay::Walk() {
  // Each pass of a step's loop is one frame; Update resumes the walk only while the controller and
  // the home, calendar and challenge screens stand.
  const auto control = []() -> UIControl& { return *UIControl::gUIControl; };
  const auto home = [&control]() -> UIHome& { return *control().uiHome; };
  const auto calendar = [&control]() -> UIDailyChallenge& { return *control().uiDailyChallenge; };
  const auto game = [&control]() -> UIGameChallenge& { return *control().uiGameChallenge; };

  // 1. Tap Daily Challenge on the home screen and wait for the calendar. The screens stand in the
  // scene before the start-up hides them: the calendar counts only once the home screen has handed
  // over to it. A tap that did not land is tried again once the home screen has stood a while longer.
  for (bool tapped = false; !(tapped && !home().IsShow() && calendar().IsShow()); co_await BotSteps::NextUpdate{}) {
    if (home().IsShow() && home().LiveFloatSonCount() == 0 && !tapped) {
      tapped = TapWhenSettled(ActiveButton(home().gameObject(), "DailyChallenge"));
    } else if (tapped && home().IsShow() && !calendar().IsShow()) {
      settledSeconds_ += eng::GameTime().unscaledDeltaTime;
      if (settledSeconds_ >= kRetapSeconds) tapped = false;
    }
  }
  Advance();
  co_await BotSteps::NextUpdate{};

  // 2. Tap the day the calendar opens on, then its play button, until the level's screen shows. A day
  // already completed opens unselected: its cell is tapped first.
  for (; !game().IsShow(); co_await BotSteps::NextUpdate{}) {
    if (control().uiLevelUnavailable) {
      eng::Log::Error("challenge autoplay: today's level cannot be played");
      Finish();
      co_return;
    }
    UIDailyChallengeCalendarMonthItem* month = calendar().mCalendarMonthItem.Get();
    if (!month || calendar().LiveFloatSonCount() > 0 || !calendar().IsShow()) continue;
    if (eng::Transform* play = PlayButton(*month)) {
      TapWhenSettled(play);
    } else if (UIDailyChallengeCalendarDateItem* today = TodayCell(*month); today && !today->mSelect) {
      TapWhenSettled(today->mArrived ? &today->mArrived->transform() : nullptr);
    }
  }

  // 3. Play the level with the challenge bot.
  bot_ = ChallengeBot::Attach(scene(), input_, seed_, [](const ChallengeBot::Result&) {});
  Advance();
  co_await BotSteps::NextUpdate{};
  while (!(bot_ && bot_->finished())) co_await BotSteps::NextUpdate{};
  result_ = bot_->result();
  bot_->gameObject()->SetActive(false);
  Advance();
  co_await BotSteps::NextUpdate{};

  // 4. Collect the reward as it is (no video is asked for), or let the one-more-chance offer run out
  // untouched and leave the lose dialog for the calendar.
  if (result_.won) {
    while (!(control().uiDailyChallengeWin &&
             TapWhenSettled(ActiveButton(control().uiDailyChallengeWin->gameObject(), "Collect"))))
      co_await BotSteps::NextUpdate{};
  } else {
    while (!(control().uiDailyChalengeLose &&
             TapWhenSettled(ActiveButton(control().uiDailyChalengeLose->gameObject(), "Quit"))))
      co_await BotSteps::NextUpdate{};
  }
  Advance();
  co_await BotSteps::NextUpdate{};

  // 5. Back on the calendar, with the level's screen and both result dialogs gone: report.
  while (!(calendar().IsShow() && !game().IsShow() && !control().uiDailyChallengeWin && !control().uiDailyChalengeLose))
    co_await BotSteps::NextUpdate{};
  Finish();
}

}  // namespace game
