/*
 * Exercises the dialogs around the classic game: the offer after a loss, the paid continue, gifts,
 * videos, rating, pause, options and button sounds. The fixture starts the app on a save with a
 * chosen number of coins, and its helpers lead into a game or lose it, which opens the offer; when
 * the offer's countdown runs out, the continue dialog follows. Dialogs are reached through the
 * handles of the shared control, which empty when a dialog is destroyed. Many tests call a
 * dialog's methods directly and then run frames, since closing and follow-up dialogs take time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/Audio.h"
#include "engine/services/EventBroadcaster.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/SoundSource.h"
#include "play/Player.h"
#include "save/DataFastVolleys.h"
#include "save/DataSetting.h"
#include "save/DataStatistics.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TextRuler.h"
#include "ui/AudioSourcePool.h"
#include "ui/UIButton.h"
#include "ui/UIContinue.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UIOneMoreChance.h"
#include "ui/UIOption.h"
#include "ui/UIPause.h"
#include "ui/UITipGetGift.h"
#include "ui/UITipNoStars.h"
#include "ui/UITipPayConfirm.h"
#include "ui/UITipPropsGuide.h"
#include "ui/UITipRate.h"
#include "ui/UITips.h"

namespace {

using testsupport::AppHarness;

// A saved user with no board, so the next game starts fresh, and a best score of 0, which the
// first floor already beats.
std::string CoinsRecord(int coins) {
  return R"({"coins":)" + std::to_string(coins) + R"(,"bestScore":0,"ballNum":1,"boardList":[]})";
}

/// The app at its home screen, on a save where a few games were already played.
class ShellDialogs : public testing::Test {
 protected:
  // The coins are a parameter because the save has to be written before the app reads it; derived
  // fixtures pass their own amount.
  explicit ShellDialogs(int coins = 5)
      : app({1080, 1920}, [coins](testsupport::SaveSandbox& save) {
          save.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":1})");
          save.Put("DataUserSave", CoinsRecord(coins));
          save.SeenEveryPickupGuide();
        }) {}
  void SetUp() override { ASSERT_TRUE(app.StartToHome()); }

  game::UIControl& c() { return app.control(); }
  int coins() { return game::DataUser::Instance()->GetDataUser().coins; }
  void EnterGame() { ASSERT_TRUE(app.EnterClassicGame()); }
  /// Loses the classic game and waits until the offer's countdown runs.
  game::UIOneMoreChance* LoseGame() {
    c().uiGame->GameOver(c().uiGame->GetCurrentFloor());
    auto* offer = static_cast<game::UIOneMoreChance*>(c().uiOneMoreChance.Get());
    // The wait's result is not checked here, so a caller that depends on the running countdown
    // finds out by its own expectations.
    app.RunUntil([&] { return offer->mCountDownTimeCoroutine.IsRunning(); }, 60);
    return offer;
  }
  /// A button on the canvas outside every dialog: it may be pressed again and again.
  game::UIButton* LooseButton() {
    eng::GameObject* g = c().canvas->AddChild("LooseButton");
    g->transform().MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
    return g->AddComponent<game::UIButton>();
  }
  // The cast is unchecked: the caller must name the type that the field really holds. An empty
  // handle gives null.
  template <class T>
  T* As(const eng::Handle<game::UIFloatDialog>& field) {
    return static_cast<T*>(field.Get());
  }

  AppHarness app;
};

TEST_F(ShellDialogs, CountdownCountsFiveSecondsOfPhysicsStepsThenOffersTheContinue) {
  EnterGame();
  game::UIOneMoreChance* offer = LoseGame();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->mCountDownTime->text, "5");
  EXPECT_FLOAT_EQ(offer->mRingImage->fillAmount(), 1.0f);
  // The raw pointer dangles once the offer closes, so from here on the loop looks at it through
  // the handle, which then turns empty.
  eng::Handle<game::UIOneMoreChance> handle = offer;
  const uint64_t start = app.scene().time().fixedStepCount;
  std::vector<std::string> labels{"5"};
  uint64_t stepsAtFour = 0;
  // The bound is on the app's total frame count, so a countdown that never ends fails the test
  // instead of hanging it.
  while (handle && !handle->IsClosing() && app.scene().time().frameCount < 2000) {
    app.Frame();
    // Records a label only when it changes. The handle is tested again because the frame just run
    // may have destroyed the offer.
    if (handle && handle->mCountDownTime->text != labels.back()) {
      labels.push_back(handle->mCountDownTime->text);
      if (labels.back() == "4") stepsAtFour = app.scene().time().fixedStepCount - start;
    }
  }
  // Counted in physics steps rather than frames, as the countdown is. The full run is 25 + 5 × 50
  // = 275 steps, and the limits 274 to 278 leave room for the steps that share a frame with the
  // change.
  const uint64_t steps = app.scene().time().fixedStepCount - start;
  EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  // Half a second (25 steps) of waiting, then 50 steps per second shown.
  EXPECT_GE(stepsAtFour, 25u + 49u);
  EXPECT_LE(stepsAtFour, 25u + 52u);
  EXPECT_GE(steps, 25u + 249u);
  EXPECT_LE(steps, 25u + 253u);
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(c().uiContinue); }, 60));
  EXPECT_FALSE(handle);
}

TEST_F(ShellDialogs, CountdownHoldsWhileATipFloatsAboveIt) {
  EnterGame();
  game::UIOneMoreChance* offer = LoseGame();
  eng::Handle<game::UIOneMoreChance> handle = offer;
  // Stops in the middle of the count, so that both a restart at 5 and a countdown that ran on
  // would show.
  ASSERT_TRUE(app.RunUntil([&] { return offer->mCountDownTime->text == "3"; }, 400));
  offer->WatchAd();  // no video with ads off: the unavailable tip opens above the offer
  ASSERT_TRUE(c().uiVideoUnavailable);
  EXPECT_EQ(c().uiVideoUnavailable->floatParentDialog.Get(), offer);
  EXPECT_TRUE(offer->mPauseCountDownTime);
  // Far longer than the three seconds left, so the label can still read 3 only if the countdown is
  // really held.
  app.Frames(600);
  EXPECT_EQ(offer->mCountDownTime->text, "3");
  EXPECT_TRUE(handle);
  // Closing the tip must release the hold by itself; the offer then runs out and gives way to the
  // continue dialog as usual.
  c().uiVideoUnavailable->Close(true);
  EXPECT_FALSE(offer->mPauseCountDownTime);
  ASSERT_TRUE(app.RunUntil([&] { return !handle; }, 400));
  EXPECT_TRUE(app.RunUntil([&] { return static_cast<bool>(c().uiContinue); }, 60));
}

TEST_F(ShellDialogs, OfferIgnoresTheBackKey) {
  EnterGame();
  eng::Handle<game::UIOneMoreChance> offer = LoseGame();
  app.PressBack();
  app.Frames(5);
  EXPECT_TRUE(offer);
  EXPECT_FALSE(offer->IsClosing());
  EXPECT_FALSE(c().uiPause);
}

// Runs the same paid continue with one coin too few and with exactly enough, the two sides of the
// price check.
class ShellDialogsWithCoins : public ShellDialogs, public testing::WithParamInterface<int> {
 protected:
  ShellDialogsWithCoins() : ShellDialogs(GetParam()) {}
  game::UIContinue* RunOutTheOffer() {
    EnterGame();
    LoseGame();
    app.RunUntil([&] { return static_cast<bool>(c().uiContinue); }, 600);
    auto* cont = As<game::UIContinue>(c().uiContinue);
    // The continue dialog ignores its buttons until it is fully shown, so a caller that acted
    // earlier would see nothing happen.
    app.RunUntil([&] { return cont->mDialogButtonClickReady; }, 60);
    return cont;
  }
};

TEST_P(ShellDialogsWithCoins, PaidContinueTakesThirtyCoinsOrOpensTheNoStarsTip) {
  game::UIContinue* cont = RunOutTheOffer();
  ASSERT_NE(cont, nullptr);
  eng::Handle<game::UIContinue> handle = cont;
  cont->Continue();
  auto* pay = As<game::UITipPayConfirm>(c().uiPayConfirm);
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(pay->mGoodsDesc->text, "One  More  Chance!");
  EXPECT_EQ(pay->mPriceText->text, "30");
  EXPECT_EQ(pay->floatParentDialog.Get(), cont);
  app.Frames(30);
  eng::Handle<game::UITipPayConfirm> payHandle = pay;
  // With 29 coins the price of 30 cannot be met: the tip opens above the confirmation and
  // everything beneath it stays. With 30 the purse falls to 0, both dialogs close and the game
  // goes on.
  pay->PayConfirm();
  app.Frames(60);
  if (GetParam() < game::UIContinue::kContinuePrice) {
    EXPECT_TRUE(c().uiNoStars);
    EXPECT_EQ(c().uiNoStars->floatParentDialog.Get(), pay);
    EXPECT_TRUE(payHandle);
    EXPECT_TRUE(handle);
    EXPECT_EQ(coins(), GetParam());
    // The lost floor is still remembered, so the player can get coins and try the continue again.
    EXPECT_NE(c().uiGame->gameOverFloorIndex, -1);
  } else {
    EXPECT_FALSE(c().uiNoStars);
    EXPECT_FALSE(payHandle);
    EXPECT_FALSE(handle);
    EXPECT_EQ(coins(), GetParam() - 30);
    EXPECT_EQ(c().uiGame->gameOverFloorIndex, -1) << "the game went on";
    EXPECT_EQ(c().mCurrentTopDialog.Get(), c().uiGame.Get());
  }
}

INSTANTIATE_TEST_SUITE_P(Coins, ShellDialogsWithCoins, testing::Values(29, 30));

TEST_F(ShellDialogs, ContinueRetryTappedTwiceActsOnce) {
  EnterGame();
  LoseGame();
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(c().uiContinue); }, 600));
  auto* cont = As<game::UIContinue>(c().uiContinue);
  cont->Retry();  // not fully shown yet: nothing
  EXPECT_FALSE(cont->IsClosing());
  ASSERT_TRUE(app.RunUntil([&] { return cont->mDialogButtonClickReady; }, 60));
  // Taken after the early Retry, so the count shows exactly one new game for the two taps that
  // follow.
  const int plays = game::DataStatistics::Instance()->playTimes();
  cont->Retry();
  cont->Retry();
  app.Frames(60);
  EXPECT_EQ(game::DataStatistics::Instance()->playTimes(), plays + 1);
  EXPECT_FALSE(c().uiContinue);
}

TEST_F(ShellDialogs, GiftTipsPayTenCoinsEachAndOnlyOnceWhileUp) {
  const int before = coins();
  // A completed video opens the gift tip and pays 10 coins at once. Asking for the same tip while
  // it is up pays nothing, whereas the downloads tip has a handle of its own and pays its own 10.
  eng::Events().Broadcast(game::AdSdk::MESSAGE_REWARDED_VIDEO_COMPLETE);
  EXPECT_EQ(coins(), before + 10);
  c().ShowAdsGetGift();
  EXPECT_EQ(coins(), before + 10);
  c().ShowDownloadsGetGift();
  EXPECT_EQ(coins(), before + 20);
  c().ShowDownloadsGetGift();
  EXPECT_EQ(coins(), before + 20);
  ASSERT_TRUE(c().uiGetGiftAds);
  ASSERT_TRUE(c().uiGetGiftDownloads);
  EXPECT_NE(c().uiGetGiftAds.Get(), c().uiGetGiftDownloads.Get());
  auto* gift = As<game::UITipGetGift>(c().uiGetGiftAds);
  EXPECT_EQ(gift->mTipsNum->text, "x10");
  EXPECT_EQ(gift->mTipsDesc->text, "Congratulations!\nGet Gift!");
  EXPECT_TRUE(gift->mGiftBulb->activeSelf());
  // A gift of 0 turns the tip into the message for a puzzle already solved, with the bulb hidden.
  gift->SetGiftText(0);
  EXPECT_FALSE(gift->mGiftBulb->activeSelf());
  EXPECT_EQ(gift->mTipsDesc->text, "You have already solved it.\nCome back tomorrow!");
  app.PressBack();  // gift tips ignore the back key
  EXPECT_FALSE(gift->IsClosing());
  As<game::UITipGetGift>(c().uiGetGiftDownloads)->OKBtn();
  app.Frames(60);
  EXPECT_FALSE(c().uiGetGiftDownloads);
}

TEST_F(ShellDialogs, VideoRequestsEndInTheUnavailableTipOrNothing) {
  const int before = coins();
  c().ShowNoStars();
  As<game::UITipNoStars>(c().uiNoStars)->WatchAd();
  ASSERT_TRUE(c().uiVideoUnavailable);
  EXPECT_EQ(c().uiVideoUnavailable->floatParentDialog.Get(), c().uiNoStars.Get());
  EXPECT_FALSE(c().uiVideoOpen);

  // Counts the calls of the reward callback, which must stay at 0 because no video is ever watched
  // to its end.
  int paid = 0;
  c().ShowVideoToPay([&] { ++paid; });
  game::UIFloatDialog* open = c().uiVideoOpen.Get();
  ASSERT_NE(open, nullptr);
  // A second request while the first is open must keep the same dialog and not stack another one.
  c().ShowVideoToPay([&] { ++paid; });
  EXPECT_EQ(c().uiVideoOpen.Get(), open);
  app.Frames(300);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(coins(), before);
  EXPECT_TRUE(c().uiVideoOpen);
}

TEST_F(ShellDialogs, RatingWithFiveStarsLogsAndClosesWithFourInstallsNothing) {
  eng::LogCapture log;
  c().ShowRate();
  auto* rate = As<game::UITipRate>(c().uiRate);
  app.Frames(2);
  EXPECT_TRUE(rate->init);
  // Stars count from 0, so the one at index 2 logs a rating of 3.
  rate->mStars[2]->SetIsOn(true);
  EXPECT_TRUE(log.Contains("Rate: 3"));
  EXPECT_TRUE(rate->IsClosing());
  app.Frames(60);
  ASSERT_FALSE(c().uiRate);

  c().ShowRate();
  rate = As<game::UITipRate>(c().uiRate);
  // Taken out of the list before the first frame, because the tip installs its handlers in the
  // frames after it opens and does so only with all five stars. The handle keeps the removed star
  // within reach for the last tap.
  eng::Handle<eng::Toggle> fifth = rate->mStars.back();
  rate->mStars.pop_back();
  app.Frames(2);
  EXPECT_FALSE(rate->init);
  // Only the scene's rating binding listens: the tip's own handlers are not installed.
  for (const auto& star : rate->mStars) EXPECT_EQ(star->onValueChanged.Count(), 1u);
  // With no handlers of the tip's own, neither a star still in the list nor the removed one may
  // log a rating or close the dialog.
  rate->mStars[0]->SetIsOn(true);
  fifth->SetIsOn(true);
  EXPECT_FALSE(rate->IsClosing());
  EXPECT_FALSE(log.Contains("Rate: 1"));
}

TEST_F(ShellDialogs, PropsGuideShowsOnlyTheNamedPage) {
  c().ShowPropsGuide("DoubleLife");
  auto* guide = As<game::UITipPropsGuide>(c().uiPropsGuide);
  EXPECT_FALSE(guide->mAddBall->activeSelf());
  EXPECT_TRUE(guide->mDoubleLife->activeSelf());
  EXPECT_FALSE(guide->mFaker->activeSelf());
  // An unknown name changes nothing: the page shown before stays.
  guide->Init("Laser");
  EXPECT_TRUE(guide->mDoubleLife->activeSelf());
  guide->Init("Faker");
  EXPECT_FALSE(guide->mDoubleLife->activeSelf());
  EXPECT_TRUE(guide->mFaker->activeSelf());
}

TEST(HomeCheckpointLine, ShownFromTheSecondFloor) {
  EXPECT_EQ(game::UIHome::CheckpointLine(0), "");
  EXPECT_EQ(game::UIHome::CheckpointLine(1), "");
  EXPECT_EQ(game::UIHome::CheckpointLine(2), "Level   2   Checkpoint");
  EXPECT_EQ(game::UIHome::CheckpointLine(12), "Level   12   Checkpoint");
}

TEST_F(ShellDialogs, PauseSwitchesFollowAndStoreTheSettings) {
  // Set before the pause opens, so that the two switches start out different and one that showed a
  // fixed value or the other's setting would be caught.
  game::DataSetting::Instance()->SetGameMusic(false);
  EnterGame();
  c().ShowPause(game::UIGame::kClassicType);
  auto* pause = As<game::UIPause>(c().uiPause);
  app.Frames(2);
  EXPECT_TRUE(pause->ToggleSound->isOn());
  EXPECT_FALSE(pause->ToggleMusic->isOn());
  pause->ToggleSound->SetIsOn(false);
  EXPECT_FALSE(game::DataSetting::Instance()->GetGameSound());
  pause->ToggleMusic->SetIsOn(true);
  EXPECT_TRUE(game::DataSetting::Instance()->GetGameMusic());
}

TEST_F(ShellDialogs, PauseBackHomeKeepsTheGameAndQuitDropsIt) {
  EnterGame();
  c().ShowPause(game::UIGame::kClassicType);
  app.Frames(30);
  As<game::UIPause>(c().uiPause)->BackHome();
  ASSERT_TRUE(app.RunUntil([&] { return c().uiHome->IsShow() && !c().uiPause; }, 120));
  EXPECT_FALSE(c().uiGame->IsShow());
  // The board is still in the save after going home, and the second half enters the game again to
  // show that quitting is what empties it.
  EXPECT_FALSE(game::DataUser::Instance()->GetDataUser().boardList.empty());

  EnterGame();
  c().ShowPause(game::UIGame::kClassicType);
  app.Frames(30);
  As<game::UIPause>(c().uiPause)->Quit();
  ASSERT_TRUE(app.RunUntil([&] { return c().uiHome->IsShow() && !c().uiPause; }, 120));
  EXPECT_TRUE(game::DataUser::Instance()->GetDataUser().boardList.empty());
}

TEST_F(ShellDialogs, ButtonsClickWithTheirSoundUnlessSoundIsOff) {
  eng::LogCapture log;
  std::vector<game::UIButton*> buttons{LooseButton()};
  auto* pool = game::AudioSourcePool::Instance();
  EXPECT_EQ(pool->defaultPath, "Sound/");
  buttons[0]->Click();
  EXPECT_EQ(pool->mAudioSourceList.size(), 1u);
  // Names a file that does not exist, so the warning in the log reveals the path the pool tried:
  // its default folder followed by the button's name.
  buttons[0]->mAudioName = "coin.mp3";
  buttons[0]->Click();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "AudioSourcePool has no sound file Sound/coin.mp3"));

  game::DataSetting::Instance()->SetGameSound(false);
  const size_t sources = pool->mAudioSourceList.size();
  log.Clear();
  // Another missing file, because a warning for it would show that the sound was still looked up
  // with the setting off.
  buttons[0]->mAudioName = "other.mp3";
  buttons[0]->Click();
  EXPECT_EQ(pool->mAudioSourceList.size(), sources);
  EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "AudioSourcePool has no sound file Sound/other.mp3"));
}

TEST_F(ShellDialogs, QuickClicksGrowThePoolAndLaterClicksReuseAnIdleSource) {
  eng::Audio audio;  // the silent device, so that sources are busy while a click sounds
  ASSERT_TRUE(audio.Open({.dummyDevice = true, .record = true}));
  // Takes the device out again even when an assertion leaves the test early. Being declared after
  // the audio, it is destroyed first, so the output never points at a dead device.
  struct Uninstall {
    ~Uninstall() { eng::SetAudioOutput(nullptr); }
  } uninstall;
  eng::SetAudioOutput(&audio);
  game::UIButton* close = LooseButton();
  auto* pool = game::AudioSourcePool::Instance();
  // Three clicks with no pause between them: each finds the earlier sources still busy, so the
  // pool grows to three.
  for (int i = 0; i < 3; ++i) close->Click();
  EXPECT_EQ(pool->mAudioSourceList.size(), 3u);
  const auto anyPlaying = [&] {
    for (const auto& source : pool->mAudioSourceList)
      if (source && source->isPlaying()) return true;
    return false;
  };
  // Sleeps in real time, since no frames are run here; the limit is 400 × 5 ms, about two seconds.
  for (int i = 0; i < 400 && anyPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(anyPlaying());
  // With all sources idle, two more clicks fit into the three there are. The device has then
  // played 3 + 2 = 5 clips.
  close->Click();
  close->Click();
  EXPECT_EQ(pool->mAudioSourceList.size(), 3u);
  ASSERT_EQ(audio.Played().size(), 5u);
  for (const auto& played : audio.Played()) EXPECT_EQ(played.clip, "Sound/btn_click.mp3");
}

TEST_F(ShellDialogs, OptionsQuitCallsTheHostsHook) {
  int quits = 0;
  // The hook is shared by the whole program and captures a local counter, so it has to be cleared
  // before the test returns.
  game::UIControl::gQuitApp = [&] { ++quits; };
  c().ShowOption();
  As<game::UIOption>(c().uiOption)->QuitApp();
  game::UIControl::gQuitApp = nullptr;
  EXPECT_EQ(quits, 1);
}


TEST_F(ShellDialogs, TheFastVolleySwitchIsStoredApartFromTheAudioSwitches) {
  // Kept as the exact stored text, so that a change to the audio record by the other switch would
  // show.
  const std::string audio = app.save().Get("DataSettingSave");
  ASSERT_EQ(audio, R"({"sound":true,"music":true})");
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    ASSERT_TRUE(app.TapButton(c().uiHome->gameObject(), "Options"));
    auto* option = As<game::UIOption>(c().uiOption);
    app.Frames(30);
    ASSERT_NE(option->mToggleFastVolleys.Get(), nullptr);
    // Each round expects the opposite of what it is about to set: off at first, then on, as the
    // first round stored it. Opening the dialog anew makes it read the stored value.
    EXPECT_EQ(option->mToggleFastVolleys->isOn(), !on) << "the switch shows what is stored";
    app.Tap(option->mToggleFastVolleys->transform());
    EXPECT_EQ(game::DataFastVolleys::Instance()->IsOn(), on);
    EXPECT_EQ(app.save().OnDisk("FastVolleys"), on ? "true" : "false");
    EXPECT_EQ(app.save().OnDisk("DataSettingSave"), audio);
    ASSERT_TRUE(app.TapButton(option->gameObject(), "Close"));
    ASSERT_TRUE(app.RunUntil([&] { return !c().uiOption; }, 60));
  }
}

TEST_F(ShellDialogs, TheSpeedUpButtonSaysWhatItDoes) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    // Set before the game is entered, so that the button's label is checked on a fresh entry with
    // each setting.
    game::DataFastVolleys::Instance()->SetOn(on);
    EnterGame();
    std::vector<eng::Text*> labels;
    c().uiGame->mPlayer->mBtnSpeedUp->gameObject()->GetComponentsInChildren(labels);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, on ? "Speed  x4" : "Speed  x2");
    // Goes back to the home screen without animations, so the next round can enter the game again.
    c().uiGame->GameBackHome(true);
    c().uiGame->Close(false);
    c().uiHome->Show(false);
    app.Frames(30);
  }
}


class GameOverStory : public ShellDialogs, public testing::WithParamInterface<int> {};

// The best before the game: beaten by the first floor (0), or far above it (41).
TEST_P(GameOverStory, TheContinueTellsTheFloorAndTheBestAndCelebratesANewBest) {
  const int bestBefore = GetParam();
  if (bestBefore > 0) game::DataUser::Instance()->SetBestScore(bestBefore);
  EnterGame();
  LoseGame();
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(c().uiContinue); }, 600));
  auto* cont = As<game::UIContinue>(c().uiContinue);
  // The game is lost on floor 1. Against a best of 0 that is a new best; against 41 it leaves 41 -
  // 1 = 40 floors to go.
  const bool newBest = bestBefore == 0;
  EXPECT_EQ(cont->mFloorText->text, "Floor  1");
  EXPECT_EQ(cont->mBestText->text, newBest ? "Best  1" : "Best  41");
  EXPECT_EQ(cont->mNewBest->activeSelf(), newBest);
  EXPECT_EQ(cont->mToBestText->text, newBest ? "" : "40 floors short of your best");
  ASSERT_TRUE(app.RunUntil([&] { return cont->mDialogButtonClickReady; }, 60));
  size_t confetti = 0;
  // Adds up the particles of every burst named Confetti, so other effects in the scene do not
  // count as a celebration.
  for (auto* burst : app.scene().FindObjectsOfType<eng::ParticleSystem>())
    if (burst->gameObject()->name() == "Confetti") confetti += burst->ParticleCount();
  EXPECT_EQ(confetti > 0, newBest) << "confetti only for a new best";
}

INSTANTIATE_TEST_SUITE_P(BestBefore, GameOverStory, testing::Values(0, 41));

TEST(GameOverStoryLines, OneFloorOrMany) {
  // The singular needs its own case: 41 - 40 gives 1 floor. Reaching the best leaves the line
  // empty.
  EXPECT_EQ(game::UIContinue::ToBestLine(40, 41), "1 floor short of your best");
  EXPECT_EQ(game::UIContinue::ToBestLine(41, 41), "");
}

}  // namespace

namespace {

// The Fast volleys switch says in one line, under it, what it does.
TEST(OptionsDialog, TheFastVolleySwitchSaysWhatItDoesInOneLine) {
  testsupport::AppHarness app({540, 960});
  ASSERT_TRUE(app.StartToHome());
  app.control().ShowOption();
  ASSERT_TRUE(app.control().uiOption);
  app.Frames(40);
  eng::GameObject* panel = &app.control().uiOption->transform().Find("Panel")->gameObject();
  eng::Transform* noteAt = panel->transform().Find("FastVolleysNote");
  ASSERT_NE(noteAt, nullptr);
  const auto* note = noteAt->gameObject().GetComponent<eng::Text>();
  ASSERT_NE(note, nullptr);
  // Looks for two key words rather than the full sentence, so the note may be reworded as long as
  // it still mentions both.
  EXPECT_NE(note->text.find("bursts"), std::string::npos);
  EXPECT_NE(note->text.find("speed-up"), std::string::npos);
  EXPECT_FALSE(note->wrap) << "one line";
  // Both rectangles are measured in the same space with y growing downwards, so y + h is the
  // switch's lower edge and the note must start at or below it, give or take half a unit.
  const eng::Rect sw = testsupport::PainterRectOf(&panel->transform().Find("FastVolleys/Switch")->gameObject());
  const eng::Rect n = testsupport::PainterRectOf(&noteAt->gameObject());
  EXPECT_GE(n.y, sw.y + sw.h - 0.5f) << "under the switch";
  EXPECT_LT(n.y - (sw.y + sw.h), 40) << "close under it";
}

}  // namespace
