#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// The grid of one calendar month: 7 weekday headers over 42 day cells (6 weeks), the selected
/// day, and the play panel in one of three modes (today, a past day unlocked by a video, a
/// completed day replayed), each with its active button or, with nothing selected, its mask.
namespace game {

class UIDailyChallengeCalendarDateItem;
class UIDailyChallengeCalendarWeekItem;

class UIDailyChallengeCalendarMonthItem : public eng::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/UIDailyChallengeCalendarMonthItem";
  static constexpr int kDayCells = 42;
  static constexpr std::array<const char*, 7> kWeekNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

  eng::Handle<eng::GameObject> mDateItemParent;
  eng::Handle<eng::GameObject> mPlay, mPlayButton, mPlayButtonMask;
  eng::Handle<eng::GameObject> mVideoPlay, mVideoPlayButton, mVideoPlayButtonMask;
  eng::Handle<eng::GameObject> mReplay, mReplayButton, mReplayButtonMask;
  std::vector<eng::Handle<UIDailyChallengeCalendarWeekItem>> mDateOfWeekItems;
  std::vector<eng::Handle<UIDailyChallengeCalendarDateItem>> mDateOfMonthItems;
  eng::Handle<UIDailyChallengeCalendarDateItem> mSelectedPlayDate;
  Callback<int32_t, int32_t, bool> mSelectedPlayRewardCallback;
  /// (calendar page index, month, date, daily level id)
  Callback<int32_t, int32_t, int32_t, int32_t> mClickPlayCallback;

  void SetData() { CreateCalendarDateItems(); }
  void CreateCalendarDateItems();
  void UpdateData(int32_t calendarPageIndex, int32_t year, int32_t month);
  void UpdateSelectedPlay(bool select, UIDailyChallengeCalendarDateItem* date);
  void CloseSelectedPlay();
  /// The play panel's buttons: plays the selected day (a past day open only after a video).
  void Play();
  void SetClickPlayCallback(Callback<int32_t, int32_t, int32_t, int32_t> clickPlayCallback) {
    mClickPlayCallback = std::move(clickPlayCallback);
  }
  void SetSelectedPlayRewardCallback(Callback<int32_t, int32_t, bool> selectedPlayRewardCallback) {
    mSelectedPlayRewardCallback = std::move(selectedPlayRewardCallback);
  }
  [[nodiscard]] static std::string GetMonthName(int32_t monthIndex);

 private:
  enum class Mode { Play, VideoPlay, Replay };
  [[nodiscard]] static Mode ModeOf(const UIDailyChallengeCalendarDateItem& date);
  /// Shows `mode`'s panel alone, with its button when `active`, else with its mask.
  void ShowMode(Mode mode, bool active);
  /// Hands a day and its daily level id to the play callback.
  void PlayDay(int32_t calendarPageIndex, int32_t month, int32_t date);
};

}  // namespace game
