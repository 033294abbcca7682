#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/AppPause.h"
#include "engine/platform/Input.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/InputScript.h"
#include "engine/services/ServiceSequences.h"
#include "engine/services/TimedScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Pointer.h"
#include "ads/AdSdk.h"
#include "scene/AppScene.h"
#include "tests/support/SaveSandbox.h"
#include "ui/UIControl.h"
#include "ui/UIFloatDialog.h"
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
  ~AppHarness() {
    eng::Input::SetState(nullptr);
    eng::UrlOpener::SetBackend(nullptr);
  }
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  [[nodiscard]] eng::Scene& scene() { return scene_; }
  [[nodiscard]] game::UIControl& control() { return *control_; }
  [[nodiscard]] SaveSandbox& save() { return *save_; }
  /// Seconds of frames run so far, the clock scripted input follows.
  [[nodiscard]] double elapsed() const { return elapsed_; }
  /// Links the app handed to the platform's link opener (none is really opened).
  [[nodiscard]] const std::vector<std::string>& openedLinks() const { return openedLinks_; }
  [[nodiscard]] eng::InputState& input() { return input_; }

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
  /// The finger going down (or lifting) at a point of the screen in pixels (y down), in one frame;
  /// frames run between the two hold it there.
  void Press(eng::Vec2 pixels) { Touch(eng::PointerAction::Down, pixels); }
  void Lift(eng::Vec2 pixels) { Touch(eng::PointerAction::Up, pixels); }
  /// A drag in screen pixels (y down): down at `from`, `moves` even steps to `to`, one a frame,
  /// then up there.
  void DragPixels(eng::Vec2 from, eng::Vec2 to, int moves = 6) {
    input_.NewFrame();
    input_.InjectPointer(eng::PointerAction::Down, from);
    Step();
    for (int i = 1; i <= moves; ++i) {
      input_.NewFrame();
      input_.InjectPointer(eng::PointerAction::Move, eng::Lerp(from, to, static_cast<float>(i) / moves));
      Step();
    }
    input_.NewFrame();
    input_.InjectPointer(eng::PointerAction::Up, to);
    Step();
  }
  /// The mouse wheel turned `notches` (y > 0: away from the player) over a point of the screen in
  /// pixels (y down), for one frame.
  void Wheel(eng::Vec2 pixels, float notches) {
    input_.NewFrame();
    input_.InjectScroll({0, notches}, pixels);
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
  /// A finger on the centre of `target`'s rect for one frame, lifted on the next, as the host's
  /// event poll delivers a tap.
  void Tap(eng::Transform& target) {
    const eng::Canvas* canvas = eng::Canvas::Main();
    const eng::Vec2 at = canvas->WorldToPainter(target.TransformPoint(target.LocalRect().Center()));
    Touch(eng::PointerAction::Down, at);
    Touch(eng::PointerAction::Up, at);
  }
  void Tap(eng::GameObject* target) { Tap(target->transform()); }
  /// Taps the first active button named `name` under `root`; false when there is none.
  bool TapButton(eng::GameObject* root, const std::string& name) {
    eng::GameObject* button = root ? FindButton(*root, name) : nullptr;
    if (!button) return false;
    Tap(button->transform());
    return true;
  }
  /// Two frames for `dialog` to begin popping in, a tap on its `button`, two frames more: whether
  /// the dialog was up with that button and is now closing.
  bool TapAsItPopsIn(const eng::Handle<game::UIFloatDialog>& dialog, const std::string& button) {
    Frames(2);
    if (!dialog || !TapButton(dialog->gameObject(), button)) return false;
    Frames(2);
    return dialog && dialog->IsClosing();
  }
  /// A drag from the screen's centre towards `degrees` (0 right, 90 up), held a few frames, then
  /// released: a shot when no turn is in progress.
  void Drag(float degrees) {
    const eng::Vec2 screen = eng::Canvas::Main()->screenSize();
    const eng::Vec2 from = screen * 0.5f;
    const eng::Vec2 to = from + eng::Vec2{std::cos(degrees * eng::kDegToRad), -std::sin(degrees * eng::kDegToRad)} *
                                    (0.25f * screen.x);
    Touch(eng::PointerAction::Down, from);
    Touch(eng::PointerAction::Move, to);
    for (int i = 0; i < 3; ++i) Touch(eng::PointerAction::Move, to);
    Touch(eng::PointerAction::Up, to);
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
  void Touch(eng::PointerAction action, eng::Vec2 pixels) {
    input_.NewFrame();
    input_.InjectPointer(action, pixels);
    Step();
  }
  static eng::GameObject* FindButton(eng::GameObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
      if (!child->activeInHierarchy()) continue;
      if (child->name() == name && child->GetComponent<eng::Button>()) return child.get();
      if (eng::GameObject* found = FindButton(*child, name)) return found;
    }
    return nullptr;
  }
  void Build(eng::Vec2 screenPixels) {
    // A new run of the app: the timed-call scheduler starts from 0 and nobody listens to pauses yet.
    eng::Scheduler().Reset();
    eng::ServiceSequencer().StopAll();
    eng::AppPause::Reset();
    eng::UrlOpener::SetBackend([this](const std::string& url) {
      openedLinks_.push_back(url);
      return true;
    });
    eng::Input::SetState(&input_);
    control_ = game::BuildAppScene(scene_, screenPixels);
  }
  // As the host: the frame, then the timed calls on the frame's game time, then the service sequences.
  void Step() {
    scene_.Update(kFrameSeconds);
    eng::Scheduler().Advance(scene_.time().deltaTime);
    eng::ServiceSequencer().Advance();
    scene_.EndFrame();
    elapsed_ += kFrameSeconds;
  }

  std::unique_ptr<SaveSandbox> ownSave_;
  SaveSandbox* save_ = nullptr;
  eng::Scene scene_;
  eng::InputState input_;
  game::UIControl* control_ = nullptr;
  double elapsed_ = 0;
  std::vector<std::string> openedLinks_;
};

}  // namespace testsupport
