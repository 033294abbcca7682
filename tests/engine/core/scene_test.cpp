/*
 * Drives a scene through frames and checks lifecycle callbacks, handles, transforms, prefabs,
 * coroutines and the updating of subtrees that were idle. Callbacks and coroutine steps write
 * short strings into a list, so a test can compare the order of events as plain text. A frame is
 * one update of a sixtieth of a second followed by EndFrame, and it is EndFrame that carries out
 * pending destruction. Transform tests change one object and read another below it, so they also
 * cover values kept from an earlier read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"

using namespace eng;

namespace {
// Points at the running test's list and is null between tests. Callbacks that arrive while it is
// null are dropped, so none writes into a list that no longer exists.
std::vector<std::string>* gEvents = nullptr;

// Writes "tag:Callback" for each lifecycle call, for example "a:Awake", so several recorders could
// share one list and still be told apart.
struct Recorder : Component {
  std::string tag;
  explicit Recorder(std::string t) : tag(std::move(t)) {}
  void Log(const char* what) { if (gEvents) gEvents->push_back(tag + ":" + what); }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

// The scene member is destroyed after TearDown has cleared the global pointer, so callbacks set
// off by its destructor leave no entries. Tests of those callbacks need a scene that ends while
// the pointer is still set.
struct SceneTest : ::testing::Test {
  std::vector<std::string> events;
  Scene scene;
  void SetUp() override { gEvents = &events; }
  void TearDown() override { gEvents = nullptr; }
  void Frame() { scene.Update(1.0f / 60); scene.EndFrame(); }
};
}  // namespace

TEST_F(SceneTest, LifecycleRunsInOrderAndDestroyIsDeferred) {
  GameObject* g = scene.CreateObject("A");
  // On an active object Awake and OnEnable run inside AddComponent, while Start waits for the next
  // update and comes just before the first Update.
  g->AddComponent<Recorder>("a");
  EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  Frame();
  EXPECT_EQ(events.back(), "a:Update");
  EXPECT_EQ(events[2], "a:Start");
  events.clear();
  // The frame spent inactive must add no Update, and switching back on runs OnEnable without a
  // second Awake.
  g->SetActive(false);
  Frame();
  g->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
  events.clear();
  Handle<GameObject> h = g;
  scene.Destroy(g);
  EXPECT_FALSE(h) << "a destroyed object reads as gone at once";
  EXPECT_TRUE(events.empty()) << "callbacks wait for the end of the frame";
  scene.EndFrame();
  EXPECT_EQ(events, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(SceneTest, AwakeWaitsForFirstActivationAndInactiveParentHidesChild) {
  GameObject* parent = scene.CreateObject("P");
  parent->SetActive(false);
  GameObject* child = parent->AddChild("C");
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(events.empty());
  // activeSelf is the object's own flag, which nobody cleared; activeInHierarchy also takes the
  // inactive parent into account.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  Frame();
  EXPECT_TRUE(events.empty());
  parent->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(SceneTest, HandlesOfDestroyedChildrenAndComponentsReadAsGone) {
  GameObject* parent = scene.CreateObject("P");
  GameObject* child = parent->AddChild("C");
  auto* rec = child->AddComponent<Recorder>("c");
  Handle<GameObject> hc = child;
  Handle<Recorder> hr = rec;
  // Only the parent is named here; the child and its component go with it, and handles to both
  // must notice.
  scene.Destroy(parent);
  scene.EndFrame();
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  // A slot reused by a new object must not revive the old handle.
  GameObject* fresh = scene.CreateObject("N");
  EXPECT_FALSE(hc);
  EXPECT_TRUE(Handle<GameObject>(fresh));
}

TEST_F(SceneTest, RectTransformPlacesPivotByAnchors) {
  GameObject* canvas = scene.CreateObject("Canvas");
  // The arguments are lower anchor, upper anchor, pivot, size delta and anchored position.
  canvas->transform().MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920}, {0, 0});
  GameObject* board = canvas->AddChild("Board");
  // Anchored at the lower-left corner of the canvas, pivot lower-left.
  board->transform().MakeRect({0, 0}, {0, 0}, {0, 0}, {700, 100}, {0, 790});
  // The canvas has its pivot in the centre, so its lower-left corner lies at (-540, -960) in its
  // own space. The anchored offset of 790 then gives y = -170.
  EXPECT_EQ(board->transform().localPosition().xy(), Vec2(-540, -960 + 790));
  // The reverse direction: a local position of (-540, -270) minus the anchor corner (-540, -960)
  // must read back as the anchored position (0, 690).
  board->transform().SetLocalPosition(Vec2{-540, -960 + 690});
  EXPECT_EQ(board->transform().anchoredPosition(), Vec2(0, 690));
  GameObject* stretch = canvas->AddChild("Full");
  // With the anchors on opposite corners the size is the anchored span of the parent plus the size
  // delta, here 1080 + 0 by 1920 + 0.
  stretch->transform().MakeRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  EXPECT_EQ(stretch->transform().RectSize(), Vec2(1080, 1920));
}

TEST_F(SceneTest, WorldPositionFollowsParentScaleAndSurvivesReparent) {
  GameObject* a = scene.CreateObject("A");
  a->transform().SetLocalScale(0.01f);
  a->transform().SetLocalPosition(Vec2{1, 2});
  GameObject* b = a->AddChild("B");
  b->transform().SetLocalPosition(Vec2{100, 0});
  // Parent position plus scaled child offset: 1 + 0.01 * 100 = 2.
  EXPECT_NEAR(b->transform().position().x, 2.0f, 1e-5);
  // Passing true keeps the world placement, so the local position has to be rewritten from (100,
  // 0) to (2, 2) now that no parent scales or shifts it.
  b->SetParent(nullptr, true);
  EXPECT_NEAR(b->transform().position().x, 2.0f, 1e-5);
  EXPECT_NEAR(b->transform().position().y, 2.0f, 1e-5);
  b->transform().SetPosition(Vec2{5, 5});
  EXPECT_EQ(b->transform().localPosition().xy(), Vec2(5, 5));
}

// World placements are kept between reads: every change above an object must still reach it.
TEST_F(SceneTest, AKeptWorldPlacementFollowsEveryChangeAboveIt) {
  GameObject* root = scene.CreateObject("Root");
  GameObject* mid = root->AddChild("Mid");
  GameObject* leaf = mid->AddChild("Leaf");
  leaf->transform().SetLocalPosition(Vec2{10, 0});
  EXPECT_EQ(leaf->transform().position().xy(), Vec2(10, 0));  // read once: now kept

  root->transform().SetLocalPosition(Vec2{5, 5});
  EXPECT_EQ(leaf->transform().position().xy(), Vec2(15, 5));
  root->transform().SetLocalScale(2);
  // The leaf's offset of 10 is doubled and then shifted by the root: 5 + 2 * 10 = 25.
  EXPECT_EQ(leaf->transform().position().xy(), Vec2(25, 5));
  mid->transform().SetLocalRotation(90);
  // Turning mid by 90 degrees takes the leaf's (10, 0) to (0, 10); the root's scale and position
  // then make it (5, 25).
  EXPECT_NEAR(leaf->transform().position().x, 5, 1e-4);
  EXPECT_NEAR(leaf->transform().position().y, 25, 1e-4);
  EXPECT_NEAR(leaf->transform().rotation(), 90, 1e-4);
  // This sets the root's world rotation to -90, which cancels mid's 90 for the leaf.
  root->transform().SetRotation(-90);
  EXPECT_NEAR(leaf->transform().rotation(), 0, 1e-4);

  GameObject* other = scene.CreateObject("Other");
  other->transform().SetLocalPosition(Vec2{-100, 0});
  // Without the second argument the local values are kept, so the leaf's local x of 10 under a
  // parent at -100 reads as -90 in the world.
  leaf->SetParent(other);
  EXPECT_EQ(leaf->transform().position().xy(), Vec2(-90, 0));
  other->transform().SetPosition(Vec2{0, 50});
  EXPECT_EQ(leaf->transform().position().xy(), Vec2(10, 50));
  // The root's scale of 2 must be gone as well, since the leaf no longer hangs below it.
  EXPECT_EQ(leaf->transform().lossyScale(), Vec2(1, 1));
}

TEST_F(SceneTest, AKeptRectFollowsItsParentsSizeAndAnchors) {
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->transform().MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 2000}, {0, 0});
  GameObject* panel = canvas->AddChild("Panel");
  panel->transform().MakeRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject* corner = panel->AddChild("Corner");
  corner->transform().MakeRect({1, 1}, {1, 1}, {1, 1}, {10, 10}, {0, 0});
  // The corner sticks to the panel's upper-right corner, and the panel fills a canvas centred on
  // the origin: half of 1000 by 2000 is (500, 1000).
  EXPECT_EQ(corner->transform().position().xy(), Vec2(500, 1000));

  canvas->transform().SetSizeDelta({600, 800});
  EXPECT_EQ(panel->transform().RectSize(), Vec2(600, 800));
  EXPECT_EQ(corner->transform().position().xy(), Vec2(300, 400));
  // The panel now covers the left half of the canvas, x from -300 to 0, which puts its right edge,
  // and the corner with it, at x = 0.
  panel->transform().SetAnchors({0, 0}, {0.5f, 1});
  EXPECT_EQ(panel->transform().RectSize(), Vec2(300, 800));
  EXPECT_EQ(corner->transform().position().xy(), Vec2(0, 400));
  panel->transform().SetPivot({0, 0.5f});  // the anchored reference moves with the pivot
  EXPECT_EQ(corner->transform().position().xy(), Vec2(0, 400));
  panel->transform().SetAnchoredPosition({-150, 0});
  EXPECT_EQ(corner->transform().position().xy(), Vec2(-150, 400));
  // This change is made on the corner itself and not above it; its own kept rect has to follow
  // too.
  corner->transform().SetSizeDelta({40, 40});
  EXPECT_EQ(corner->transform().LocalRect().w, 40);
}

TEST_F(SceneTest, PrefabsBuildUnderParentAndUnknownPathIsNull) {
  Prefabs::Register("Prefabs/Thing", [](GameObject* parent) {
    GameObject* g = parent->AddChild("Thing");
    g->AddComponent<Recorder>("thing");
    return g;
  });
  GameObject* parent = scene.CreateObject("P");
  // The typed form returns the component found on the object the builder made, while the untyped
  // form below returns the object itself.
  auto* rec = Prefabs::Instantiate<Recorder>("Prefabs/Thing", parent);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->gameObject()->parent(), parent);
  EXPECT_EQ(Prefabs::Instantiate("Prefabs/Missing"), nullptr);
}

// --- Sequences -------------------------------------------------------------

namespace {
// A sequence with one wait of each kind. log must be set before Steps is started, because the body
// runs to its first co_await at once and writes through the pointer unchecked.
struct Runner : Component {
  std::vector<std::string>* log = nullptr;
  Task Steps() {
    log->push_back("begin");
    co_await NextFrame();
    log->push_back("frame");
    co_await WaitForSeconds(0.5);
    log->push_back("half");
    // Steps stays suspended here until Inner has finished, so "end" can only follow "inner".
    co_await Inner();
    log->push_back("end");
  }
  Task Inner() {
    co_await NextFixedStep();
    log->push_back("inner");
  }
};
}  // namespace

TEST_F(SceneTest, SequenceRunsItsStepsOnGameTime) {
  auto* r = scene.CreateObject("R")->AddComponent<Runner>();
  r->log = &events;
  CoroutineHandle h = r->StartCoroutine(r->Steps());
  EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
  Frame();
  EXPECT_EQ(events.back(), "frame");
  scene.time().timeScale = 2;  // sped up: 0.5 s of game time in 15 frames
  // At double speed a frame is worth 2/60 s, so 14 frames make about 0.467 s, just short of the
  // wait, and the fifteenth reaches 0.5 s.
  for (int i = 0; i < 14; ++i) Frame();
  EXPECT_EQ(events.back(), "frame");
  Frame();
  EXPECT_EQ(events.back(), "half");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(events.back(), "end");
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(SceneTest, SequenceStopsByHandleAndWithItsOwner) {
  auto* r = scene.CreateObject("R")->AddComponent<Runner>();
  r->log = &events;
  CoroutineHandle h = r->StartCoroutine(r->Steps());
  h.Stop();
  // Sixty frames are a full second, past both the frame wait and the half-second wait, so a
  // sequence still alive would have logged more than "begin".
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"begin"}));

  events.clear();
  h = r->StartCoroutine(r->Steps());
  // Deactivating the owner ends the sequence for good; activating it again must not resume it.
  r->gameObject()->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  r->gameObject()->SetActive(true);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
}

// Subtrees whose components have nothing to do each frame are passed by; whatever way a
// component with work arrives in one later, it starts and is updated from the next frame.
TEST_F(SceneTest, WorkArrivingInAnIdleSubtreeIsUpdatedWhicheverWayItCame) {
  struct Idle : Component {};
  struct Counter : Component {
    int starts = 0, updates = 0, lates = 0, fixed = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
    void FixedUpdate() override { ++fixed; }
  };
  enum class Way { AddedComponent, AddedChild, ActivatedChild, EnabledComponent, Reparented, ActivatedParent };
  for (Way way : {Way::AddedComponent, Way::AddedChild, Way::ActivatedChild, Way::EnabledComponent, Way::Reparented,
                  Way::ActivatedParent}) {
    SCOPED_TRACE(static_cast<int>(way));
    GameObject* pool = scene.CreateObject("Pool");
    GameObject* deep = nullptr;
    // Builds fifty branches and leaves deep at the marker of the last one, so the work added later
    // arrives at the bottom of the subtree, behind parents that have nothing to do.
    for (int i = 0; i < 50; ++i) {
      GameObject* g = pool->AddChild("Ball");
      g->AddComponent<Idle>();
      deep = g->AddChild("Marker");
      deep->AddComponent<Idle>();
    }
    // Two counters are put in place beforehand, one under an inactive object and one disabled, so
    // that later nothing but a flag has to change to bring them to life.
    GameObject* sleeper = deep->AddChild("Sleeper");
    Counter* waiting = sleeper->AddComponent<Counter>();
    sleeper->SetActive(false);
    Counter* disabled = deep->AddComponent<Counter>();
    disabled->SetEnabled(false);
    GameObject* outside = scene.CreateObject("Outside");
    Counter* mover = outside->AddComponent<Counter>();
    for (int i = 0; i < 3; ++i) Frame();  // the pool's subtree is found idle
    // The mover has been running outside the pool for three frames, so its updates are counted
    // from here; the other counters begin at zero.
    const int moverUpdates = mover->updates;
    Counter* working = nullptr;
    switch (way) {
      case Way::AddedComponent: working = deep->AddComponent<Counter>(); break;
      case Way::AddedChild: working = deep->AddChild("New")->AddComponent<Counter>(); break;
      case Way::ActivatedChild: sleeper->SetActive(true); working = waiting; break;
      case Way::EnabledComponent: disabled->SetEnabled(true); working = disabled; break;
      case Way::Reparented: outside->SetParent(deep); working = mover; break;
      // The sleeper's own flag is set while the pool above it is still inactive, so it is the
      // pool's activation that must bring the waiting counter in.
      case Way::ActivatedParent:
        pool->SetActive(false);
        Frame();
        sleeper->SetActive(true);
        pool->SetActive(true);
        working = waiting;
        break;
    }
    const int before = working == mover ? moverUpdates : 0;
    for (int i = 0; i < 4; ++i) Frame();
    // A single start also covers the reparented counter, which started outside and must not start
    // again after the move.
    EXPECT_EQ(working->starts, 1);
    // Exactly four more updates means that the very first frame after the arrival counts and that
    // no frame updates the counter twice.
    EXPECT_EQ(working->updates, before + 4);
    EXPECT_EQ(working->lates, before + 4);
    EXPECT_GT(working->fixed, 0);
    scene.Destroy(pool);
    // In the Reparented round this object already lies under the pool, so it is named for
    // destruction a second time before the frame ends.
    scene.Destroy(outside);
    Frame();
  }
}

TEST(SceneEndTest, TheEndOfTheSceneRunsEveryDestroyCallback) {
  std::vector<std::string> events;
  gEvents = &events;
  {
    // This scene ends with the inner block, while the global pointer is still set and the list is
    // still alive, so the callbacks of its destructor can be recorded.
    Scene scene;
    scene.CreateObject("A")->AddChild("B")->AddComponent<Recorder>("b");
    events.clear();
  }
  gEvents = nullptr;
  EXPECT_EQ(events, (std::vector<std::string>{"b:OnDisable", "b:OnDestroy"}));
}
