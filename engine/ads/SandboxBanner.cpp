/*
 * Draws a banner as a strip on the sandbox's overlay and reports its loads. LoadAd only marks the
 * banner as ready once a fill lands; the strip itself is built by the first Show after that, then
 * switched on and off by Show and Hide. A Show before the fill does nothing and is not remembered,
 * so the owner has to call it again after OnAdLoaded.
 */
#include "engine/ads/SandboxBanner.h"

#include "engine/ads/SandboxLoad.h"
#include "engine/ads/SandboxOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng::ads::sandbox {
namespace {

class Banner : public BannerView {
 public:
  Banner(SandboxAds& network, std::string unitId, AdPosition position)
      : network_(network), unitId_(std::move(unitId)), position_(position) {}
  ~Banner() override { Destroy(); }

  void LoadAd(const AdRequest&) override {
    load_.Start(network_, [this](bool filled) {
      // A load without fill leaves loaded_ as it was, so an earlier filled banner can still be
      // shown.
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
    // Zero width between anchors at x 0 and 1 means the full canvas width; at the top, the pivot
    // at y 1 hangs the 170 units down from the edge.
    GameObject* strip =
        Child(overlay, kSandboxBannerName, anchorMin, anchorMax, {0.5f, top ? 1.0f : 0.0f}, {0, kBannerCanvasHeight}, {0, 0});
    strip->transform().SetAsFirstSibling();  // under any full-screen card
    // A tap on the banner is the banner's: it never reaches the game drawn under it.
    Fill(strip, Shape::Rect, kAdBannerStrip)->raycastTarget = true;
    // The edge line lies on the side facing the game: y 0 of a top strip, y 1 of a bottom one.
    GameObject* edge = Child(strip, "Edge", {0, top ? 0.0f : 1.0f}, {1, top ? 0.0f : 1.0f}, {0.5f, 0.5f}, {0, 6}, {0, 0});
    Fill(edge, Shape::Rect, kAdBrand);
    AddBadge(strip, {0, 0.5f}, {36, 0});
    Text* title = Label(strip, "Title", "Sandbox Ads  ·  test banner", {760, 70}, {70, 22}, 44, colors::kWhite, true);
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

}  // namespace

std::unique_ptr<BannerView> MakeBanner(SandboxAds& network, std::string unitId, AdPosition position) {
  return std::make_unique<Banner>(network, std::move(unitId), position);
}

}  // namespace eng::ads::sandbox
