// Ball flight through the play field: our swept-ball physics against stock Box2D stepping the
// same scene (63 bricks, walls, balls at 8 units/s that do not touch each other).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kDt = 0.02f;
constexpr float kBallSpeed = 8;
constexpr float kBallRadius = 0.12f;
constexpr float kHalfWidth = 3.5f;
constexpr float kHeight = 12;
constexpr float kWallHalfThickness = 0.05f;
constexpr float kBrickHalf = 0.45f;
constexpr int kRows = 9, kColumns = 7;
constexpr int kOurSteps = 10000;

struct Box {
  float cx, cy, hx, hy;
};

std::vector<Box> Walls() {
  return {{-kHalfWidth - kWallHalfThickness, kHeight / 2, kWallHalfThickness, kHeight / 2 + 0.1f},
          {kHalfWidth + kWallHalfThickness, kHeight / 2, kWallHalfThickness, kHeight / 2 + 0.1f},
          {0, kHeight + kWallHalfThickness, kHalfWidth + 0.1f, kWallHalfThickness}};
}

std::vector<Box> Bricks() {
  std::vector<Box> bricks;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col)
      bricks.push_back({-3.0f + col, 2.5f + row, kBrickHalf, kBrickHalf});
  return bricks;
}

struct Launch {
  float x, y, vx, vy;
};

std::vector<Launch> Launches(int count) {
  std::mt19937 rng(20240501u + count);
  std::uniform_real_distribution<float> x(-3.3f, 3.3f), y(0.3f, 1.8f), angle(0, 6.2831853f);
  std::vector<Launch> launches;
  for (int i = 0; i < count; ++i) {
    float a = angle(rng);
    launches.push_back({x(rng), y(rng), kBallSpeed * std::cos(a), kBallSpeed * std::sin(a)});
  }
  return launches;
}

std::map<std::pair<int, int>, double> gMsPerStep;  // (engine 0 = ours, 1 = Box2D, balls) -> ms
struct FieldCheck {
  int left = 0, speedChanged = 0;
  float worstSpeedError = 0;
};
std::map<int, FieldCheck> gOurChecks, gBox2DChecks;

bool OutsideField(float x, float y) {
  static const std::vector<Box> bricks = Bricks();
  const float slack = 1e-3f;
  if (x < -kHalfWidth + kBallRadius - slack || x > kHalfWidth - kBallRadius + slack) return true;
  if (y < kBallRadius - slack || y > kHeight - kBallRadius + slack) return true;
  for (const Box& b : bricks) {
    float dx = std::max(std::fabs(x - b.cx) - b.hx, 0.0f), dy = std::max(std::fabs(y - b.cy) - b.hy, 0.0f);
    bool inside = std::fabs(x - b.cx) < b.hx && std::fabs(y - b.cy) < b.hy;
    if (inside || dx * dx + dy * dy < (kBallRadius - slack) * (kBallRadius - slack)) return true;
  }
  return false;
}

void Record(FieldCheck& check, float x, float y, float vx, float vy) {
  if (OutsideField(x, y)) ++check.left;
  float error = std::fabs(std::sqrt(vx * vx + vy * vy) - kBallSpeed);
  check.worstSpeedError = std::max(check.worstSpeedError, error);
  if (error > kBallSpeed * 1e-6f) ++check.speedChanged;
}

void OurLayer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  eng::PhysicsWorld world;
  auto addBox = [&](const Box& b) {
    eng::ColliderDef def;
    def.halfExtents = {b.hx, b.hy};
    def.transform.position = {b.cx, b.cy};
    (void)world.CreateCollider(def);
  };
  for (const Box& b : Walls()) addBox(b);
  for (const Box& b : Bricks()) addBox(b);
  eng::ColliderDef floor;
  floor.shape = eng::ColliderShape::Edge;
  floor.edgeStart = {-kHalfWidth - 0.1f, 0};
  floor.edgeEnd = {kHalfWidth + 0.1f, 0};
  (void)world.CreateCollider(floor);

  std::vector<eng::BallId> balls;
  for (const Launch& l : Launches(count)) {
    eng::BallDef def;
    def.radius = kBallRadius;
    def.position = {l.x, l.y};
    def.velocity = {l.vx, l.vy};
    def.angularVelocity = 360;
    balls.push_back(world.CreateBall(def));
  }
  FieldCheck check;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    world.Step(kDt);
    benchmark::DoNotOptimize(world.Events().size());
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  gMsPerStep[{0, count}] = ms / static_cast<double>(state.iterations());
  for (eng::BallId b : balls) {
    eng::Vec2 p = world.GetBallPosition(b), v = world.GetBallVelocity(b);
    Record(check, p.x, p.y, v.x, v.y);
  }
  gOurChecks[count] = check;
  state.counters["balls_left_field"] = check.left;
  state.counters["speeds_changed"] = check.speedChanged;
}

