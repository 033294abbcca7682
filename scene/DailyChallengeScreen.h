#pragma once
#include "engine/core/GameObject.h"

/// The daily challenge's calendar screen and the templates of its grid.
namespace game {

class UIDailyChallenge;

/// Registers "Prefabs/UIDailyChallengeCalendarMonthItem", "...DateItem" and "...WeekItem".
void RegisterCalendarPrefabs();

/// The calendar screen (object "UIDailyChallenge"): back button, title and coins, the month
/// title between the page buttons, the month's progress, the month grid and its play panel.
UIDailyChallenge* BuildDailyChallengeScreen(eng::GameObject* canvas);

}  // namespace game
