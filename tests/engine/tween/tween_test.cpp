#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

using namespace eng;

namespace {

struct TweenTest : ::testing::Test {
  Scene scene;
  void Frame() { scene.Update(1.0f / 60); scene.EndFrame(); }
};

}  // namespace

TEST_F(TweenTest, TweenMovesToTargetAndCallsBackOnce) {
  GameObject* g = scene.CreateObject("G");
  int done = 0;
  tween::LocalMoveY(g, -100, 0.5f, Ease::OutBack, [&] { ++done; });
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_EQ(done, 0);
  Frame();
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(g->transform().localPosition().y, -100);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TweenDiesWithItsTargetAndCanBeKilled) {
  GameObject* g = scene.CreateObject("G");
  int done = 0;
  TweenHandle t = tween::MoveX(g, 5, 0.2f, Ease::Linear, [&] { ++done; });
  EXPECT_TRUE(t.IsActive());
  scene.Destroy(g);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(t.IsActive());

  GameObject* h = scene.CreateObject("H");
  TweenHandle k = tween::Rotate(h, 90, 1, Ease::Linear, [&] { ++done; });
  Frame();
  k.Kill();
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(done, 0);
  EXPECT_LT(h->transform().localRotation(), 90);
}

// Killing by object or by id touches exactly the tweens named, however many others run, and
// whatever was freed between (the index follows tweens as they end and are freed).
TEST_F(TweenTest, KillingOneObjectsTweensOrOneTweenLeavesEveryOtherRunning) {
  constexpr int kObjects = 40;
  std::vector<GameObject*> objects;
  std::vector<TweenHandle> moves, turns;
  std::vector<int> done(kObjects, 0);
  for (int i = 0; i < kObjects; ++i) {
    objects.push_back(scene.CreateObject("T" + std::to_string(i)));
    moves.push_back(tween::MoveX(objects[i], 5, 0.5f, Ease::Linear, [&done, i] { ++done[i]; }));
    turns.push_back(tween::Rotate(objects[i], 90, 0.5f, Ease::Linear));
  }
  tween::MoveY(objects[7], 3, 0.05f);  // ends and is freed before the kills below
  for (int i = 0; i < 5; ++i) Frame();
  struct Case {
    int object;
    bool byObject;  // every tween of the object, or only its move by id
  };
  for (Case c : {Case{3, true}, Case{20, false}, Case{39, true}, Case{0, false}, Case{7, true}}) {
    if (c.byObject) scene.tweens().KillTweensOf(objects[c.object]);
    else moves[c.object].Kill();
  }
  for (int i = 0; i < 40; ++i) Frame();
  for (int i = 0; i < kObjects; ++i) {
    const bool byObject = i == 3 || i == 39 || i == 7;
    const bool moveKilled = byObject || i == 20 || i == 0;
    SCOPED_TRACE(i);
    EXPECT_EQ(done[i], moveKilled ? 0 : 1);
    EXPECT_EQ(objects[i]->transform().localRotation() == 90, !byObject);
  }
  EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
}

namespace {

// A sink that writes down what its compact tweens tell it, in the order told, into a log it may
// share with full tweens' setters and callbacks.
struct RecordingSink : TweenSink {
  std::vector<std::string>* log = nullptr;
  std::vector<float> values;  // the last value by key
  std::function<void(const TweenTag&)> onDone;
  void OnTweenValue(const TweenTag& tag, float value) override {
    if (values.size() <= tag.key) values.resize(tag.key + 1, -1);
    values[tag.key] = value;
    if (log) log->push_back("c" + std::to_string(tag.key));
  }
  void OnTweenDone(const TweenTag& tag) override {
    if (log) log->push_back("c" + std::to_string(tag.key) + " done " + std::to_string(tag.channel) + " " +
                            std::to_string(tag.detail[0]) + " " + std::to_string(tag.detail[1]));
    if (onDone) onDone(tag);
  }
};

TweenHandle PlayCompact(Scene& scene, GameObject* owner, TweenSink& sink, uint32_t key, float from, float to,
                        float seconds, Ease ease = kDefaultEase) {
  CompactTweenDef def;
  def.owner = owner;
  def.sink = &sink;
  def.tag.key = key;
  def.tag.channel = 2;
  def.tag.detail[0] = key * 10;
  def.tag.detail[1] = 7;
  def.from = from;
  def.to = to;
  def.duration = seconds;
  def.ease = ease;
  return scene.tweens().PlayCompact(def);
}

}  // namespace

