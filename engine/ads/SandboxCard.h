#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

/// The sandbox network's full-screen cards. Internal to the sandbox network (engine/ads/Sandbox*.cpp).
namespace eng::ads::sandbox {

/// A full-screen ad on screen: pauses the game and takes the input while it lives; closes on its close
/// button or the back key. A rewarded card counts down real seconds first.
class Card : public Component {
 public:
  std::function<void()> onClosed;
  std::function<void()> onRewarded;  // rewarded cards only
  double secondsLeft = 0;
  Handle<Text> countdown;
  Handle<Text> status;
  Handle<Image> ring;
  Handle<Graphic> closeButton;
  Handle<Text> closeLabel;
  double videoSeconds = 0;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override { Release(); }
  ~Card() override { Release(); }

  /// Ends the ad and reports the close. The game gets its input and time back when the card is gone at
  /// the end of the frame, so the tap or back key that closed it reaches nothing else.
  void Close();
  /// Forgets the reports (their owner is going away) and takes the card off the screen.
  void Dismiss();

 private:
  void Tick(double dt);
  [[nodiscard]] bool CloseTapped() const;
  void Release();

  InputState blank_;
  InputState* realInput_ = nullptr;
  float savedTimeScale_ = 1;
  bool released_ = false;
  bool closed_ = false;
};

/// An interstitial's card on the sandbox's layer; null without a main canvas.
Card* ShowInterstitialCard(const std::string& unitId);
/// A rewarded video's card counting down `seconds`; null without a main canvas.
Card* ShowVideoCard(const std::string& unitId, double seconds);
/// Takes `card` off the screen without its reports, and forgets it.
void DismissCard(Handle<Card>& card);

}  // namespace eng::ads::sandbox
