/*
 * Drives buttons, toggles and canvas groups with injected pointer events and checks which control
 * reacts. Each step starts a new input frame, injects one event in painter pixels and runs a scene
 * frame, in which the event system finds the topmost raycast target and passes the touch to its
 * control. Buttons made by the fixture write their names into a shared list, so a test can tell
 * both how many clicks there were and whose they were. Objects added later lie above earlier ones,
 * so the order of the Add calls is part of each setup.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "tests/support/CanvasScene.h"

namespace {

using eng::Button;
using eng::GameObject;
using eng::PointerAction;
using eng::Vec2;

// Painter pixels (y down) on a 108 x 192 screen, a tenth of a pixel per canvas unit: a centred
// 400-unit control covers 34..74 across and 76..116 down.
constexpr Vec2 kOnButton{54, 96};
// Above the centred control, which starts at y 76, and still clear of it when that control is
// scaled to twice its size (56..136 down).
constexpr Vec2 kOffButton{54, 20};

class UiEvents : public ::testing::Test {
 protected:
  // The installed state is this fixture's own member, so TearDown removes it before the members
  // are destroyed.
  void SetUp() override { eng::Input::SetState(&input); }
  void TearDown() override { eng::Input::SetState(nullptr); }

  // One frame in which the mouse does `action` at `at` (painter pixels).
  void Pointer(PointerAction action, Vec2 at) {
    // The order matters: NewFrame closes the previous event's frame, and the injected event must
    // be in place before the scene runs.
    input.NewFrame();
    input.InjectPointer(action, at);
    ui.Frame();
  }
  // A frame without a pointer event. After a release it lets the finished touch go, so the next
  // press starts afresh.
  void Idle() {
    input.NewFrame();
    ui.Frame();
  }
  void Tap(Vec2 down, Vec2 up) {
    Pointer(PointerAction::Down, down);
    Pointer(PointerAction::Up, up);
    Idle();
  }

  // Size and position are in canvas units, the position measured from the parent's centre. The
  // image is what a touch hits; the button then receives it.
  Button* AddButton(const char* name, Vec2 size = {400, 400}, Vec2 position = {}, GameObject* parent = nullptr) {
    GameObject* object = ui.AddRect(name, size, position, parent);
    object->AddComponent<eng::Image>()->raycastTarget = true;
    auto* button = object->AddComponent<Button>();
    // The listener keeps the pointer, not a copy of the text, so the name must outlive the button;
    // string literals do.
    button->onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  eng::InputState input;
  testsupport::CanvasScene ui{{108, 192}};
  std::vector<std::string> clicks;
};

struct TapCase {
  const char* name;
  std::vector<std::pair<PointerAction, Vec2>> steps;
  // Clicks expected from this case's steps alone.
  size_t clicks;
};

// Only where the touch goes down and where it comes up decide a click. In the last case it strays
// to (54, 20) in between but ends at (40, 100), inside 34..74 by 76..116, and still counts.
TEST_F(UiEvents, ButtonClicksOnlyWhenPressedAndReleasedOnIt) {
  AddButton("Play");
  const TapCase cases[] = {
      {"down and up on it", {{PointerAction::Down, kOnButton}, {PointerAction::Up, kOnButton}}, 1},
      {"released elsewhere", {{PointerAction::Down, kOnButton}, {PointerAction::Up, kOffButton}}, 0},
      {"pressed elsewhere", {{PointerAction::Down, kOffButton}, {PointerAction::Up, kOnButton}}, 0},
      {"dragged off and back",
       {{PointerAction::Down, kOnButton},
        {PointerAction::Move, kOffButton},
        {PointerAction::Move, {40, 100}},
        {PointerAction::Up, {40, 100}}},
       1},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one button, so clicks from the previous case would be counted again.
    clicks.clear();
    for (const auto& [action, at] : c.steps) Pointer(action, at);
    Idle();
    EXPECT_EQ(clicks.size(), c.clicks);
  }
}

TEST_F(UiEvents, PressedButtonShrinksAndGetsItsScaleBack) {
  Button* button = AddButton("Play");
  // A scale other than 1 shows that pressing multiplies the button's own scale, 2 * 0.94 = 1.88,
  // and that release brings back 2 rather than 1.
  button->transform().SetLocalScale(2);
  Pointer(PointerAction::Down, kOnButton);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 2 * 0.94f);
  Pointer(PointerAction::Up, kOffButton);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 2);

  // Hidden while held: back to its size, and the later release clicks nothing.
  Pointer(PointerAction::Down, kOnButton);
  // No frame runs between hiding and the check, so deactivating must itself undo the press. The
  // press stays forgotten once the button is shown again.
  button->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 2);
  button->gameObject()->SetActive(true);
  Pointer(PointerAction::Up, kOnButton);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEvents, WhatIsDrawnOnTopTakesTheTouch) {
  AddButton("Under");
  // Added after the button and as large as the canvas, so it lies over the button everywhere.
  GameObject* blocker = ui.AddRect("Backdrop", {1080, 1920});
  auto* backdrop = blocker->AddComponent<eng::Image>();
  backdrop->raycastTarget = true;
  Tap(kOnButton, kOnButton);
  EXPECT_TRUE(clicks.empty()) << "a raycast target above the button blocks it";
  // The same point as kOnButton. The backdrop is hit first and neither it nor its parents hold a
  // control, so the search ends with nothing instead of going on to the button below.
  EXPECT_EQ(eng::EventSystem::ControlAt(*ui.canvasObject, *ui.canvas, {54, 96}), nullptr);

  backdrop->raycastTarget = false;
  Tap(kOnButton, kOnButton);
  EXPECT_EQ(clicks, std::vector<std::string>{"Under"}) << "a plain image lets touches through";

  clicks.clear();
  // The small button covers 44..64 by 86..106 around the tapped point. The backdrop still lies
  // between the two buttons but is no longer a raycast target.
  AddButton("Over", {200, 200});
  Tap(kOnButton, kOnButton);
  EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
}

TEST_F(UiEvents, IconOnAButtonPressesTheButton) {
  Button* button = AddButton("Settings");
  GameObject* icon = ui.AddRect("Icon", {100, 100}, {}, button->gameObject());
  // The icon is the topmost target under the finger and has no control of its own, so the touch
  // has to climb to its parent.
  icon->AddComponent<eng::Image>()->raycastTarget = true;
  Tap(kOnButton, kOnButton);
  EXPECT_EQ(clicks, std::vector<std::string>{"Settings"});
}

TEST_F(UiEvents, CanvasGroupsLetTouchesThroughOrSwallowThem) {
  AddButton("Below");
  GameObject* panel = ui.AddRect("Panel", {1080, 1920});
  auto* group = panel->AddComponent<eng::CanvasGroup>();
  AddButton("Above", {400, 400}, {}, panel);

  // The setting reaches the group's children: the button inside the panel is skipped too, although
  // its own image is a raycast target.
  group->blocksRaycasts = false;
  Tap(kOnButton, kOnButton);
  EXPECT_EQ(clicks, std::vector<std::string>{"Below"});

  clicks.clear();
  group->blocksRaycasts = true;
  // Blocking and interacting are separate: the touch still stops at the group, but the button in
  // it does not answer.
  group->interactable = false;
  Tap(kOnButton, kOnButton);
  EXPECT_TRUE(clicks.empty()) << "a non-interactable group still covers what lies below";

  group->interactable = true;
  group->alpha = 0;  // invisible, still there
  Tap(kOnButton, kOnButton);
  EXPECT_EQ(clicks, std::vector<std::string>{"Above"});
}

TEST_F(UiEvents, DisabledButtonNeitherShrinksNorClicks) {
  Button* button = AddButton("Locked");
  button->interactable = false;
  Pointer(PointerAction::Down, kOnButton);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1);
  Pointer(PointerAction::Up, kOnButton);
  EXPECT_TRUE(clicks.empty());
  // A click made from code has to respect the flag as well, not only one that comes from a touch.
  button->Click();
  EXPECT_TRUE(clicks.empty());
  button->interactable = true;
  button->Click();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiEvents, PointerOverUiFollowsWhereTheTouchBegan) {
  AddButton("Play");
  EXPECT_FALSE(eng::EventSystem::PointerOverUI());
  Pointer(PointerAction::Down, kOnButton);
  EXPECT_TRUE(eng::EventSystem::PointerOverUI());
  Pointer(PointerAction::Move, kOffButton);
  EXPECT_TRUE(eng::EventSystem::PointerOverUI()) << "it is where the touch began that counts";
  Pointer(PointerAction::Up, kOffButton);
  EXPECT_TRUE(eng::EventSystem::PointerOverUI()) << "still the same touch in its last frame";
  Idle();
  EXPECT_FALSE(eng::EventSystem::PointerOverUI());

  // Asked in the frame the finger went down, before the event system has run.
  input.NewFrame();
  input.InjectPointer(PointerAction::Down, kOffButton);
  // The answer comes from where the new touch lies, worked out on demand.
  EXPECT_FALSE(eng::EventSystem::PointerOverUI());
  // Lets the event system see the press before the release is injected, so this touch ends
  // properly.
  ui.Frame();
  Pointer(PointerAction::Up, kOffButton);
  Idle();
  input.NewFrame();
  input.InjectPointer(PointerAction::Down, kOnButton);
  // The last processed frame had no touch over the button, so a true answer can only come from the
  // touch just injected.
  EXPECT_TRUE(eng::EventSystem::PointerOverUI());
}

TEST_F(UiEvents, ToggleNotifiesOnlyChangesAndShowsItsMark) {
  GameObject* object = ui.AddRect("Music", {400, 400});
  object->AddComponent<eng::Image>()->raycastTarget = true;
  GameObject* mark = ui.AddRect("Check", {100, 100}, {}, object);
  auto* toggle = object->AddComponent<eng::Toggle>();
  toggle->graphic = mark;
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  // The mark was assigned after the toggle was added; a frame runs before its state is checked.
  Idle();
  EXPECT_FALSE(mark->activeSelf()) << "off at the start: mark hidden";

  toggle->SetIsOn(true);
  // Setting the value it already has must not notify: the list keeps a single entry.
  toggle->SetIsOn(true);
  EXPECT_EQ(changes, std::vector<bool>{true});
  EXPECT_TRUE(mark->activeSelf());

  // State and mark change but listeners stay silent, so the next tap turns the toggle on and adds
  // a second true.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(mark->activeSelf());

  Tap(kOnButton, kOnButton);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(changes, (std::vector<bool>{true, true}));
  Tap(kOnButton, kOnButton);
  EXPECT_EQ(changes, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(mark->activeSelf());
}

}  // namespace
