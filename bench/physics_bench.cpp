// Ball flight through the play field: our swept-ball physics against stock Box2D and against a
// minimal hand-written floor, all stepping the same scene (63 bricks, walls, a floor edge, balls
// at 8 units/s that do not touch each other). The floor is what any world must at least do:
// scalar code, a uniform grid lookup, the exact swept circle against each rounded box, speed
// kept; it is a reference, not game code. The summary prints the median of the repetitions.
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

// Steps the same seeded scene of bouncing balls in three engines and compares their cost per step.
// The three benchmark functions build their worlds from the shared walls, bricks and launches,
// time only the stepping loop, and append the milliseconds per step to a global map. After the
// clock stops they pass the final ball states through one field check, whose result goes into a
// second set of globals. The summary reads those globals, so it has to be printed after the
// benchmarks have run.
constexpr float kDt = 0.02f;
// A step of 0.02 s moves a ball 0.16 units, more than its radius and more than the 0.1 thickness
// of a wall, so testing only the end positions of steps could miss contacts.
constexpr float kBallSpeed = 8;
constexpr float kBallRadius = 0.12f;
constexpr float kHalfWidth = 3.5f;
constexpr float kHeight = 12;
constexpr float kWallHalfThickness = 0.05f;
constexpr float kBrickHalf = 0.45f;
constexpr int kRows = 9, kColumns = 7;
constexpr int kCheckSteps = 10000;    // the field check's steps at the small counts
constexpr double kStepBudgetBallSteps = 2e7;  // fewer steps at the large counts
constexpr int kRepetitions = 3;
constexpr double kFloorGoalRatio = 1.5;
constexpr int kCounts[] = {100, 1000, 5000, 10000, 50000};
constexpr int kBox2DCounts[] = {100, 1000, 5000};

// Keeps balls times steps near the budget: 100 and 1000 balls get the full 10000 steps, 5000 get
// 4000, 10000 get 2000 and 50000 get 400. The lower bound of 200 takes effect only above 100000
// balls.
int StepsFor(int count) {
  return std::max(200, std::min(kCheckSteps, static_cast<int>(kStepBudgetBallSteps / count)));
}

// Centre and half extents, so the left edge is at cx - hx.
struct Box {
  float cx, cy, hx, hy;
};

// Left, right and top only; the bottom is added separately by the callers. The centres sit half a
// thickness outside the field, which puts the inner faces exactly at x = -3.5, x = 3.5 and y = 12.
// The extra 0.1 of length makes the walls overlap at the corners and leaves no gap there.
std::vector<Box> Walls() {
  return {{-kHalfWidth - kWallHalfThickness, kHeight / 2, kWallHalfThickness, kHeight / 2 + 0.1f},
          {kHalfWidth + kWallHalfThickness, kHeight / 2, kWallHalfThickness, kHeight / 2 + 0.1f},
          {0, kHeight + kWallHalfThickness, kHalfWidth + 0.1f, kWallHalfThickness}};
}

// Bricks are 0.9 wide on a pitch of 1, leaving gaps of 0.1 that a ball 0.24 across cannot enter.
// The lowest row starts at y = 2.05.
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

// The seed depends only on the count, so the engines get identical balls for the same count and so
// do the repetitions. Starts lie clear of the geometry: the highest is y = 1.8, which with the
// radius reaches 1.92, below the bricks at 2.05. Balls may overlap one another, since they do not
// collide.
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

enum Engine { kOurs, kBox2D, kFloor };
std::map<std::pair<int, int>, std::vector<double>> gMsPerStep;  // (engine, balls) -> ms of each repetition

// Takes a copy because sorting reorders it. An even number of values gives the mean of the middle
// two, and none gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

// Returns 0 when that engine has no timing for the count, as with Box2D at 10000 balls; the
// summary treats 0 as not run.
double MedianMs(Engine engine, int count) {
  auto it = gMsPerStep.find({engine, count});
  return it == gMsPerStep.end() ? 0 : Median(it->second);
}
struct FieldCheck {
  int left = 0, speedChanged = 0;
  float worstSpeedError = 0;
};
// Keyed by ball count. A later repetition replaces the entry, so the last one's check is what the
// summary shows, while the timings accumulate.
std::map<int, FieldCheck> gOurChecks, gBox2DChecks, gFloorChecks;

