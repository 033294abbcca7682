/*
 * Drives `InputState` one frame at a time and checks which touches, mouse button answers and flags
 * it reports, then does the same with input scripts parsed from text. Each frame follows the same
 * order: `NewFrame` first, then the frame's events, then the queries, because phases and button
 * edges are relative to the last `NewFrame`. Pointer input arrives by three routes: injected
 * directly, built as an SDL event and handed to `HandleEvent`, or replayed by
 * `InputScript::Apply`. Script tests that count warnings create their `LogCapture` before parsing,
 * so that it is in place when the warnings are written.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/InputScript.h"
#include "engine/services/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using eng::InputScript;
using eng::InputState;
using eng::PointerAction;
using eng::TouchPhase;
using eng::Vec2;

// The mouse's view of one frame: touch 0's phase (or none) and the three button queries.
struct MouseFrame {
  // When this is false there is no touch to look at, so `phase` is ignored and may hold anything.
  bool touched;
  TouchPhase phase;
  // `down` and `up` mark the edges and `held` the time between: a press frame has `held` and
  // `down`, a release frame has `up` alone.
  bool held, down, up;
};

// The touch count is asserted before touch 0 is read. A failed ASSERT returns from this helper
// only, so the calling test carries on with its next frame; the trace text tells which frame
// failed.
void ExpectMouse(const InputState& input, MouseFrame expected, const char* when) {
  SCOPED_TRACE(when);
  ASSERT_EQ(input.TouchCount(), expected.touched ? 1 : 0);
  if (expected.touched) {
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, expected.phase);
  }
  EXPECT_EQ(input.GetMouseButton(0), expected.held);
  EXPECT_EQ(input.GetMouseButtonDown(0), expected.down);
  EXPECT_EQ(input.GetMouseButtonUp(0), expected.up);
}

TEST(InputState, InjectedDragWalksThroughEveryPhase) {
  InputState input;
  input.NewFrame();
  input.InjectPointer(PointerAction::Down, {100, 800});
  ExpectMouse(input, {true, TouchPhase::Began, true, true, false}, "pressed");
  EXPECT_EQ(input.MousePosition(), (Vec2{100, 800}));

  input.NewFrame();
  ExpectMouse(input, {true, TouchPhase::Stationary, true, false, false}, "held still");

  // Two moves in one frame fold into one touch: the last position wins, and the delta runs from
  // where the previous frame left the finger, so x gives 130 - 100 = 30 and y gives 770 - 800 =
  // -30.
  input.NewFrame();
  input.InjectPointer(PointerAction::Move, {120, 780});
  input.InjectPointer(PointerAction::Move, {130, 770});
  ExpectMouse(input, {true, TouchPhase::Moved, true, false, false}, "dragged");
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{130, 770}));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{30, -30}));

  input.NewFrame();
  input.InjectPointer(PointerAction::Up, {130, 770});
  ExpectMouse(input, {true, TouchPhase::Ended, false, false, true}, "released");

  input.NewFrame();
  // The ended touch lasts for its one frame and is gone after the next `NewFrame`. `Began` is only
  // a filler here.
  ExpectMouse(input, {false, TouchPhase::Began, false, false, false}, "gone");
}

// Three injections in one frame come out as one phase change per frame. Were press and release
// merged, a caller polling once a frame would miss the tap.
TEST(InputState, TapWithinOneFrameIsSeenAsPressThenRelease) {
  InputState input;
  input.NewFrame();
  input.InjectPointer(PointerAction::Down, {10, 10});
  input.InjectPointer(PointerAction::Up, {10, 10});
  input.InjectPointer(PointerAction::Down, {50, 50});  // a second tap queued behind the first
  ExpectMouse(input, {true, TouchPhase::Began, true, true, false}, "frame 1");
  input.NewFrame();
  ExpectMouse(input, {true, TouchPhase::Ended, false, false, true}, "frame 2");
  input.NewFrame();
  ExpectMouse(input, {true, TouchPhase::Began, true, true, false}, "frame 3");
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{50, 50}));
}

// Builds a left button event; the fields not set here stay zero. Passing `SDL_TOUCH_MOUSEID` as
// `which` marks the event as one SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1, so a test needs `SetPixelMapping`
// before it can expect pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

TEST(InputState, SdlMouseEventsMapToPixelsAndSynthesisedOnesAreIgnored) {
  InputState input;
  input.NewFrame();
  // The first argument scales mouse coordinates: 100, 200 in the event becomes 200, 400 in pixels.
  // The size beside it is what finger fractions are multiplied by.
  input.SetPixelMapping(2, {1080, 1920});
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(input.TouchCount(), 0);
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{200, 400}));
}

TEST(InputState, FingersBecomeTouchesInPixelsWithoutDoubleReporting) {
  InputState input;
  input.NewFrame();
  input.SetPixelMapping(1, {540, 960});
  input.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  // SDL can report one finger press twice, as a finger and as a mouse button. The second report
  // must not add a touch, so the count stays at 1, at 0.5 * 540 = 270 and 0.25 * 960 = 240.
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{270, 240}));
  EXPECT_TRUE(input.GetMouseButtonDown(0));  // the first finger drives the mouse queries

  input.NewFrame();
  input.HandleEvent(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
  ASSERT_EQ(input.TouchCount(), 2);
  // Touches carry small ids of their own rather than SDL's: finger 77 became 0 and finger 78
  // becomes 1.
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  input.NewFrame();
  input.HandleEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  input.NewFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  // The remaining finger moves to index 0 but keeps its id 1, so a caller following a finger has
  // to compare ids, not indices.
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
}

// Back and resize hold for a single frame, while a quit request outlives `NewFrame`, so a loop
// that checks it late still sees it.
TEST(InputState, BackKeyCloseAndResizeFlags) {
  InputState input;
  input.NewFrame();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  input.HandleEvent(key);
  EXPECT_TRUE(input.BackPressed());
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  input.HandleEvent(resized);
  EXPECT_TRUE(input.Resized());
  input.NewFrame();
  EXPECT_FALSE(input.BackPressed());
  EXPECT_FALSE(input.Resized());
  EXPECT_FALSE(input.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.HandleEvent(quit);
  input.NewFrame();
  EXPECT_TRUE(input.QuitRequested());
}

TEST(InputScript, ParsesEventsAndSkipsMalformedLinesWithTheirNumbers) {
  eng::LogCapture capture;
  const InputScript script = InputScript::Parse(
      "# aim and fire\n"
      "0.5 down 540 1700\n"
      "\n"
      "0.6 move 400 1200   # drag left\n"
      "0.7 jump 1 2\n"
      "0.8 up 400\n"
      "later up 1 2\n"
      "0.9 up 400 1200 7\n"
      "1.0 up 400 1200\n"
      "2 back\n",
      "aim.txt");
  ASSERT_EQ(script.Events().size(), 4u);
  EXPECT_EQ(script.Events()[0].kind, InputScript::Kind::Down);
  EXPECT_EQ(script.Events()[0].canvasPosition, (Vec2{540, 1700}));
  EXPECT_EQ(script.Events()[1].line, 4);
  EXPECT_EQ(script.Events()[2].kind, InputScript::Kind::Up);
  EXPECT_EQ(script.Events()[3].kind, InputScript::Kind::Back);
  EXPECT_DOUBLE_EQ(script.EndSeconds(), 2.0);
  EXPECT_EQ(capture.CountAt(eng::LogLevel::Warning), 4u);
  EXPECT_TRUE(capture.Contains("aim.txt:5: skipped malformed input line \"0.7 jump 1 2\""));
  EXPECT_TRUE(capture.Contains("aim.txt:6: skipped malformed input line \"0.8 up 400\""));
  EXPECT_TRUE(capture.Contains("aim.txt:7: skipped malformed input line \"later up 1 2\""));
  EXPECT_TRUE(capture.Contains("aim.txt:8: skipped malformed input line \"0.9 up 400 1200 7\""));
}

// A file of malformed lines in their hundreds of thousands once wrote a warning each, rotating the last
// run's log away: the first few are logged, the rest counted in one line.
TEST(InputScript, ManyMalformedLinesAreSummarisedInOneLine) {
  std::string text;
  constexpr int kMalformed = 200000;
  for (int i = 0; i < kMalformed; ++i) text += "x\n";
  text += "0.5 back\n";
  // The parse below writes its warnings with stderr switched off, while the capture still receives
  // them. The switch has to be turned back on afterwards for the tests that follow.
  eng::Log::SetStderrEnabled(false);
  eng::LogCapture capture;
  const eng::InputScript script = eng::InputScript::Parse(text, "junk.txt");
  eng::Log::SetStderrEnabled(true);
  EXPECT_EQ(script.Events().size(), 1u);
  EXPECT_EQ(capture.CountAt(eng::LogLevel::Warning), static_cast<std::size_t>(eng::RepeatedWarnings::kShown) + 1);
  EXPECT_TRUE(capture.Contains("junk.txt:10: skipped malformed input line \"x\""));
  EXPECT_FALSE(capture.Contains("junk.txt:11: skipped malformed input line \"x\""));
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning,
                               "junk.txt: skipped malformed input lines: 199990 more not logged, 200000 in all"));
}

TEST(InputScript, AppliesDueEventsAsTouchZeroAcrossFrames) {
  InputScript script = InputScript::Parse("0.1 down 100 200\n0.1 up 100 200\n0.3 down 10 10\n0.4 move 20 30\n"
                                          "0.5 up 20 30\n0.5 back\n");
  // The mapping is applied to script positions on their way to the input: the move to 20, 30
  // arrives as 10, 15 in frame 4.
  script.SetCanvasToPixels([](Vec2 canvas) { return canvas * 0.5f; });
  InputState input;
  std::vector<TouchPhase> phases;
  std::vector<bool> backs;
  for (int frame = 0; frame <= 7; ++frame) {
    input.NewFrame();
    script.Apply(frame * 0.1, input);
    // `Stationary` stands for "no touch" here, so frames 0, 6 and 7 in the expected list mean that
    // no finger is down.
    phases.push_back(input.TouchCount() ? input.GetTouch(0).phase : TouchPhase::Stationary);
    backs.push_back(input.BackPressed());
    if (frame == 4) {
      EXPECT_EQ(input.GetTouch(0).position, (Vec2{10, 15}));
    }
  }
  // Frame 1 presses, 2 releases what frame 1 pressed; 3 presses again, 4 drags, 5 releases.
  const std::vector<TouchPhase> expected = {TouchPhase::Stationary, TouchPhase::Began, TouchPhase::Ended,
                                            TouchPhase::Began,      TouchPhase::Moved, TouchPhase::Ended,
                                            TouchPhase::Stationary, TouchPhase::Stationary};
  EXPECT_EQ(phases, expected);
  // The back event shares its time with the last release and shows in that same frame 5.
  EXPECT_EQ(backs, (std::vector<bool>{false, false, false, false, false, true, false, false}));
  EXPECT_TRUE(script.Finished());
}

TEST(InputScript, MissingFileGivesAnEmptyScriptAndALogLine) {
  eng::LogCapture capture;
  testsupport::TempDir dir;
  const InputScript script = InputScript::Load(dir / "none.txt");
  EXPECT_TRUE(script.Events().empty());
  // An empty script counts as finished at once, so a caller waiting for the end does not wait
  // forever.
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(capture.CountAt(eng::LogLevel::Warning), 1u);
}

}  // namespace

namespace {

TEST(InputScript, WheelLinesTurnTheWheelOverTheirPointForOneFrame) {
  eng::LogCapture capture;
  // The notch count is required and must be a number: the second line lacks it and the third has a
  // word in its place, so both are skipped with a warning.
  InputScript script = eng::InputScript::Parse("0.1 wheel 100 200 -2\n0.2 wheel 100 200\n0.3 wheel 1 2 up\n", "w.txt");
  ASSERT_EQ(script.Events().size(), 1u);
  EXPECT_EQ(script.Events()[0].kind, InputScript::Kind::Wheel);
  EXPECT_EQ(script.Events()[0].notches, -2);
  EXPECT_EQ(capture.CountAt(eng::LogLevel::Warning), 2u);
  eng::InputState input;
  input.NewFrame();
  script.Apply(0.1, input);
  EXPECT_EQ(input.ScrollDelta(), (Vec2{0, -2}));
  // The wheel event also moves the mouse to its point. No canvas mapping is set, so the position
  // arrives unchanged.
  EXPECT_EQ(input.MousePosition(), (Vec2{100, 200}));
  input.NewFrame();
  EXPECT_EQ(input.ScrollDelta(), (Vec2{0, 0})) << "one frame's turn";
}

}  // namespace

namespace {

// A second finger that comes and goes while the first one drags never takes the first one's place:
// the first finger's lift is the release, whichever finger lifts first and whether the two lifts
// come in one frame or two.
TEST(InputState, TheFirstFingersLiftIsTheReleaseWhateverTheSecondFingerDoes) {
  struct Case {
    bool secondLiftsFirst;
    bool liftsInOneFrame;
  };
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    SCOPED_TRACE(::testing::Message() << "second lifts first " << c.secondLiftsFirst << ", one frame "
                                      << c.liftsInOneFrame);
    InputState input;
    input.NewFrame();
    input.SetPixelMapping(1, {540, 960});
    input.HandleEvent(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f));
    input.NewFrame();
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.9f));
    input.NewFrame();
    input.HandleEvent(Finger(SDL_FINGERMOTION, 0, 0.6f, 0.3f));
    input.HandleEvent(Finger(SDL_FINGERMOTION, 1, 0.12f, 0.9f));
    // The first finger alone decides touch 0: 0.6 * 540 = 324 and 0.3 * 960 = 288, whatever the
    // second finger's motion in the same frame.
    ASSERT_EQ(input.GetTouch(0).position, (Vec2{324, 288}));
    bool released = false;
    const SDL_FingerID order[2] = {c.secondLiftsFirst ? 1 : 0, c.secondLiftsFirst ? 0 : 1};
    for (SDL_FingerID finger : order) {
      // With separate frames each lift gets its own; otherwise both lifts land in the frame that
      // already holds the two motions.
      if (!c.liftsInOneFrame) input.NewFrame();
      input.HandleEvent(Finger(SDL_FINGERUP, finger, finger == 0 ? 0.6f : 0.12f, finger == 0 ? 0.3f : 0.9f));
      // The button's release is visible for one frame only, so it is collected after each lift
      // instead of being read once at the end.
      released = released || input.GetMouseButtonUp(0);
    }
    // A release may surface some frames after its event, since phase changes can be spread over
    // frames; up to three more frames are allowed for it.
    for (int frame = 0; frame < 3 && !released; ++frame) {
      input.NewFrame();
      released = input.GetMouseButtonUp(0);
    }
    EXPECT_TRUE(released);
  }
}

}  // namespace
