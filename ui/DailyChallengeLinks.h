#pragma once
#include <cstdint>

/// How the controller, the home screen and the challenge's screen reach the daily challenge's calendar
/// screen and result dialogs. Those are built on the controller, the dialog framework and the challenge's
/// screen, a layer above; they install these lookups as the library loads. Until then the calendar reads
/// as missing and the calls do nothing.
namespace game {

class UIControl;
class UIDialog;
class UIFloatDialog;

struct DailyChallengeLinks {
  /// The controller's calendar screen (`uiDailyChallenge`) as a dialog; null while it has none.
  UIDialog* (*calendar)(const UIControl& control) = nullptr;
  /// Redraws the calendar screen's coin label.
  void (*updateCoins)(UIControl& control) = nullptr;
  /// Shows the score on a win dialog just made from its template.
  void (*setWinScore)(UIFloatDialog& win, int32_t score) = nullptr;
};
void InstallDailyChallengeLinks(DailyChallengeLinks links);

[[nodiscard]] UIDialog* DailyChallengeScreen(const UIControl& control);
void UpdateDailyChallengeCoins(UIControl& control);
void SetChallengeWinScore(UIFloatDialog& win, int32_t score);

}  // namespace game
