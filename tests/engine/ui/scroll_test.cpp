#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/DragEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Pointer.h"
#include "tests/support/CanvasScene.h"

namespace {

using eng::Vec2;

/// Writes down the drags it is given.
struct DragLog : eng::Component, eng::DragHandler {
  std::vector<std::string> events;
  std::vector<Vec2> positions;
  void OnBeginDrag(const eng::PointerEventData& d) override { Note("begin", d); }
  void OnDrag(const eng::PointerEventData& d) override { Note("drag", d); }
  void OnEndDrag(const eng::PointerEventData& d) override { Note("end", d); }
  void Note(const char* what, const eng::PointerEventData& d) {
    events.emplace_back(what);
    positions.push_back(d.position);
  }
};

/// A 1080 × 1920 canvas (one pixel per canvas unit) and the finger, in canvas units from its centre.
class ScrollScene : public ::testing::Test {
 protected:
  ScrollScene() { eng::Input::SetState(&input); }
  ~ScrollScene() override { eng::Input::SetState(nullptr); }
  void Finger(eng::PointerAction action, Vec2 at) {
    input.NewFrame();
    input.InjectPointer(action, {540 + at.x, 960 - at.y});
    ui.Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ui.Frame();
  }
  /// A vertical list: a 400 × 300 view with 1000-unit-tall content hung from its top.
  eng::ScrollRect* MakeList() {
    eng::GameObject* view = ui.AddRect("View", {400, 300});
    view->AddComponent<eng::Image>()->raycastTarget = true;
    content = view->AddChild("Content");
    content->transform().MakeRect({0, 1}, {0, 1}, {0, 1}, {400, 1000}, {0, 0});
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    return scroll;
  }
  [[nodiscard]] float ContentY() const { return content->transform().anchoredPosition().y; }

  testsupport::CanvasScene ui{{1080, 1920}};
  eng::InputState input;
  eng::GameObject* content = nullptr;
};

TEST_F(ScrollScene, AFingerThatMovesFarEnoughDragsAndTheNearestHandlerGetsIt) {
  eng::GameObject* panel = ui.AddRect("Panel", {600, 600});
  auto* log = panel->AddComponent<DragLog>();
  eng::GameObject* icon = ui.AddRect("Icon", {100, 100}, {}, panel);
  icon->AddComponent<eng::Image>()->raycastTarget = true;

  // A small wobble stays a press.
  Finger(eng::PointerAction::Down, {0, 0});
  Finger(eng::PointerAction::Move, {10, 5});
  Finger(eng::PointerAction::Up, {10, 5});
  EXPECT_TRUE(log->events.empty());

  Finger(eng::PointerAction::Down, {0, 0});
  Finger(eng::PointerAction::Move, {30, 0});
  Finger(eng::PointerAction::Move, {30, 0});  // no movement: nothing to tell
  Finger(eng::PointerAction::Move, {200, 50});  // off the icon: still the same drag
  Finger(eng::PointerAction::Up, {220, 60});
  const std::vector<std::string> expected{"begin", "drag", "drag", "drag", "end"};
  EXPECT_EQ(log->events, expected);
  EXPECT_EQ(log->positions[0], Vec2(570, 960));
  EXPECT_EQ(log->positions.back(), Vec2(760, 1020));
}

TEST_F(ScrollScene, AButtonInAListClicksOnATapButNotWhenTheListIsDragged) {
  eng::ScrollRect* list = MakeList();
  eng::GameObject* row = content->AddChild("Row");
  row->transform().MakeRect({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {380, 100}, {0, 0});
  row->AddComponent<eng::Image>()->raycastTarget = true;
  int clicks = 0;
  row->AddComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });

  Finger(eng::PointerAction::Down, {0, 100});
  Finger(eng::PointerAction::Up, {0, 100});
  EXPECT_EQ(clicks, 1);

  Finger(eng::PointerAction::Down, {0, 100});
  Finger(eng::PointerAction::Move, {0, 130});
  Finger(eng::PointerAction::Move, {0, 110});
  Finger(eng::PointerAction::Up, {0, 100});  // back over the button, but it was a drag
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(list->dragging());
}

