#pragma once
#include <functional>

#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/Pointer.h"
#include "ads/AdSdk.h"
#include "scene/AppScene.h"
#include "tests/support/SaveSandbox.h"
#include "ui/UIControl.h"
#include "ui/UIHome.h"
#include "ui/UILoadingScene.h"

namespace testsupport {

/// The whole app scene run headless on a private save store: frames of 1/60 s, the back key,
/// and helpers that run frames until something holds.
class AppHarness {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit AppHarness(eng::Vec2 screenPixels = {1080, 1920},
                      const std::function<void(SaveSandbox&)>& seedSave = {}) {
    if (seedSave) seedSave(save_);
    eng::Input::SetState(&input_);
    control_ = game::BuildAppScene(scene_, screenPixels);
  }
  ~AppHarness() { eng::Input::SetState(nullptr); }
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  [[nodiscard]] eng::Scene& scene() { return scene_; }
  [[nodiscard]] game::UIControl& control() { return *control_; }
  [[nodiscard]] SaveSandbox& save() { return save_; }

  void Frame() {
    input_.NewFrame();
    scene_.Update(kFrameSeconds);
    scene_.EndFrame();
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
  /// Presses the back key during the next frame.
  void PressBack() {
    input_.NewFrame();
    input_.InjectBack();
    scene_.Update(kFrameSeconds);
    scene_.EndFrame();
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

 private:
  SaveSandbox save_;
  eng::Scene scene_;
  eng::InputState input_;
  game::UIControl* control_ = nullptr;
};

}  // namespace testsupport