// Tells whether a ball centre is nearer to a wall, the floor or a brick than its radius allows.
// The slack of 0.001 forgives rounding and small contact offsets: x may reach 3.5 - 0.12 + 0.001 =
// 3.381 before it counts as outside.
bool OutsideField(float x, float y) {
  static const std::vector<Box> bricks = Bricks();
  const float slack = 1e-3f;
  if (x < -kHalfWidth + kBallRadius - slack || x > kHalfWidth - kBallRadius + slack) return true;
  if (y < kBallRadius - slack || y > kHeight - kBallRadius + slack) return true;
  for (const Box& b : bricks) {
    // Distance from the centre to the nearest point of the box, per axis; an axis on which the
    // centre lies within the box contributes 0. Comparing the squared length with the radius
    // treats the corners as round.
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
  // The tolerance is 8e-6 units/s, only a few float steps at a speed of 8, so it admits rounding
  // but not drift that builds up over many bounces.
  if (error > kBallSpeed * 1e-6f) ++check.speedChanged;
}

// Creating the world happens before the clock starts and reading the balls back happens after it
// stops, so neither is in the figure.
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
    // Uses a result of the step so that the optimizer cannot discard the work.
    benchmark::DoNotOptimize(world.Events().size());
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  gMsPerStep[{kOurs, count}].push_back(ms / static_cast<double>(state.iterations()));
  for (eng::BallId b : balls) {
    eng::Vec2 p = world.GetBallPosition(b), v = world.GetBallVelocity(b);
    Record(check, p.x, p.y, v.x, v.y);
  }
  gOurChecks[count] = check;
  state.counters["balls_left_field"] = check.left;
  state.counters["speeds_changed"] = check.speedChanged;
}

// Sets Box2D up for the same lossless bouncing: no gravity, no friction, full restitution. The
// walls, bricks and floor are fixtures of one static body at the origin, so their coordinates are
// the field's.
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
    // CreateFixture clones the shape, which is why a local one can be passed.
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
    // Box2D takes radians per second, so this is one turn a second.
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
    // Box2D uses the lower threshold of the two fixtures in a contact, so zero on the ball is
    // enough to make slow impacts bounce too; with the default they would lose their normal speed.
    fixture.restitutionThreshold = 0;
    fixture.filter.groupIndex = -1;  // balls pass through each other, as in the game
    body->CreateFixture(&fixture);
    balls.push_back(body);
  }
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) world.Step(kDt, 8, 3);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  gMsPerStep[{kBox2D, count}].push_back(ms / static_cast<double>(state.iterations()));
  FieldCheck check;
  for (b2Body* b : balls) {
    b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    Record(check, p.x, p.y, v.x, v.y);
  }
  gBox2DChecks[count] = check;
  state.counters["balls_left_field"] = check.left;
  state.counters["speeds_changed"] = check.speedChanged;
}


// ---- The minimal floor ---------------------------------------------------------------------

/// A circle of `r` moving from `p` by `d` against a box grown by `r` with rounded corners:
/// the slab entry, or the corner disc when the entry falls in a corner's square.
bool SweepRoundedBox(const Box& b, float r, float px, float py, float dx, float dy, float maxT, float& t, float& nx,
                     float& ny) {
  // From here the box is centred on the origin and the circle is a point against a box grown by r.
  px -= b.cx;
  py -= b.cy;
  const float ex = b.hx + r, ey = b.hy + r;
  float enter = 0, exit = maxT;
  int axis = -1;
  // Narrows [enter, exit] to the part of the motion inside one axis's slab. With brick half width
  // 0.45 and r = 0.12 the slab reaches 0.57; a ball at -0.65 moving 0.16 enters at (-0.57 + 0.65)
  // / 0.16 = 0.5. The axis is recorded only for an entry after the start, so it stays -1 when the
  // motion begins inside.
  auto slab = [&](float p, float d, float e, int which) {
    // Motion parallel to the slab would divide by zero; it is either inside for the whole time or
    // never.
    if (d == 0) return std::fabs(p) <= e;
    float t1 = (-e - p) / d, t2 = (e - p) / d;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = which;
    }
    exit = std::min(exit, t2);
    return enter <= exit;
  };
  if (!slab(px, dx, ex, 0) || !slab(py, dy, ey, 1)) return false;
  // Starting inside the grown box is starting inside the shape, unless in a corner's square.
  const float qx = px + dx * enter, qy = py + dy * enter;
  const bool inCorner = std::fabs(qx) > b.hx && std::fabs(qy) > b.hy;
  // A ball already overlapping a flat side gets no hit and can move on, so callers must keep balls
  // outside the grown box.
  if (axis < 0 && !inCorner) return false;
  if (inCorner) {
    const float cx = qx > 0 ? b.hx : -b.hx, cy = qy > 0 ? b.hy : -b.hy;
    const float mx = px - cx, my = py - cy;
    const float bb = mx * dx + my * dy;
    // Moving away from the corner centre, or square to that direction, cannot bring the ball
    // closer.
    if (bb >= 0) return false;
    const float c = mx * mx + my * my - r * r, a = dx * dx + dy * dy;
    // Negative means the path misses the corner disc. That is a miss of the whole shape, because a
    // path from the corner's square to a flat side has to cross the disc.
    const float disc = bb * bb - a * c;
    if (disc < 0) return false;
    // The smaller root of a*t*t + 2*bb*t + c = 0, written with c on top so that nearly equal
    // numbers are not subtracted. When the start is already inside the disc c is negative, and the
    // clamp makes it a hit at 0.
    const float hit = std::max(0.0f, c / (-bb + std::sqrt(disc)));
    if (hit > maxT) return false;
    t = hit;
    nx = (mx + dx * hit) / r;
    ny = (my + dy * hit) / r;
    return true;
  }
  t = enter;
  // The normal points to the side the ball started on.
  nx = axis == 0 ? (px < 0 ? -1.0f : 1.0f) : 0.0f;
  ny = axis == 1 ? (py < 0 ? -1.0f : 1.0f) : 0.0f;
  return true;
}