TEST_F(ScrollScene, ContentFollowsTheFingerGlidesAfterwardsAndStaysInsideTheView) {
  eng::ScrollRect* list = MakeList();
  Finger(eng::PointerAction::Down, {0, -100});
  Finger(eng::PointerAction::Move, {0, -60});
  Finger(eng::PointerAction::Move, {0, 0});
  EXPECT_NEAR(ContentY(), 60, 0.01f);
  Finger(eng::PointerAction::Move, {0, 60});
  Finger(eng::PointerAction::Up, {0, 60});
  const float released = ContentY();
  Frames(3);
  const float gliding = ContentY();
  EXPECT_GT(gliding, released);
  Frames(3);
  EXPECT_LT(ContentY() - gliding, gliding - released);  // slowing down
  Frames(600);
  EXPECT_LE(ContentY(), 1000 - 300 + 0.01f);  // never past the end of the content
  EXPECT_EQ(list->velocity(), Vec2(0, 0));

  // Without deceleration the content stops where the finger left it.
  list->decelerationRate = 0;
  Finger(eng::PointerAction::Down, {0, 100});
  Finger(eng::PointerAction::Move, {0, 60});
  Finger(eng::PointerAction::Move, {0, 20});
  Finger(eng::PointerAction::Up, {0, -20});
  const float stopped = ContentY();
  Frames(10);
  EXPECT_EQ(ContentY(), stopped);
  // Dragged far down past the top: held at the top.
  Finger(eng::PointerAction::Down, {0, 100});
  Finger(eng::PointerAction::Move, {0, 60});
  Finger(eng::PointerAction::Move, {0, -800});
  Finger(eng::PointerAction::Up, {0, -800});
  EXPECT_EQ(ContentY(), 0);
}

TEST(HorizontalLayoutGroup, LaysActiveChildrenOutInCellsFromTheLeft) {
  testsupport::CanvasScene ui{{1080, 1920}};
  eng::GameObject* row = ui.AddRect("Row", {300, 40});
  auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
  layout->paddingLeft = 101;
  layout->cellWidth = 30;
  layout->spacing = 4;
  std::vector<eng::GameObject*> dots;
  for (int i = 0; i < 4; ++i) dots.push_back(ui.AddRect(("Dot" + std::to_string(i)).c_str(), {20, 20}, {}, row));
  dots[1]->SetActive(false);  // a hidden dot leaves no gap
  layout->LayoutNow();
  const float left = -150 + 101;
  EXPECT_FLOAT_EQ(dots[0]->transform().localPosition().x, left + 15);
  EXPECT_FLOAT_EQ(dots[2]->transform().localPosition().x, left + 15 + 34);
  EXPECT_FLOAT_EQ(dots[3]->transform().localPosition().x, left + 15 + 68);
  EXPECT_FLOAT_EQ(dots[3]->transform().localPosition().y, 0);
}

}  // namespace

namespace {

// The mouse wheel turns the scroll view under the mouse, a notch at a time, within its edges.
TEST_F(ScrollScene, TheWheelMovesTheListUnderTheMouseWithinItsEdges) {
  eng::ScrollRect* list = MakeList();
  struct Turn {
    const char* name;
    Vec2 at;  // canvas units from the centre
    float notches;
    float contentY;  // after the turn
  };
  const Turn turns[] = {
      {"towards the player: on down the list", {0, 0}, -1, 120},
      {"two notches more", {100, 50}, -2, 360},
      {"beside the view: nothing", {400, 0}, -1, 360},
      {"away from the player: back up", {0, 0}, 1, 240},
      {"past the end", {0, 0}, -20, 700},
      {"past the start", {0, 0}, 20, 0},
  };
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.name);
    input.NewFrame();
    input.InjectScroll({0, t.notches}, {540 + t.at.x, 960 - t.at.y});
    ui.Frame();
    EXPECT_NEAR(ContentY(), t.contentY, 0.01f);
  }
  // A view whose drags another component steers leaves the wheel to it too.
  list->dragsFromPointer = false;
  input.NewFrame();
  input.InjectScroll({0, -1}, {540, 960});
  ui.Frame();
  EXPECT_NEAR(ContentY(), 0, 0.01f);
}

}  // namespace
