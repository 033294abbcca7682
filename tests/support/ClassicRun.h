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
#include "play/Board.h"
#include "play/Player.h"
#include "scene/ClassicScreen.h"
#include "scene/PhysicsLayers.h"
#include "scene/PiecePrefabs.h"
#include "ui/UIContinue.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UIOneMoreChance.h"
#include "ui/UIPause.h"
#include "ui/UITipPayConfirm.h"
#include "ui/UITips.h"

namespace testsupport {

/// One run of the app around the classic screen: a scene with the canvas, the app controller
/// (its start-up sequence done), the classic screen built and hidden, the piece templates and
/// bare pop-up templates, and an input state the tests (or the bot) inject into. Frames advance
/// at a fixed 1/60 s as in a headless run. Install a SaveSandbox before making one.
class ClassicRun {
public:
  static constexpr float kFrameSeconds = 1.0f / 60;

  explicit ClassicRun(uint32_t seed = 7) {
    eng::Random::Seed(seed);
    game::ConfigurePhysicsLayers();
    game::RegisterPiecePrefabs();
    RegisterBareDialog<game::UITipGuide>("UITipGuide");
    RegisterBareDialog<game::UIOneMoreChance>("UIOneMoreChance");
    RegisterBareDialog<game::UIContinue>("UIContinue");
    RegisterBareDialog<game::UITipPayConfirm>("UITipPayConfirm");
    RegisterBareDialog<game::UIPause>("UIPause");
    RegisterBareDialog<game::UIFloatDialog>("UITipNoStars");

    canvas = scene.CreateObject("Canvas");
    canvas->transform().MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920}, {0, 0});
    canvas->AddComponent<eng::CanvasScaler>();
    canvas->AddComponent<eng::Canvas>()->Fit({540, 960});
    canvas->AddComponent<eng::EventSystem>();
    eng::Input::SetState(&input);

    control = canvas->AddComponent<game::UIControl>();
    control->canvas = canvas;
    screen = game::BuildClassicScreen(canvas);
    control->uiGame = screen;
    Frames(20);  // the controller's start-up, one step a frame
  }
  ~ClassicRun() { eng::Input::SetState(nullptr); }
  ClassicRun(const ClassicRun&) = delete;
  ClassicRun& operator=(const ClassicRun&) = delete;

  /// One frame as the host runs it: the input frame (with what was injected since the last
  /// frame, as the host's event poll would deliver it), the scene's update, the end of frame.
  void Frame() {
    input.NewFrame();
    for (const auto& [action, at] : pending_) input.InjectPointer(action, at);
    pending_.clear();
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

  /// Shows the screen (a game starts) and lets the field slide into place.
  void ShowGame() {
    screen->Show(true);
    Seconds(1.5f);
  }

  /// A drag from the screen's centre towards `degrees` and a release, fed through the input
  /// state as a finger would; then frames until the turn has ended and the field has settled.
  bool PlayTurn(float degrees, float maxSeconds = 60) {
    Fire(degrees);
    game::Player* player = screen->mPlayer.Get();
    if (!RunUntil([&] { return player->TurnInProgress(); }, 2)) return false;
    if (!RunUntil([&] { return !player->TurnInProgress() && player->mRecycleBalls.empty(); }, maxSeconds))
      return false;
    Seconds(1.5f);  // the next floor's pause and slide
    return true;
  }

  /// The drag of PlayTurn and its release (delivered with the next frame), without waiting.
  void Fire(float degrees) {
    const eng::Vec2 start{270, 480};  // input pixels, y down
    const eng::Vec2 end = start + eng::Vec2{std::cos(degrees * eng::kDegToRad), -std::sin(degrees * eng::kDegToRad)} * 200;
    Pointer(eng::PointerAction::Down, start);
    Frame();
    Pointer(eng::PointerAction::Move, end);
    Frames(3);
    Pointer(eng::PointerAction::Up, end);
  }

  /// A finger event for the next frame, in input pixels (y down).
  void Pointer(eng::PointerAction action, eng::Vec2 at) { pending_.emplace_back(action, at); }

  [[nodiscard]] game::Board& board() { return *screen->mBoard; }
  [[nodiscard]] game::Player& player() { return *screen->mPlayer; }
  [[nodiscard]] std::string Label(const eng::Handle<eng::Text>& label) const { return label ? label->text : "<none>"; }
  template <class T>
  [[nodiscard]] int CountLive() {
    return static_cast<int>(scene.FindObjectsOfType<T>(true).size());
  }

  eng::Scene scene;
  eng::InputState input;
  eng::GameObject* canvas = nullptr;
  game::UIControl* control = nullptr;
  game::UIGame* screen = nullptr;

private:
  std::vector<std::pair<eng::PointerAction, eng::Vec2>> pending_;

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
};

}  // namespace testsupport