/// The floor world: static boxes in a uniform grid, balls as plain arrays.
class FloorWorld {
 public:
  static constexpr float kCell = 1.0f;
  static constexpr float kMinX = -kHalfWidth - 0.5f, kMinY = -0.5f;
  static constexpr int kGridW = 9, kGridH = 14;

  // The stamps are sized from the member, which works because boxes_ is declared before stamp_ and
  // so is initialized first. A box is listed in each cell it overlaps: the brick at (-3, 2.5)
  // spans columns 0 to 1 and rows 2 to 3, four cells.
  explicit FloorWorld(std::vector<Box> boxes) : boxes_(std::move(boxes)), stamp_(boxes_.size(), 0) {
    for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
      const Box& b = boxes_[i];
      for (int y = CellY(b.cy - b.hy); y <= CellY(b.cy + b.hy); ++y)
        for (int x = CellX(b.cx - b.hx); x <= CellX(b.cx + b.hx); ++x) cells_[y * kGridW + x].push_back(i);
    }
  }
  void Add(const Launch& l) {
    x_.push_back(l.x);
    y_.push_back(l.y);
    vx_.push_back(l.vx);
    vy_.push_back(l.vy);
    // The launch speed is kept as the reference that later bounces are rescaled to.
    speed_.push_back(std::sqrt(l.vx * l.vx + l.vy * l.vy));
  }
  void Step(float dt) {
    for (size_t i = 0; i < x_.size(); ++i) StepBall(i, dt);
  }
  [[nodiscard]] size_t Count() const { return x_.size(); }
  void Read(size_t i, float& x, float& y, float& vx, float& vy) const {
    x = x_[i];
    y = y_[i];
    vx = vx_[i];
    vy = vy_[i];
  }
  [[nodiscard]] int Impacts() const { return impacts_; }

 private:
  // Clamping sends positions beyond the grid to its border cells, so the index stays valid.
  static int CellX(float x) { return std::clamp(static_cast<int>((x - kMinX) / kCell), 0, kGridW - 1); }
  static int CellY(float y) { return std::clamp(static_cast<int>((y - kMinY) / kCell), 0, kGridH - 1); }

  // Moves one ball through a step by repeating sweep, advance and reflect on the part of the
  // motion still left. After eight impacts the rest of the step is dropped, which bounds the work
  // in tight spots.
  void StepBall(size_t i, float dt) {
    float remaining = 1;
    for (int impact = 0; impact < 8 && remaining > 0; ++impact) {
      const float dx = vx_[i] * dt * remaining, dy = vy_[i] * dt * remaining;
      const float x = x_[i], y = y_[i];
      const float r = kBallRadius;
      // A new number per sweep makes the old stamps stale without clearing them. A run has at most
      // about 2e7 ball steps of up to eight sweeps, 1.6e8, far from wrapping 32 bits.
      ++visit_;
      float best = 1, nx = 0, ny = 0;
      int hit = -1;
      // The cells hold boxes at their own size, so the radius is added to the swept range here.
      for (int cy = CellY(std::min(y, y + dy) - r); cy <= CellY(std::max(y, y + dy) + r); ++cy)
        for (int cx = CellX(std::min(x, x + dx) - r); cx <= CellX(std::max(x, x + dx) + r); ++cx)
          for (int b : cells_[cy * kGridW + cx]) {
            if (stamp_[b] == visit_) continue;
            stamp_[b] = visit_;
            float t, hx, hy;
            // The best time so far is passed as the limit, which lets the sweep reject farther
            // boxes early. On a tie the first box found wins.
            if (SweepRoundedBox(boxes_[b], r, x, y, dx, dy, best, t, hx, hy) && (hit < 0 || t < best)) {
              best = t;
              nx = hx;
              ny = hy;
              hit = b;
            }
          }
      if (hit < 0) {
        x_[i] = x + dx;
        y_[i] = y + dy;
        return;
      }
      ++impacts_;
      // The small push along the normal keeps the next sweep from starting inside the grown box,
      // where a flat side reports no hit and the ball could pass through.
      x_[i] = x + dx * best + nx * 1e-4f;
      y_[i] = y + dy * best + ny * 1e-4f;
      const float dot = vx_[i] * nx + vy_[i] * ny;
      float rx = vx_[i] - 2 * dot * nx, ry = vy_[i] - 2 * dot * ny;
      const float len = std::sqrt(rx * rx + ry * ry);
      if (len > 0) {
        // Restores the launch speed after the reflection, so rounding does not add up over
        // thousands of bounces.
        rx *= speed_[i] / len;
        ry *= speed_[i] / len;
      }
      vx_[i] = rx;
      vy_[i] = ry;
      // The hit time is a fraction of the remaining motion, not of the step: hits at 0.5 and again
      // at 0.5 leave 0.25 of the step.
      remaining *= 1 - best;
    }
  }

  std::vector<Box> boxes_;
  std::vector<int> cells_[kGridW * kGridH];
  std::vector<unsigned> stamp_;
  unsigned visit_ = 0;
  std::vector<float> x_, y_, vx_, vy_, speed_;
  int impacts_ = 0;
};

