/*
 * Drives the classic screen's board and shooter frame by frame from a test. SetUp fills the global
 * slots for audio, input and the controller around a new scene, and TearDown empties them. Time
 * passes only through Frame: each pointer helper spends one frame on its event, Drag chains them,
 * and PlayTurn adds the wait for the board's floor index to rise. StartGame and LoadBoard both
 * finish with Settle, which waits for the field to come to rest.
 */
#include "tests/support/PlayFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/services/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/SoundSource.h"
#include "play/Board.h"
#include "play/NewBall.h"
#include "play/NewBrick.h"
#include "play/Player.h"
#include "play/WidgetPool.h"
#include "scene/ClassicScreen.h"
#include "scene/PhysicsLayers.h"
#include "scene/PiecePrefabs.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"

namespace playtest {

void PlayFixture::SetUp() {
  audio.Open(eng::AudioDef{.enabled = false, .dummyDevice = false, .record = true});
  eng::SetAudioOutput(&audio);
  eng::Input::SetState(&input);
  // Seeded before the scene is built, so random draws made while building it repeat between runs.
  eng::Random::Seed(seed);

  scene = std::make_unique<eng::Scene>();
  game::RegisterPiecePrefabs();
  game::ConfigurePhysicsLayers();

  canvas = scene->CreateObject("Canvas");
  canvas->AddComponent<eng::CanvasScaler>();
  canvas->AddComponent<eng::Canvas>()->Fit({1080, 1920});

  // The controller is never started: no start-up sequence, only its fields and wrappers.
  eng::GameObject* controlObject = scene->CreateObject("UIControl", canvas);
  // Switched off before the component is added, so adding it does not begin its start-up.
  controlObject->SetActive(false);
  control = controlObject->AddComponent<game::UIControl>();
  control->canvas = canvas;
  control->mBallSpeed = 8;
  game::UIControl::gUIControl = control;

  ui = game::BuildClassicScreen(canvas);
  control->uiGame = ui;
  board = ui->mBoard.Get();
  player = ui->mPlayer.Get();
  game::WidgetPool::Instance()->Init();
}

void PlayFixture::TearDown() {
  game::UIControl::gUIControl = nullptr;
  // The scene goes while input and audio are still installed, so its objects can reach them during
  // destruction.
  scene.reset();
  eng::Input::SetState(nullptr);
  eng::SetAudioOutput(nullptr);
}

void PlayFixture::Frame(const std::function<void()>& inject) {
  // NewFrame comes first, so that injected events belong to the frame the update below reads.
  input.NewFrame();
  if (inject) inject();
  for (auto& action : pending_) action();
  pending_.clear();
  scene->Update(kFrameSeconds);
  scene->EndFrame();
}

void PlayFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

// Adding 0.5 rounds to the nearest frame: 1.5 s gives 90 frames, where a quotient just under 90
// would otherwise be cut to 89.
void PlayFixture::RunSeconds(float seconds) { Frames(static_cast<int>(seconds / kFrameSeconds + 0.5f)); }

bool PlayFixture::RunUntil(const std::function<bool()>& done, float maxSeconds) {
  int frames = static_cast<int>(maxSeconds / kFrameSeconds);
  for (int i = 0; i < frames; ++i) {
    Frame();
    if (done()) return true;
  }
  return done();
}

eng::Vec2 PlayFixture::ToInputPixels(eng::Vec2 screen) const {
  const eng::Canvas* main = eng::Canvas::Main();
  float height = main ? main->screenSize().y : 1920;
  // Flips y between the two conventions: on a 1920-high screen, 600 from the bottom becomes 1320
  // from the top.
  return {screen.x, height - screen.y};
}

void PlayFixture::PointerDown(eng::Vec2 screen) {
  Frame([&] { input.InjectPointer(eng::PointerAction::Down, ToInputPixels(screen)); });
}
void PlayFixture::PointerMove(eng::Vec2 screen) {
  Frame([&] { input.InjectPointer(eng::PointerAction::Move, ToInputPixels(screen)); });
}
void PlayFixture::PointerUp(eng::Vec2 screen) {
  Frame([&] { input.InjectPointer(eng::PointerAction::Up, ToInputPixels(screen)); });
}

void PlayFixture::Drag(eng::Vec2 from, eng::Vec2 to, int moveFrames) {
  PointerDown(from);
  // With three moves the pointer passes 1/3 and 2/3 of the way and then reaches the end, so the
  // whole drag takes five frames.
  for (int i = 1; i <= moveFrames; ++i) PointerMove(eng::Lerp(from, to, static_cast<float>(i) / moveFrames));
  PointerUp(to);
}

void PlayFixture::DragAt(float degrees, float pixels) {
  eng::Vec2 from{540, 600};
  eng::Vec2 direction = eng::Rotate({1, 0}, degrees);
  Drag(from, from + direction * pixels);
}

void PlayFixture::StartGame(int checkPoint) {
  ui->gameObject()->SetActive(true);
  ui->mCurrentBallsNum = checkPoint;
  board->StartCheckPointNewGame(checkPoint);
  player->StarNewGame();
  Settle();
}

void PlayFixture::Settle() {
  // Gives up after 10 s without reporting it; a tween that never ends would use up that whole
  // time.
  RunUntil([&] { return !player->TurnInProgress() && eng::Tweens().ActiveCount() == 0; }, 10);
}

bool PlayFixture::PlayTurn(float degrees, float maxSeconds) {
  // Read before the drag, because the drag itself already runs frames.
  int floor = board->mCurrentFloorIndex;
  DragAt(degrees);
  bool ended = RunUntil([&] { return board->mCurrentFloorIndex > floor; }, maxSeconds);
  RunSeconds(1.5f);  // the pause before the slide and the slide itself
  return ended;
}

void PlayFixture::LoadBoard(const std::vector<std::vector<int32_t>>& codes,
                            const std::vector<std::vector<int32_t>>& values) {
  ui->gameObject()->SetActive(true);
  board->DestroyAllChild();
  // A whole frame passes between clearing the old pieces and laying the new ones.
  Frame();
  board->StartNewGame(codes, values);
  player->StarNewGame();
  Settle();
}

game::NewBrick* PlayFixture::BrickAt(int row, int column) const {
  // A row outside the grid gives null; the column must be valid for that row.
  if (row < 0 || row >= static_cast<int>(board->mAllBricks.size())) return nullptr;
  return board->mAllBricks[row][column].Get();
}

game::NewBall* PlayFixture::FlyingBall(eng::Vec2 velocity) {
  game::NewBall* ball = game::WidgetPool::Instance()->PopBall();
  // The landing callback keeps a handle instead of a raw pointer, so it does nothing once the
  // shooter is gone.
  eng::Handle<game::Player> shooter = player;
  ball->InitForNormal(player->mGun.Get(), {1, 1, 1}, velocity, [shooter](game::NewBall* b) {
    if (shooter) shooter->GoNextFloor(b);
  });
  ball->SetType(1000);
  player->mShootedBalls.emplace_back(ball);
  ball->Shoot();
  return ball;
}

}  // namespace playtest
