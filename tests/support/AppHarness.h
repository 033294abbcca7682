#pragma once
#include <functional>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "ads/AdSdk.h"
#include "scene/AppScene.h"
#include "tests/support/SaveSandbox.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UILoadingScene.h"

namespace testsupport {

/// The whole app scene run headless on a save store: frames of 1/60 s, the back key, scripted
/// input replayed as the host replays it, and helpers that run frames until something holds.
/// The store is private, or shared with later runs to play the app's next start.
class AppHarness {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit AppHarness(eng::Vec2 screenPixels = {1080, 1920},
                      const std::function<void(SaveSandbox&)>& seedSave = {})
      : ownSave_(std::make_unique<SaveSandbox>()), save_(ownSave_.get()) {
    if (seedSave) seedSave(*save_);
    Build(screenPixels);
  }
  /// A run on `shared`, which outlives it (Reopen() it first to read it as a new process would).
  explicit AppHarness(SaveSandbox& shared, eng::Vec2 screenPixels = {1080, 1920}) : save_(&shared) {
    Build(screenPixels);
  }
  ~AppHarness() { eng::Input::SetState(nullptr); }
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  [[nodiscard]] eng::Scene& scene() { return scene_; }
  [[nodiscard]] game::UIControl& control() { return *control_; }
  [[nodiscard]] SaveSandbox& save() { return *save_; }
  /// Seconds of frames run so far, the clock scripted input follows.
  [[nodiscard]] double elapsed() const { return elapsed_; }

  void Frame() {
    input_.NewFrame();
    Step();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  /// Runs frames until `done` holds (checked before each frame); false after `maxFrames`.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  /// A tap at a point of the screen in pixels (y down, as the window reports them): the finger
  /// goes down in one frame and lifts in the next.
  void TapPixels(eng::Vec2 pixels) {
    input_.NewFrame();
    input_.InjectPointer(eng::PointerAction::Down, pixels);
    Step();
    input_.NewFrame();
    input_.InjectPointer(eng::PointerAction::Up, pixels);
    Step();
  }
  /// Refits the canvas to a screen of `pixels`, as the host does when the window changes size.
  void Resize(eng::Vec2 pixels) {
    if (eng::Canvas* canvas = eng::Canvas::Main()) canvas->Fit(pixels);
  }
  /// Presses the back key during the next frame.
  void PressBack() {
    input_.NewFrame();
    input_.InjectBack();
    Step();
  }
  /// Runs frames until `seconds` have elapsed, injecting the script's events that are due at the
  /// start of each frame. Script positions are canvas units from the lower-left corner, y up.
  void Replay(eng::InputScript& script, double seconds) {
    script.SetCanvasToPixels([](eng::Vec2 at) {
      const eng::Canvas* canvas = eng::Canvas::Main();
      if (!canvas) return at;
      const eng::Vec2 screen = canvas->CanvasToScreen(at);
      return eng::Vec2{screen.x, canvas->screenSize().y - screen.y};
    });
    while (elapsed_ + kFrameSeconds / 2 < seconds) {
      input_.NewFrame();
      script.Apply(elapsed_, input_);
      Step();
    }
  }
  /// Runs the start-up until the loading screen has gone and the home screen's entry
  /// animations have ended (the banner is then asked for), plus one frame for AfterShow.
  bool StartToHome() {
    bool done = RunUntil([this] {
      game::UIControl& c = *control_;
      return c.mLoadingProgress == 100 && c.uiLoadingScene && !c.uiLoadingScene->gameObject()->activeSelf() &&
             c.uiHome && c.uiHome->IsShow() && game::AdSdk::Instance()->WantsBanner();
    });
    Frame();
    return done;
  }
  /// From the home screen into the classic game through the play button's handler; then a
  /// second for the field to slide into place. Whether the game screen came up.
  bool EnterClassicGame() {
    control_->uiHome->ShowGame();
    const bool shown = RunUntil([this] { return control_->uiGame->IsShow(); }, 120);
    Frames(60);
    return shown;
  }

 private:
  void Build(eng::Vec2 screenPixels) {
    eng::Input::SetState(&input_);
    control_ = game::BuildAppScene(scene_, screenPixels);
  }
  void Step() {
    scene_.Update(kFrameSeconds);
    scene_.EndFrame();
    elapsed_ += kFrameSeconds;
  }

  std::unique_ptr<SaveSandbox> ownSave_;
  SaveSandbox* save_ = nullptr;
  eng::Scene scene_;
  eng::InputState input_;
  game::UIControl* control_ = nullptr;
  double elapsed_ = 0;
};

}  // namespace testsupport
