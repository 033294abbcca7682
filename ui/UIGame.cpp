/*
 * Carries a classic game from the moment the screen is shown until it is left: AfterShow calls
 * startNewGame, which resumes a saved board or begins at a checkpoint, and the board and player
 * take over from there. A loss and its continuation are linked by gameOverFloorIndex, where -1
 * means that no loss is pending. Leaving and retrying both go through GameGiveUp, which empties
 * the field, so the save has to be written or cleared before that call.
 */
#include "ui/UIGame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "play/Board.h"
#include "play/Player.h"
#include "play/PropPrices.h"
#include "play/Speaker.h"
#include "save/DataStatistics.h"
#include "save/DataUser.h"
#include "ui/GameContext.h"
#include "ui/UIControl.h"
#include "ui/UIFloatDialog.h"

namespace game {

namespace {

constexpr const char* kBestPrefix = "Best :  ";
constexpr const char* kHalveText = "Halve  All  Bricks  Rank!";
constexpr const char* kBreakRowText = "Break  Bottom  Row  Bricks!";

void SetLabel(const eng::Handle<eng::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

void UIGame::BeforeShow() {
  ResetDataState();
  UpdateDataState();
  if (mDragGuide) mDragGuide->SetActive(true);
}

void UIGame::AfterShow() {
  startNewGame();
  UIControl* control = Controller();
  // Read after startNewGame, which has by then reported this game to the statistics through
  // StartGame.
  if (Context().Statistics()->playTimes() == 1 && control) control->ShowGuide();
}

void UIGame::AfterClose() {
  PlayScreen::AfterClose();
  // The hidden screen stops the banners' sequences: none may wait on screen for the next game.
  PutAwayBanners();
}

void UIGame::PutAwayBanners() {
  PlayScreen::PutAwayBanners({&mCheckpointAnim, &mResumeChallengeAnim, &mStartCheckpointAnim});
}

Player* UIGame::ScreenPlayer() const { return mPlayer.Get(); }

void UIGame::ResetDataState() {
  SetLabel(mScore, "");
  SetLabel(mBestScore, kBestPrefix);
  SetLabel(mCoin, "");
}

// Floors count from 0 and the score from 1, so floor 0 shows as score 1. The best label is read
// back from the user data after SetBestScore, so it shows the stored record and not simply this
// score.
void UIGame::UpdateState(int32_t currentFloor) {
  mCurrentScore = currentFloor + 1;
  DataUser* user = Context().User();
  user->SetBestScore(mCurrentScore);
  SetLabel(mScore, std::to_string(mCurrentScore));
  SetLabel(mBestScore, kBestPrefix + std::to_string(user->GetDataUser().bestScore));
}

void UIGame::startNewGame() {
  // Taken before UpdateState(0) hands a score of 1 to SetBestScore, so that IsNewBest compares
  // with the record as it stood before this game.
  mBestBeforeGame = Context().User()->GetDataUser().bestScore;
  mCurrentScore = 0;
  UpdateState(0);
  UpdateDataState();
  gameOverFloorIndex = -1;

  DataUser* user = Context().User();
  // Both grids are copied, so setting up the board works from fixed values even if the save
  // changes meanwhile.
  const IntGrid savedBoard = user->GetDataUser().boardList;
  const IntGrid savedValues = user->GetBoardValueList();
  eng::Log::Info("Last time boardList.Count = " + std::to_string(savedBoard.size()));

  if (savedBoard.empty()) {
    int32_t checkpoint = user->GetCheckPoint();  // a floor from 0 to the best score
    // The checkpoint serves as both starting floor and ball count: 30 starts the board at
    // checkpoint 30 with 30 balls. A stored 0 is raised to 1, since a volley needs at least one
    // ball.
    if (checkpoint == 0) checkpoint = 1;
    user->SetBallNum(checkpoint);
    mCurrentBallsNum = checkpoint;
    if (mBoard) mBoard->StartCheckPointNewGame(checkpoint);
    if (mPlayer) mPlayer->StarNewGame();
    // The checkpoint is used up by this start. Unless another is stored, the next game without a
    // saved board begins from 1.
    user->SetCheckPoint(1);
  } else {
    mCurrentBallsNum = user->GetDataUser().ballNum;
    if (mCurrentBallsNum < 1) {
      // A volley of no balls never lands, so the turn would never end.
      eng::Log::Warning("Saved ballNum = " + std::to_string(mCurrentBallsNum) + ": the game goes on with 1 ball");
      mCurrentBallsNum = 1;
    }
    if (mBoard) mBoard->StartNewGame(savedBoard, savedValues);
    if (mPlayer) mPlayer->StarNewGame();
  }
  Context().Statistics()->StartGame();
}

void UIGame::ShowCheckPoint() {
  // The board decides whether there is a checkpoint to announce; when it returns false, neither
  // the sound nor the banner plays.
  if (!mBoard || !mBoard->ShowCheckPoint()) return;
  if (Speaker* speaker = Context().Sound()) speaker->PlayNewCheckPoint();
  PlayBannerOf(kCheckpointBanner, mCheckpointAnim);
}

void UIGame::ShowResumeChallenge() { PlayBannerOf(kResumeBanner, mResumeChallengeAnim); }

void UIGame::ShowStartCheckpoint(int32_t checkpoint) {
  std::string text = checkpoint > 1 ? "Level   " + std::to_string(checkpoint) + "   Checkpoint" : "";
  // A game from floor 1 has nothing to announce: no empty plate.
  const bool announce = !text.empty();
  // Set even when empty, so that the text of an earlier checkpoint does not stay in the label. The
  // text is moved away here, which is why announce is worked out beforehand.
  SetLabel(mStartCheckpointText, std::move(text));
  if (announce) PlayBannerOf(kStartBanner, mStartCheckpointAnim);
}

void UIGame::GameOver(int32_t overFloorIndex) {
  gameOverFloorIndex = overFloorIndex;
  if (UIControl* control = Controller()) control->ShowOneMoreChance(kClassicType);
  // The user data is cleared without waiting for the player's answer to the offer. A continue
  // relies on the bricks still on the board and on gameOverFloorIndex instead.
  Context().User()->ClearData();
  eng::Log::Info("GameOver!");
}

void UIGame::ShowLostOffer() {
  if (UIControl* control = Controller()) control->ShowContinue();
}

void UIGame::GameContinue() {
  UpdateDataState();
  // After a loss on floor 12 the board gets ContinueGame(12) and the index returns to -1, so a
  // second call only refreshes the labels.
  if (gameOverFloorIndex != -1) {
    if (mBoard) mBoard->ContinueGame(gameOverFloorIndex);
    gameOverFloorIndex = -1;
  }
}

void UIGame::GameGiveUp() {
  CloseDragGuide();
  PutAwayBanners();
  gameOverFloorIndex = -1;
  if (mBoard) mBoard->DestroyAllChild();
  if (mPlayer) mPlayer->DestroyAllBalls();
  ResetDataState();
}

void UIGame::GameRetry() {
  // Must come before startNewGame, which would otherwise resume any board still in the save.
  Context().User()->ClearData();
  GameGiveUp();
  startNewGame();
}

void UIGame::GameBackHome(bool saveProgress) {
  if (saveProgress) {
    // Saving has to precede GameGiveUp, which destroys the bricks that make up the progress.
    if (mBoard) mBoard->SaveProgress();
  } else {
    Context().User()->ClearData();
  }
  GameGiveUp();
}

int32_t UIGame::GetCurrentFloor() const { return mBoard ? mBoard->GetCurrentFloor() : 0; }

void UIGame::BricksCutValue() {
  // The effect is passed to BuyProp as a callback, so the board stays untouched until BuyProp runs
  // it.
  BuyProp(kHalveText, kHalvePrice, [this] {
    if (mBoard) mBoard->BricksCutValue();
  });
}

void UIGame::BricksCutRow() {
  BuyProp(kBreakRowText, kBreakRowPrice, [this] {
    if (mBoard) mBoard->BricksCutRow();
  });
}

}  // namespace game
