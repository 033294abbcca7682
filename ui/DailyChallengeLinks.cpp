/*
 * Keeps one table of function pointers and forwards each call through it, testing the entry first.
 */
#include "ui/DailyChallengeLinks.h"

namespace game {

namespace {
// Starts as constant nulls, so installing during another file's static initialisation is not
// undone.
DailyChallengeLinks gDailyChallengeLinks;
}  // namespace

// Replaces the whole table, unset entries included.
void InstallDailyChallengeLinks(DailyChallengeLinks links) { gDailyChallengeLinks = links; }

UIDialog* DailyChallengeScreen(const UIControl& control) {
  return gDailyChallengeLinks.calendar ? gDailyChallengeLinks.calendar(control) : nullptr;
}

void UpdateDailyChallengeCoins(UIControl& control) {
  if (gDailyChallengeLinks.updateCoins) gDailyChallengeLinks.updateCoins(control);
}

void SetChallengeWinScore(UIFloatDialog& win, int32_t score) {
  if (gDailyChallengeLinks.setWinScore) gDailyChallengeLinks.setWinScore(win, score);
}

}  // namespace game
