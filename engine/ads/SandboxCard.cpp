/*
 * Runs a full-screen ad card from its building to its close, freezing the game under it. Awake
 * puts the time scale to 0 and swaps the input state for a blank one, so Update reads the real
 * input and unscaled time instead. A rewarded card counts down in Tick and reports its reward;
 * Close reports the end, while Dismiss ends the card silently. Release undoes what Awake did and
 * has to run before the card's memory goes, as Input points at its blank_ member.
 */
#include "engine/ads/SandboxCard.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/SandboxAds.h"
#include "engine/ads/SandboxOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"

namespace eng::ads::sandbox {

void Card::Awake() {
  savedTimeScale_ = GameTime().timeScale;
  GameTime().timeScale = 0;
  realInput_ = Input::State();
  Input::SetState(&blank_);
}

void Card::Update() {
  // Ticked before the close check, so a close in the frame that reaches zero still earns the
  // reward.
  if (onRewarded && secondsLeft > 0) Tick(GameTime().unscaledDeltaTime);
  if (realInput_ && (realInput_->BackPressed() || CloseTapped())) Close();
}

void Card::LateUpdate() { transform().SetAsLastSibling(); }

void Card::Close() {
  // The object lives to the end of the frame, so a second call could otherwise report again.
  if (closed_) return;
  closed_ = true;
  // Moved out and cleared first, so the handler runs once even if it comes back to this card.
  std::function<void()> closedCall = std::move(onClosed);
  onClosed = nullptr;
  // An early close forfeits the reward.
  onRewarded = nullptr;
  Scene::Current().Destroy(gameObject());
  if (closedCall) closedCall();
}

void Card::Dismiss() {
  onClosed = nullptr;
  onRewarded = nullptr;
  closed_ = true;
  // Unlike Close, this gives time and input back at once.
  Release();
  Scene::Current().Destroy(gameObject());
}

void Card::Tick(double dt) {
  secondsLeft = std::max(0.0, secondsLeft - dt);
  // Rounded up: 4.2 of 5 seconds left shows 5 with the ring at 0.84, and 0 comes only at the end.
  if (countdown) countdown->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft))));
  if (ring && videoSeconds > 0) ring->SetFillAmount(static_cast<float>(secondsLeft / videoSeconds));
  if (secondsLeft > 0) return;
  if (status) {
    status->SetText("Reward earned!");
    status->color = kAdReward;
  }
  if (closeLabel) closeLabel->SetText("Collect");
  if (closeButton) closeButton->color = kAdReward;
  if (ring) ring->SetFillAmount(1);
  if (countdown) countdown->SetText("\u2713");
  Log::Info("SandboxAds: rewarded video watched to the end");
  // Emptied before the call, so the reward is paid once; the card stays up until it is closed.
  if (auto reward = std::move(onRewarded)) reward();
  onRewarded = nullptr;
}

bool Card::CloseTapped() const {
  // Tested by hand against the real input, because the current input state is the blank one.
  if (!closeButton || !realInput_->GetMouseButtonDown(0)) return false;
  const Canvas* canvas = Canvas::Main();
  return canvas && closeButton->PainterRect(*canvas).Contains(realInput_->MousePosition());
}

void Card::Release() {
  if (released_) return;
  released_ = true;
  // Puts back only what still stands as the card set it, so an input state or time scale set by
  // others meanwhile is kept.
  if (Input::State() == &blank_) Input::SetState(realInput_);
  if (Scene::HasCurrent() && GameTime().timeScale == 0) GameTime().timeScale = savedTimeScale_;
}

namespace {

/// The close button in the card's top-right corner.
void AddCloseButton(Card& card, GameObject* panel, const char* text) {
  GameObject* button = Child(panel, kSandboxCloseName, {1, 1}, {1, 1}, {1, 1}, {260, 110}, {-30, -30});
  Image* back = Fill(button, Shape::RoundedRect, kAdInk, 55);
  back->raycastTarget = true;
  card.closeButton = back;
  auto* label = Centered(button, "Label", {260, 110}, {0, 0})->AddComponent<Text>();
  label->text = text;
  label->fontSize = 44;
  label->bold = true;
  label->color = colors::kWhite;
  card.closeLabel = label;
}

Card* MakeCard(const std::string& title, const std::string& unitId) {
  GameObject* overlay = Overlay();
  if (!overlay) return nullptr;
  GameObject* root = Child(overlay, kSandboxCardName, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Fill(root, Shape::Rect, kAdBackdrop)->raycastTarget = true;
  auto* card = root->AddComponent<Card>();
  GameObject* panel = Centered(root, "Panel", {920, 1380}, {0, 0});
  Fill(panel, Shape::RoundedRect, kAdCard, 40);
  AddBadge(panel, {0, 1}, {40, -85});
  Label(panel, "Network", "Sandbox Ads", {400, 64}, {-60, 605}, 36, kAdInkMuted)->alignment = HAlign::Left;
  GameObject* hero = Centered(panel, "Hero", {840, 420}, {0, 260});
  Fill(hero, Shape::RoundedRect, kAdBrand, 28);
  Label(hero, "Title", title, {780, 300}, {0, 0}, 76, colors::kWhite, true);
  Label(panel, "Unit", "test unit " + unitId, {840, 60}, {0, -640}, 28, kAdInkMuted);
  return card;
}

}  // namespace

Card* ShowInterstitialCard(const std::string& unitId) {
  Card* out = MakeCard("Sandbox Interstitial", unitId);
  if (!out) return nullptr;
  // The name must match the one MakeCard gives the panel.
  GameObject* panel = &out->transform().Find("Panel")->gameObject();
  Label(panel, "Body", "A test ad from the sandbox network.\nNo real ad network was asked.", {820, 260},
        {0, -120}, 44, kAdInk);
  AddCloseButton(*out, panel, "×  Close");
  return out;
}

Card* ShowVideoCard(const std::string& unitId, double seconds) {
  Card* out = MakeCard("Sandbox Rewarded Video", unitId);
  if (!out) return nullptr;
  GameObject* panel = &out->transform().Find("Panel")->gameObject();
  GameObject* gauge = Centered(panel, "Gauge", {300, 300}, {0, -170});
  Image* track = Fill(gauge, Shape::Ring, kAdTrack);
  track->ringWidth = 26;
  Image* ring = Fill(Centered(gauge, "Ring", {300, 300}, {0, 0}), Shape::Ring, kAdReward);
  ring->ringWidth = 26;
  ring->fillMethod = Image::FillMethod::Radial360;
  out->ring = ring;
  out->countdown = Label(gauge, "Seconds", std::to_string(static_cast<int>(std::ceil(seconds))), {240, 160},
                         {0, 0}, 96, kAdInk, true);
  out->status = Label(panel, "Status", "Watch to the end to earn your reward.\nClosing early gives nothing.",
                      {820, 150}, {0, -440}, 38, kAdInkMuted);
  // The total for the ring and the time left start equal; counting waits until the caller sets
  // onRewarded.
  out->secondsLeft = out->videoSeconds = seconds;
  AddCloseButton(*out, panel, "×  Close");
  return out;
}

void DismissCard(Handle<Card>& card) {
  if (Card* c = card.Get()) c->Dismiss();
  card = nullptr;
}

}  // namespace eng::ads::sandbox