// A compact tween must be a full float tween to the last bit: same values every frame (whatever
// the frame's length and the time scale), same end frame.
TEST_F(TweenTest, ACompactTweenGivesTheValuesOfAFloatTweenToTheLastBit) {
  GameObject* owner = scene.CreateObject("Owner");
  struct Case {
    Ease ease;
    float from, to, seconds;
  };
  const Case cases[] = {{Ease::OutQuad, 13.37f, -2.5f, 0.3f},
                        {Ease::OutBack, 0.1f, 401.25f, 0.5f},
                        {Ease::Linear, -7, 7, 0.4f},
                        {Ease::OutBounce, 1e-3f, 3.3f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    RecordingSink sink;
    float full = -1;
    int fullDone = 0, compactDone = 0;
    sink.onDone = [&](const TweenTag&) { ++compactDone; };
    tween::Float(owner, c.from, c.to, c.seconds, [&](float v) { full = v; }, c.ease, [&] { ++fullDone; });
    PlayCompact(scene, owner, sink, 0, c.from, c.to, c.seconds, c.ease);
    for (int frame = 0; frame < 60; ++frame) {
      scene.time().timeScale = frame < 10 ? 1.0f : (frame < 20 ? 4.0f : 1.5f);
      scene.Update(frame % 3 == 0 ? 1.0f / 60 : 1.0f / 47);
      scene.EndFrame();
      ASSERT_EQ(sink.values.empty() ? -1 : sink.values[0], full) << "frame " << frame;
      ASSERT_EQ(compactDone, fullDone) << "frame " << frame;
    }
    EXPECT_EQ(compactDone, 1);
    scene.time().timeScale = 1;
  }
}

// Full and compact tweens move, end and call back in the order they were played, inside one
// pass; what a completion starts moves from the next frame on, even when the list grows.
TEST_F(TweenTest, CompactAndFullTweensRunInPlayOrderAndWhatTheyStartMovesNextFrame) {
  GameObject* owner = scene.CreateObject("Owner");
  std::vector<std::string> log;
  RecordingSink sink;
  sink.log = &log;
  auto full = [&](const std::string& name, float seconds, std::function<void()> done = {}) {
    tween::Float(owner, 0, 1, seconds, [&log, name](float) { log.push_back(name); }, kDefaultEase,
                 [&log, name, done] {
                   log.push_back(name + " done");
                   if (done) done();
                 });
  };
  full("f1", 0.01f);
  PlayCompact(scene, owner, sink, 1, 0, 1, 0.01f);
  full("f2", 0.01f, [&] { PlayCompact(scene, owner, sink, 9, 0, 1, 1); });
  // Its end starts a full tween and 200 compact ones: the list grows while it is walked.
  sink.onDone = [&](const TweenTag& tag) {
    if (tag.key != 2) return;
    full("f9", 1);
    for (uint32_t k = 100; k < 300; ++k) PlayCompact(scene, owner, sink, k, 0, 1, 1);
  };
  PlayCompact(scene, owner, sink, 2, 0, 1, 0.01f);
  full("f3", 1);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"f1", "f1 done", "c1", "c1 done 2 10 7", "f2", "f2 done", "c2",
                                           "c2 done 2 20 7", "f3"}));
  log.clear();
  Frame();
  ASSERT_EQ(log.size(), 203u);
  EXPECT_EQ(log[0], "f3");
  EXPECT_EQ(log[1], "c9");
  EXPECT_EQ(log[2], "f9");
  EXPECT_EQ(log[3], "c100");
  EXPECT_EQ(log[202], "c299");
  EXPECT_EQ(scene.tweens().ActiveCount(), 203u);
}

// A compact tween is killed by its id (with or without its end), dies silently with its owner,
// with its owner's tweens, or before its sink goes; every other tween runs on.
TEST_F(TweenTest, CompactTweensDieByIdWithTheirOwnerOrTheirSinkAndOnlyThey) {
  GameObject* kept = scene.CreateObject("Kept");
  GameObject* doomed = scene.CreateObject("Doomed");
  GameObject* cleared = scene.CreateObject("Cleared");
  RecordingSink sink, other;
  std::vector<uint32_t> ended;
  sink.onDone = [&](const TweenTag& tag) { ended.push_back(tag.key); };
  other.onDone = sink.onDone;
  std::vector<TweenHandle> tweens;
  for (uint32_t k = 0; k < 8; ++k) tweens.push_back(PlayCompact(scene, kept, sink, k, 0, 10, 0.5f, Ease::Linear));
  TweenHandle onDoomed = PlayCompact(scene, doomed, sink, 8, 0, 10, 0.5f, Ease::Linear);
  TweenHandle onCleared = PlayCompact(scene, cleared, sink, 9, 0, 10, 0.5f, Ease::Linear);
  TweenHandle ofOther = PlayCompact(scene, kept, other, 10, 0, 10, 0.5f, Ease::Linear);
  TweenHandle fullOnCleared = tween::MoveX(cleared, 5, 0.5f);
  for (int i = 0; i < 3; ++i) Frame();
  tweens[2].Kill();
  tweens[5].Kill(true);  // ends now: its last value and its end
  EXPECT_FLOAT_EQ(sink.values[5], 10);
  EXPECT_EQ(ended, std::vector<uint32_t>{5});
  scene.Destroy(doomed);
  EXPECT_FALSE(onDoomed.IsActive());
  scene.tweens().KillTweensOf(cleared);
  scene.tweens().KillTweensTo(&other);
  EXPECT_FALSE(onCleared.IsActive());
  EXPECT_FALSE(fullOnCleared.IsActive());
  EXPECT_FALSE(ofOther.IsActive());
  EXPECT_FALSE(tweens[2].IsActive());
  EXPECT_TRUE(tweens[3].IsActive());
  const std::vector<float> atKill = sink.values;
  const float otherAtKill = other.values[10];
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(ended, (std::vector<uint32_t>{5, 0, 1, 3, 4, 6, 7}));
  for (uint32_t k : {0u, 1u, 3u, 4u, 6u, 7u}) EXPECT_FLOAT_EQ(sink.values[k], 10) << k;
  for (uint32_t k : {2u, 8u, 9u}) EXPECT_EQ(sink.values[k], atKill[k]) << k;
  EXPECT_EQ(other.values[10], otherAtKill);
  EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
  // Bindings freed by the ended tweens serve new ones.
  PlayCompact(scene, kept, other, 11, 0, 1, 0.01f);
  Frame();
  EXPECT_FLOAT_EQ(other.values[11], 1);
}

TEST(EaseTest, EndsAreFixedAndOutBackOvershoots) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::OutBounce, Ease::InOutSine}) {
    EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
}
