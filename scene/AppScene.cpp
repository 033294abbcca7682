/*
 * Assembles the whole app scene in a fixed order. Templates and physics layers are set up before a
 * screen is built, then the root canvas, then the screens under it, and last the controller that
 * receives pointers to them.
 */
#include "scene/AppScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "levels/screens/UIDailyChallenge.h"
#include "challenge/UIGameChallenge.h"
#include "scene/ChallengeScreen.h"
#include "scene/ClassicScreen.h"
#include "scene/DailyChallengeScreen.h"
#include "scene/Dialogs.h"
#include "scene/PhysicsLayers.h"
#include "scene/PiecePrefabs.h"
#include "scene/SaveNoticeView.h"
#include "scene/ShellScreens.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UILoadingScene.h"

namespace game {

UIControl* BuildAppScene(eng::Scene& scene, eng::Vec2 screenPixels) {
  RegisterPiecePrefabs();
  RegisterDialogPrefabs();
  RegisterCalendarPrefabs();
  ConfigurePhysicsLayers();

  eng::GameObject* canvasObject = scene.CreateObject("Canvas");
  auto* scaler = canvasObject->AddComponent<eng::CanvasScaler>();
  auto* canvas = canvasObject->AddComponent<eng::Canvas>();
  canvasObject->AddComponent<eng::EventSystem>();
  canvas->Fit(screenPixels);

  // Creation order is child order and so drawing order: the loading screen comes after the four
  // screens it must cover, and the save notice after that.
  UIHome* home = BuildHomeScreen(canvasObject);
  UIDailyChallenge* daily = BuildDailyChallengeScreen(canvasObject);
  UIGame* classic = BuildClassicScreen(canvasObject);
  UIGameChallenge* challenge = BuildChallengeScreen(canvasObject);
  UILoadingScene* loading = BuildLoadingScreen(canvasObject);
  BuildSaveNotice(canvasObject);

  // The controller's creation fits the scaler to the screen's aspect and refits the canvas.
  auto* control = canvasObject->AddComponent<UIControl>();
  // AddComponent has already run the controller's creation step by now, so code in that step
  // cannot rely on these fields.
  control->canvas = canvasObject;
  control->canvasScaler = scaler;
  control->uiHome = home;
  control->uiDailyChallenge = daily;
  control->uiGame = classic;
  control->uiGameChallenge = challenge;
  control->uiLoadingScene = loading;
  return control;
}

}  // namespace game
