#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

/// One weekday header of the calendar grid.
namespace game {

class UIDailyChallengeCalendarWeekItem : public eng::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/UIDailyChallengeCalendarWeekItem";

  eng::Handle<eng::Text> mText;

  /// A new header from its template under `parent`; null when the template is missing.
  static UIDailyChallengeCalendarWeekItem* Create(eng::GameObject* parent);
  void SetWeekText(const std::string& week) {
    if (mText) mText->SetText(week);
  }
};

}  // namespace game
