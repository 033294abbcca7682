#include "engine/ads/SandboxAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/services/Log.h"
#include "engine/services/TimedScheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

namespace eng::ads {
namespace {

// The sandbox's own look, so that its ads never pass for part of the game.
constexpr Color kAdBackdrop = Color::FromBytes(0x0B, 0x10, 0x14);
constexpr Color kAdCard = Color::FromBytes(0xF2, 0xF4, 0xF7);
constexpr Color kAdInk = Color::FromBytes(0x1B, 0x22, 0x2C);
constexpr Color kAdInkMuted = Color::FromBytes(0x5F, 0x6B, 0x7A);
constexpr Color kAdBadge = Color::FromBytes(0xFF, 0xC1, 0x07);
constexpr Color kAdBrand = Color::FromBytes(0x1F, 0x8E, 0xF1);
constexpr Color kAdReward = Color::FromBytes(0x2E, 0xB8, 0x6B);
constexpr Color kAdTrack = Color::FromBytes(0xD5, 0xDA, 0xE1);
constexpr Color kAdBannerStrip = Color::FromBytes(0x10, 0x2A, 0x43);
constexpr Color kWhite = Color::FromBytes(0xFF, 0xFF, 0xFF);

constexpr const char* kOverlayName = "SandboxAds";

// ---- Scene pieces ----------------------------------------------------------------------------

GameObject* Child(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                  Vec2 position) {
  GameObject* g = parent->AddChild(name);
  g->SetLayer(parent->layer());
  g->transform().MakeRect(anchorMin, anchorMax, pivot, size, position);
  return g;
}

GameObject* Centered(GameObject* parent, const char* name, Vec2 size, Vec2 position) {
  return Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

Image* Fill(GameObject* g, Shape shape, Color color, float radius = 0) {
  auto* image = g->AddComponent<Image>();
  image->shape = shape;
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

Text* Label(GameObject* parent, const char* name, std::string text, Vec2 size, Vec2 position, float fontSize,
            Color color, bool bold = false) {
  auto* label = Centered(parent, name, size, position)->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  label->wrap = true;
  return label;
}

/// Keeps the sandbox's layer the last child of the canvas, so its ads are also the last to take a touch.
class OnTop : public Component {
 public:
  void LateUpdate() override { transform().SetAsLastSibling(); }
};

/// The sandbox's layer over the main canvas, made when first needed in each scene.
GameObject* Overlay() {
  Canvas* canvas = Canvas::Main();
  if (!canvas) return nullptr;
  GameObject* root = canvas->gameObject();
  if (Transform* found = root->transform().Find(kOverlayName)) return &found->gameObject();
  GameObject* overlay = Child(root, kOverlayName, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  overlay->AddComponent<OnTop>();
  overlay->AddComponent<DrawOnTop>();  // above the bursts and balls, which live outside the canvas
  return overlay;
}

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

  void Awake() override {
    savedTimeScale_ = GameTime().timeScale;
    GameTime().timeScale = 0;
    realInput_ = Input::State();
    Input::SetState(&blank_);
  }
  void Update() override {
    if (onRewarded && secondsLeft > 0) Tick(GameTime().unscaledDeltaTime);
    if (realInput_ && (realInput_->BackPressed() || CloseTapped())) Close();
  }
  void LateUpdate() override { transform().SetAsLastSibling(); }
  void OnDestroy() override { Release(); }
  ~Card() override { Release(); }

  /// Ends the ad and reports the close. The game gets its input and time back when the card is gone at
  /// the end of the frame, so the tap or back key that closed it reaches nothing else.
  void Close() {
    if (closed_) return;
    closed_ = true;
    std::function<void()> closedCall = std::move(onClosed);
    onClosed = nullptr;
    onRewarded = nullptr;
    Scene::Current().Destroy(gameObject());
    if (closedCall) closedCall();
  }
  /// Forgets the reports (their owner is going away) and takes the card off the screen.
  void Dismiss() {
    onClosed = nullptr;
    onRewarded = nullptr;
    closed_ = true;
    Release();
    Scene::Current().Destroy(gameObject());
  }

 private:
  void Tick(double dt) {
    secondsLeft = std::max(0.0, secondsLeft - dt);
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
    if (auto reward = std::move(onRewarded)) reward();
    onRewarded = nullptr;
  }
  bool CloseTapped() const {
    if (!closeButton || !realInput_->GetMouseButtonDown(0)) return false;
    const Canvas* canvas = Canvas::Main();
    return canvas && closeButton->PainterRect(*canvas).Contains(realInput_->MousePosition());
  }
  void Release() {
    if (released_) return;
    released_ = true;
    if (Input::State() == &blank_) Input::SetState(realInput_);
    if (Scene::HasCurrent() && GameTime().timeScale == 0) GameTime().timeScale = savedTimeScale_;
  }

  InputState blank_;
  InputState* realInput_ = nullptr;
  float savedTimeScale_ = 1;
  bool released_ = false;
  bool closed_ = false;
};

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
  label->color = kWhite;
  card.closeLabel = label;
}

/// The "Ad" badge and the network's name at the top of a card or banner.
void AddBadge(GameObject* parent, Vec2 anchor, Vec2 position) {
  GameObject* badge = Child(parent, "AdBadge", anchor, anchor, {0, 0.5f}, {110, 64}, position);
  Fill(badge, Shape::RoundedRect, kAdBadge, 14);
  auto* text = Centered(badge, "Text", {110, 64}, {0, 0})->AddComponent<Text>();
  text->text = "Ad";
  text->fontSize = 40;
  text->bold = true;
  text->color = kAdInk;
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
  Label(hero, "Title", title, {780, 300}, {0, 0}, 76, kWhite, true);
  Label(panel, "Unit", "test unit " + unitId, {840, 60}, {0, -640}, 28, kAdInkMuted);
  return card;
}

Card* ShowInterstitialCard(const std::string& unitId) {
  Card* out = MakeCard("Sandbox Interstitial", unitId);
  if (!out) return nullptr;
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
  out->secondsLeft = out->videoSeconds = seconds;
  AddCloseButton(*out, panel, "×  Close");
  return out;
}

void DismissCard(Handle<Card>& card) {
  if (Card* c = card.Get()) c->Dismiss();
  card = nullptr;
}

/// A load in flight on the scheduler's clock; the fill is drawn when it lands.
class PendingLoad {
 public:
  ~PendingLoad() { Cancel(); }
  void Start(SandboxAds& network, std::function<void(bool filled)> landed) {
    Cancel();
    id_ = Scheduler().CallAfter(network.settings().loadSeconds, [this, &network, landed = std::move(landed)] {
      id_ = 0;
      landed(network.DrawFill());
    });
  }
  void Cancel() {
    if (id_) Scheduler().Cancel(id_);
    id_ = 0;
  }

 private:
  TimerId id_ = 0;
};

constexpr const char* kNoFill = "No fill";

// ---- Plug-in objects -------------------------------------------------------------------------

class Banner : public BannerView {
 public:
  Banner(SandboxAds& network, std::string unitId, AdPosition position)
      : network_(network), unitId_(std::move(unitId)), position_(position) {}
  ~Banner() override { Destroy(); }

  void LoadAd(const AdRequest&) override {
    load_.Start(network_, [this](bool filled) {
      if (!filled) {
        if (OnAdFailedToLoad) OnAdFailedToLoad(kNoFill);
        return;
      }
      loaded_ = true;
      if (OnAdLoaded) OnAdLoaded();
    });
  }
  void Show() override {
    if (!loaded_) return;
    if (!strip_) Build();
    if (GameObject* g = strip_.Get()) g->SetActive(true);
  }
  void Hide() override {
    if (GameObject* g = strip_.Get()) g->SetActive(false);
  }
  void Destroy() override {
    load_.Cancel();
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    if (GameObject* g = strip_.Get(); g && Scene::HasCurrent()) Scene::Current().Destroy(g);
    strip_ = nullptr;
  }

 private:
  void Build() {
    GameObject* overlay = Overlay();
    if (!overlay) return;
    const bool top = position_ == AdPosition::Top;
    const Vec2 anchorMin{0, top ? 1.0f : 0.0f}, anchorMax{1, top ? 1.0f : 0.0f};
    GameObject* strip =
        Child(overlay, kSandboxBannerName, anchorMin, anchorMax, {0.5f, top ? 1.0f : 0.0f}, {0, kBannerCanvasHeight}, {0, 0});
    strip->transform().SetAsFirstSibling();  // under any full-screen card
    // A tap on the banner is the banner's: it never reaches the game drawn under it.
    Fill(strip, Shape::Rect, kAdBannerStrip)->raycastTarget = true;
    GameObject* edge = Child(strip, "Edge", {0, top ? 0.0f : 1.0f}, {1, top ? 0.0f : 1.0f}, {0.5f, 0.5f}, {0, 6}, {0, 0});
    Fill(edge, Shape::Rect, kAdBrand);
    AddBadge(strip, {0, 0.5f}, {36, 0});
    Text* title = Label(strip, "Title", "Sandbox Ads  ·  test banner", {760, 70}, {70, 22}, 44, kWhite, true);
    title->alignment = HAlign::Left;
    Text* unit = Label(strip, "Unit", unitId_, {760, 44}, {70, -38}, 28, kAdTrack);
    unit->alignment = HAlign::Left;
    strip_ = strip;
  }

  SandboxAds& network_;
  std::string unitId_;
  AdPosition position_;
  PendingLoad load_;
  bool loaded_ = false;
  Handle<GameObject> strip_;
};

/// What the interstitial and the rewarded video share: a load that draws its fill, then one card at a
/// time on screen. The handlers are the owner's, read when each report is made.
class FullScreenSlot {
 public:
  explicit FullScreenSlot(SandboxAds& network) : network_(network) {}
  ~FullScreenSlot() { Dismiss(); }

  void Load(const std::function<void()>& onLoaded, const std::function<void(const std::string&)>& onFailed) {
    loaded_ = false;
    load_.Start(network_, [this, &onLoaded, &onFailed](bool filled) {
      loaded_ = filled;
      if (filled) {
        if (onLoaded) onLoaded();
      } else if (onFailed) {
        onFailed(kNoFill);
      }
    });
  }
  [[nodiscard]] bool loaded() const { return loaded_; }
  [[nodiscard]] bool CanShow() const { return loaded_ && !card_; }
  /// Puts `card` on screen, which uses the load up; its close is reported through `onClosed`.
  void Open(Card* card, const std::function<void()>& onOpening, const std::function<void()>& onClosed) {
    if (!card) return;
    loaded_ = false;
    card->onClosed = [this, &onClosed] {
      card_ = nullptr;
      if (onClosed) onClosed();
    };
    card_ = card;
    if (onOpening) onOpening();
  }
  void Dismiss() {
    load_.Cancel();
    DismissCard(card_);
  }
  [[nodiscard]] SandboxAds& network() { return network_; }

 private:
  SandboxAds& network_;
  PendingLoad load_;
  bool loaded_ = false;
  Handle<Card> card_;
};

class Interstitial : public InterstitialAd {
 public:
  Interstitial(SandboxAds& network, std::string unitId) : slot_(network), unitId_(std::move(unitId)) {}
  ~Interstitial() override { Destroy(); }

  void LoadAd(const AdRequest&) override { slot_.Load(OnAdLoaded, OnAdFailedToLoad); }
  bool IsLoaded() const override { return slot_.loaded(); }
  void Show() override {
    if (slot_.CanShow()) slot_.Open(ShowInterstitialCard(unitId_), OnAdOpening, OnAdClosed);
  }
  void Destroy() override {
    slot_.Dismiss();
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    OnAdOpening = nullptr;
    OnAdClosed = nullptr;
  }

 private:
  FullScreenSlot slot_;
  std::string unitId_;
};

}  // namespace

class SandboxAds::Video : public RewardBasedVideoAd {
 public:
  explicit Video(SandboxAds& network) : slot_(network) {}
  ~Video() override {
    slot_.Dismiss();
    ClearHandlers();
  }

