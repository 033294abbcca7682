#pragma once
#include <cstdint>
#include <vector>

#include "base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

/// One day cell of the calendar grid: its day, whether it has come, is today, is completed,
/// and whether it is selected. Its looks are objects of its template; its tap belongs to the
/// arrived look, so a day that has not come cannot be selected.
namespace game {

class UIDailyChallengeCalendarDateItem : public eng::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/UIDailyChallengeCalendarDateItem";

  eng::Handle<eng::GameObject> mContent;
  eng::Handle<eng::GameObject> mArrived;
  eng::Handle<eng::GameObject> mNotArrived;
  eng::Handle<eng::GameObject> mPlayableDay;
  eng::Handle<eng::GameObject> mUnplayableDay;
  eng::Handle<eng::GameObject> mFinishDay;
  eng::Handle<eng::GameObject> mUnfinishDay;
  eng::Handle<eng::GameObject> mPastDay;
  eng::Handle<eng::GameObject> mToday;
  eng::Handle<eng::GameObject> mSelected;
  std::vector<eng::Handle<eng::Text>> mText;
  int32_t mCalendarPageIndex = 0;
  int32_t mYear = 0, mMonth = 0, mDate = 0;
  bool mFinish = false;
  bool mSelect = false;
  Callback<bool, UIDailyChallengeCalendarDateItem*> mSelectCallback;

  /// A new cell from its template under `parent`; null when the template is missing.
  static UIDailyChallengeCalendarDateItem* Create(eng::GameObject* parent);

  void UpdateState(int32_t calendarPageIndex, int32_t year, int32_t month, int32_t date, bool finish);
  /// The cell's tap: toggles the selection and tells the month.
  void Select();
  void CloseSelect();
  /// Shows or hides the cell's content (cells outside the month are hidden).
  void SetActive(bool active);
  void SetSelectCallback(Callback<bool, UIDailyChallengeCalendarDateItem*> selectCallback) {
    mSelectCallback = std::move(selectCallback);
  }

  [[nodiscard]] bool isToday() const { return mIsToday; }
  [[nodiscard]] bool GetFinishState() const { return mFinish; }
  [[nodiscard]] int32_t GetCalendarPageIndex() const { return mCalendarPageIndex; }
  [[nodiscard]] int32_t GetYear() const { return mYear; }
  [[nodiscard]] int32_t GetMonth() const { return mMonth; }
  [[nodiscard]] int32_t GetDate() const { return mDate; }

 private:
  bool mIsToday = false;
};

}  // namespace game
