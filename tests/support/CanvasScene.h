#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace testsupport {

/// A scene with one canvas (scaler, canvas, event system) fitted to a screen of `screen` pixels.
class CanvasScene {
 public:
  explicit CanvasScene(eng::Vec2 screen = {108, 192}, float matchWidthOrHeight = 0) {
    canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = matchWidthOrHeight;
    canvas = canvasObject->AddComponent<eng::Canvas>();
    events = canvasObject->AddComponent<eng::EventSystem>();
    canvas->Fit(screen);
  }

  /// A centred child rect of `size` canvas units at `position` from its parent's centre.
  eng::GameObject* AddRect(const char* name, eng::Vec2 size, eng::Vec2 position = {},
                           eng::GameObject* parent = nullptr) {
    eng::GameObject* object = (parent ? parent : canvasObject)->AddChild(name);
    object->transform().MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    return object;
  }

  /// One frame of `seconds` of game time, ended as the host ends it.
  void Frame(float seconds = 1.0f / 60) {
    scene.Update(seconds);
    scene.EndFrame();
  }

  eng::Scene scene;
  eng::GameObject* canvasObject = nullptr;
  eng::Canvas* canvas = nullptr;
  eng::EventSystem* events = nullptr;
};

}  // namespace testsupport