  void LoadAd(const AdRequest&, const std::string& unitId) override {
    unitId_ = unitId;
    slot_.Load(OnAdLoaded, OnAdFailedToLoad);
  }
  bool IsLoaded() const override { return slot_.loaded(); }
  void Show() override {
    if (!slot_.CanShow()) return;
    Card* card = ShowVideoCard(unitId_, slot_.network().settings().videoSeconds);
    if (card) card->onRewarded = [this] {
      if (OnAdRewarded) OnAdRewarded();
    };
    slot_.Open(card, OnAdOpening, OnAdClosed);
  }

 private:
  FullScreenSlot slot_;
  std::string unitId_;
};

SandboxAds::SandboxAds(SandboxSettings settings)
    : settings_(settings), fills_(settings.seed), video_(std::make_unique<Video>(*this)) {
  settings_.fillPercent = std::clamp(settings_.fillPercent, 0, 100);
  if (!(settings_.loadSeconds >= 0)) settings_.loadSeconds = 0;
  if (!(settings_.videoSeconds > 0)) settings_.videoSeconds = 1;
}

SandboxAds::~SandboxAds() = default;

bool SandboxAds::DrawFill() { return static_cast<int>(fills_() % 100) < settings_.fillPercent; }

std::unique_ptr<BannerView> SandboxAds::CreateBannerView(const std::string& unitId, AdSize, AdPosition position) {
  return std::make_unique<Banner>(*this, unitId, position);
}

std::unique_ptr<InterstitialAd> SandboxAds::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<Interstitial>(*this, unitId);
}

RewardBasedVideoAd& SandboxAds::RewardedVideo() { return *video_; }

namespace {
AdsPlugin* gPlugin = nullptr;
}

AdsPlugin* Plugin() { return gPlugin; }
void InstallPlugin(AdsPlugin* plugin) { gPlugin = plugin; }

bool FullScreenAdShowing() {
  Canvas* canvas = Canvas::Main();
  Transform* overlay = canvas ? canvas->gameObject()->transform().Find(kOverlayName) : nullptr;
  if (!overlay) return false;
  for (const auto& card : overlay->gameObject().children())
    if (card->name() == kSandboxCardName && card->activeInHierarchy() && !card->IsDestroyRequested()) return true;
  return false;
}

bool AdUnder(Vec2 screen) {
  Canvas* canvas = Canvas::Main();
  if (!canvas) return false;
  Graphic* top = EventSystem::RaycastTop(*canvas->gameObject(), *canvas, screen);
  for (Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
    if (t->gameObject().name() == kOverlayName) return true;
  return false;
}

}  // namespace eng::ads
