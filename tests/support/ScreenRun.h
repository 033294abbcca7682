#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/services/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Text.h"
#include "scene/PhysicsLayers.h"
#include "scene/PiecePrefabs.h"
#include "ui/UIControl.h"

namespace testsupport {

/// What a run of the app around one game screen needs: a scene with the canvas (1080 × 1920
/// units on a 540 × 960 screen), the app controller, the piece templates, the field's layers and
/// an input state the tests (or the bot) inject into. Frames advance at a fixed 1/60 s as in a
/// headless run. The screen's own run builds its screen and bare pop-ups, then StartController().
class ScreenRun {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60;

  explicit ScreenRun(uint32_t seed) {
    eng::Random::Seed(seed);
    game::ConfigurePhysicsLayers();
    game::RegisterPiecePrefabs();
    canvas = scene.CreateObject("Canvas");
    canvas->transform().MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920}, {0, 0});
    canvas->AddComponent<eng::CanvasScaler>();
    canvas->AddComponent<eng::Canvas>()->Fit({540, 960});
    canvas->AddComponent<eng::EventSystem>();
    eng::Input::SetState(&input);
    control = canvas->AddComponent<game::UIControl>();
    control->canvas = canvas;
  }
  ~ScreenRun() { eng::Input::SetState(nullptr); }
  ScreenRun(const ScreenRun&) = delete;
  ScreenRun& operator=(const ScreenRun&) = delete;

  /// One frame as the host runs it: the input frame (with what was injected since the last
  /// frame, as the host's event poll would deliver it), the scene's update, the end of frame.
  void Frame() {
    input.NewFrame();
    for (const auto& [action, at] : pending_) input.InjectPointer(action, at);
    pending_.clear();
    scene.Update(kFrameSeconds);
    scene.EndFrame();
  }
  /// A frame in which the back key is pressed.
  void PressBack() {
    input.NewFrame();
    input.InjectBack();
    scene.Update(kFrameSeconds);
    scene.EndFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrameSeconds))); }
  /// Frames until `done` holds or `maxSeconds` of frames have run; whether it holds.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrameSeconds); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  /// A finger event for the next frame, in input pixels (y down).
  void Pointer(eng::PointerAction action, eng::Vec2 at) { pending_.emplace_back(action, at); }

  /// Where an aiming drag starts: the screen's centre, in input pixels (y down).
  static constexpr eng::Vec2 kAimStart{270, 480};
  /// Where a 200-pixel aiming drag from kAimStart towards `degrees` (0 right, 90 up) ends.
  [[nodiscard]] static eng::Vec2 AimEnd(float degrees) {
    return kAimStart + eng::Vec2{std::cos(degrees * eng::kDegToRad), -std::sin(degrees * eng::kDegToRad)} * 200;
  }

  [[nodiscard]] std::string Label(const eng::Handle<eng::Text>& label) const { return label ? label->text : "<none>"; }
  template <class T>
  [[nodiscard]] int CountLive() {
    return static_cast<int>(scene.FindObjectsOfType<T>(true).size());
  }

  eng::Scene scene;
  eng::InputState input;
  eng::GameObject* canvas = nullptr;
  game::UIControl* control = nullptr;

 protected:
  /// The controller's start-up, one step a frame.
  void StartController() { Frames(20); }

  // A pop-up template of just its dialog component on a full-screen rect: enough to see which
  // dialogs the screen opens and to press their buttons' handlers.
  template <class T>
  static void RegisterBareDialog(const std::string& name) {
    eng::Prefabs::Register("Prefabs/" + name, [name](eng::GameObject* parent) {
      eng::GameObject* g = parent->AddChild(name);
      g->transform().MakeRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
      g->AddComponent<T>();
      return g;
    });
  }

 private:
  std::vector<std::pair<eng::PointerAction, eng::Vec2>> pending_;
};

}  // namespace testsupport
