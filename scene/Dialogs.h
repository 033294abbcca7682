#pragma once

/// Templates of every pop-up of the shell, registered as "Prefabs/" + the dialog's name:
/// UIPause, UIOption, UIOneMoreChance, UIContinue (the game's pop-ups) and UITipPayConfirm,
/// UITipNoStars, UITipGetGift, UITipGuide, UITipPropsGuide, UITipRate, UITipVideoOpen,
/// UITipVideoUnavailable, UITipLevelUnavailable (the tips). Each is a full-screen dimmed root carrying its dialog.
namespace game {

void RegisterDialogPrefabs();
void RegisterGameDialogPrefabs();
void RegisterTipDialogPrefabs();
/// UIDailyChallengeWin and UIDailyChallengeLose.
void RegisterResultDialogPrefabs();

}  // namespace game