void StockBox2D(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  b2World world(b2Vec2(0, 0));
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  auto addBox = [&](const Box& b) {
    b2PolygonShape shape;
    shape.SetAsBox(b.hx, b.hy, b2Vec2(b.cx, b.cy), 0);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = 0;
    fixture.restitution = 1;
    ground->CreateFixture(&fixture);
  };
  for (const Box& b : Walls()) addBox(b);
  for (const Box& b : Bricks()) addBox(b);
  b2EdgeShape floor;
  floor.SetTwoSided(b2Vec2(-kHalfWidth - 0.1f, 0), b2Vec2(kHalfWidth + 0.1f, 0));
  b2FixtureDef floorFixture;
  floorFixture.shape = &floor;
  floorFixture.friction = 0;
  floorFixture.restitution = 1;
  ground->CreateFixture(&floorFixture);

  std::vector<b2Body*> balls;
  for (const Launch& l : Launches(count)) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(l.x, l.y);
    def.linearVelocity.Set(l.vx, l.vy);
    def.angularVelocity = 2 * b2_pi;
    def.bullet = false;  // bullets only matter against other dynamic bodies; balls never meet
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kBallRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    fixture.friction = 0;
    fixture.restitution = 1;
    fixture.restitutionThreshold = 0;
    fixture.filter.groupIndex = -1;  // balls pass through each other, as in the game
    body->CreateFixture(&fixture);
    balls.push_back(body);
  }
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) world.Step(kDt, 8, 3);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  gMsPerStep[{1, count}] = ms / static_cast<double>(state.iterations());
  FieldCheck check;
  for (b2Body* b : balls) {
    b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    Record(check, p.x, p.y, v.x, v.y);
  }
  gBox2DChecks[count] = check;
  state.counters["balls_left_field"] = check.left;
  state.counters["speeds_changed"] = check.speedChanged;
}

std::string Describe(const FieldCheck& check) {
  char text[96];
  std::snprintf(text, sizeof text, "left field %d, speed changed %d (worst %.2g)", check.left, check.speedChanged,
                check.worstSpeedError);
  return text;
}

void PrintSummary() {
  std::printf("\n%-8s %14s %14s %10s   %-44s %s\n", "balls", "ours ms/step", "box2d ms/step", "box2d/ours",
              "ours after 10000 steps", "box2d after its steps");
  bool ok = true;
  for (int count : {100, 1000, 5000}) {
    double ours = gMsPerStep.count({0, count}) ? gMsPerStep[{0, count}] : 0;
    double stock = gMsPerStep.count({1, count}) ? gMsPerStep[{1, count}] : 0;
    const FieldCheck& o = gOurChecks[count];
    const FieldCheck& s = gBox2DChecks[count];
    std::printf("%-8d %14.4f %14.4f %10.1f   %-44s %s\n", count, ours, stock, ours > 0 ? stock / ours : 0.0,
                Describe(o).c_str(), Describe(s).c_str());
    ok = ok && o.left == 0 && o.speedChanged == 0;
  }
  std::printf("goals: 1000 balls < 0.5 ms, 5000 balls < 3 ms per step; our field check %s\n",
              ok ? "PASSED" : "FAILED");
}

}  // namespace

int main(int argc, char** argv) {
  for (int count : {100, 1000, 5000})
    benchmark::RegisterBenchmark("OurLayer", OurLayer)->Arg(count)->Iterations(kOurSteps)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StockBox2D", StockBox2D)->Arg(100)->Iterations(2000)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StockBox2D", StockBox2D)->Arg(1000)->Iterations(300)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StockBox2D", StockBox2D)->Arg(5000)->Iterations(30)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