// Runs the reference world on the same geometry and launches, timed and checked in the same way as
// the other two.
void Floor(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Box> boxes = Walls();
  for (const Box& b : Bricks()) boxes.push_back(b);
  boxes.push_back({0, 0, kHalfWidth + 0.1f, 0});  // the floor edge: a box of no height
  FloorWorld world(std::move(boxes));
  for (const Launch& l : Launches(count)) world.Add(l);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    world.Step(kDt);
    benchmark::DoNotOptimize(world.Impacts());
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  gMsPerStep[{kFloor, count}].push_back(ms / static_cast<double>(state.iterations()));
  FieldCheck check;
  for (size_t i = 0; i < world.Count(); ++i) {
    float x, y, vx, vy;
    world.Read(i, x, y, vx, vy);
    Record(check, x, y, vx, vy);
  }
  gFloorChecks[count] = check;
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
  std::printf("\n%-7s %12s %12s %9s %14s %10s   %-42s %s\n", "balls", "ours ms/step", "floor ms/st", "ours/floor",
              "box2d ms/step", "box2d/ours", "ours (field check)", "floor (field check)");
  bool ok = true, nearFloor = true;
  for (int count : kCounts) {
    const double ours = MedianMs(kOurs, count), floor = MedianMs(kFloor, count), stock = MedianMs(kBox2D, count);
    // How many times slower we are than the floor, so lower is better; the Box2D ratio below is
    // the other way round, its time over ours.
    const double ratio = floor > 0 ? ours / floor : 0;
    char box2d[64] = "-", box2dRatio[32] = "-";
    if (stock > 0) {
      std::snprintf(box2d, sizeof box2d, "%.4f", stock);
      std::snprintf(box2dRatio, sizeof box2dRatio, "%.1f", ours > 0 ? stock / ours : 0.0);
    }
    std::printf("%-7d %12.4f %12.4f %9.2fx %14s %10s   %-42s %s\n", count, ours, floor, ratio, box2d, box2dRatio,
                Describe(gOurChecks[count]).c_str(), Describe(gFloorChecks[count]).c_str());
    // Both flags cover the whole table: one failing count is enough to clear them.
    ok = ok && gOurChecks[count].left == 0 && gOurChecks[count].speedChanged == 0;
    nearFloor = nearFloor && ratio <= kFloorGoalRatio;
  }
  std::printf("medians of %d repetitions; box2d field checks:", kRepetitions);
  for (int count : kBox2DCounts) std::printf(" %d: %s;", count, Describe(gBox2DChecks[count]).c_str());
  std::printf("\ngoals: ours within %.1fx of the floor at every count: %s; our field check %s\n", kFloorGoalRatio,
              nearFloor ? "met" : "NOT MET", ok ? "PASSED" : "FAILED");
}

}  // namespace

int main(int argc, char** argv) {
  // Fixed iteration counts make the repetitions simulate the same flight, so their times are
  // comparable and the field check sees the same number of steps.
  for (int count : kCounts) {
    benchmark::RegisterBenchmark("OurLayer", OurLayer)
        ->Arg(count)->Iterations(StepsFor(count))->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Floor", Floor)
        ->Arg(count)->Iterations(StepsFor(count))->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
  }
  // The Box2D counts have to match kBox2DCounts, which the summary uses to look up the checks.
  // With fewer steps these checks cover shorter flights: 2000 steps are 40 simulated seconds, 30
  // are 0.6.
  benchmark::RegisterBenchmark("StockBox2D", StockBox2D)->Arg(100)->Iterations(2000)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StockBox2D", StockBox2D)->Arg(1000)->Iterations(300)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StockBox2D", StockBox2D)->Arg(5000)->Iterations(30)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
