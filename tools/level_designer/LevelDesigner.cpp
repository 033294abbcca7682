#include "tools/level_designer/LevelDesigner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <iomanip>

#include "play/CellCodes.h"
#include "tools/level_designer/Courses.h"
#include "tools/level_designer/Motifs.h"

namespace leveldesign {

namespace {

using game::LevelFloors;

// Difficulty: a ramp through each month (gentle early days, a hard end of month) on a climb
// through the year; 1 January is the gentlest level, 31 December the hardest.
constexpr double kDayWeight = 0.6, kMonthWeight = 0.4;
constexpr double kDayRampPower = 1.4;
constexpr int kEasiestFloors = 12, kHardestFloors = 28;
constexpr int kFirstLevelFloors = 10;  // 1 January: every floor on the field from the first turn
constexpr double kEasiestTotal = 45, kHardestTotal = 3400;  // what all of a level's bricks add up to
constexpr int kScalePasses = 8;
constexpr int32_t kMaxBrick = 999;
constexpr double kBottomShare = 0.25, kTopShare = 1.6;  // the numbers climb from the first floor to the last
// The opening is easy: up to floor 8, a brick holds at most this much per floor from the bottom.
constexpr int kRampPerFloor = 3, kRampFloors = 8;
constexpr double kRampGrowth = 1;                         // what the hardest levels add to that per floor
constexpr double kTriangleShare = 0.6;                    // a triangle is half a brick and breaks sooner
constexpr double kFloorShareBase = 0.4;  // a floor's share with one brick, against a full floor's 1
constexpr int kCourseHeightMin = 2, kCourseHeightMax = 6;
constexpr double kInitialShare = 0.45;  // the days that show the month's initial
// No two levels share more than this many floors in a row, nor their first kOpeningFloors.
constexpr int kMostSharedRun = 3, kOpeningFloors = 3;
constexpr int kMostRedraws = 200;

int Roll(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool Chance(std::mt19937& rng, double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

int32_t CodeOf(char c) {
  switch (c) {
    case '#': return game::cell::kBrick;
    case '\\': return game::cell::kTriangleBottomLeft;
    case '/': return game::cell::kTriangleBottomRight;
    case '7': return game::cell::kTriangleTopRight;
    case 'F': return game::cell::kTriangleTopLeft;
    case 'b': return game::cell::kAddBall;
    case 'c': return game::cell::kAddCoin;
    case 'd': return game::cell::kDoubleLife;
    case 'f': return game::cell::kFaker;
    case 'r': return game::cell::kRowLaser;
    case 'k': return game::cell::kColumnLaser;
    case 'x': return game::cell::kCrossLaser;
    default: return game::cell::kEmpty;
  }
}

/// How hard the level of `month`, `day` is meant to be, 0 to 1.
double Hardness(int month, int day) {
  const double dayRamp = std::pow((day - 1) / 30.0, kDayRampPower);
  return kDayWeight * dayRamp + kMonthWeight * (month - 1) / 11.0;
}

/// The row between two drawings: pick-ups for the volley to collect on its way up, more extra
/// balls on the gentle days, now and then a double life or a faker to help through.
std::string Breather(double hardness, std::mt19937& rng) {
  std::string row(kColumns, '.');
  const int balls = hardness < 0.35 ? 2 : 1;
  for (int i = 0; i < balls; ++i) row[static_cast<std::size_t>(Roll(rng, 0, kColumns - 1))] = 'b';
  if (Chance(rng, 0.7)) row[static_cast<std::size_t>(Roll(rng, 0, kColumns - 1))] = "cccddff"[Roll(rng, 0, 6)];
  return row;
}

struct Stack {
  std::vector<std::string> rows;  // bottom first
  std::vector<std::string> names;
  void Add(const Motif& motif) {
    for (auto it = motif.rows.rbegin(); it != motif.rows.rend(); ++it) rows.push_back(*it);
    names.push_back(motif.name);
  }
  void AddRow(const std::string& row) { rows.push_back(row); }
  [[nodiscard]] int Height() const { return static_cast<int>(rows.size()); }
};

/// Makes a drawing this level's own: mirrored, moved sideways where it has room,
/// its corners rounded, a laser where it pays, pick-ups in its pockets and beside its bricks.
/// A glyph (the day's digits, the month's initial) keeps its strokes whole: no mirror, no laser.
Motif Dress(Motif motif, bool glyph, double hardness, std::mt19937& rng) {
  motif = Centred(std::move(motif));
  if (!glyph && Chance(rng, 0.5)) motif = Mirrored(std::move(motif));
  motif = Shifted(std::move(motif), Roll(rng, -2, 2));
  if (motif.rounded || Chance(rng, 0.3)) motif = Rounded(std::move(motif));
  if (!glyph && Chance(rng, 0.75)) PlaceLaser(motif, rng);
  FillPockets(motif, 2, rng);
  Sprinkle(motif, Roll(rng, 0, 2), hardness < 0.4 ? "bbbcd" : "bcdff", rng);
  return motif;
}

/// One draw of the level of `month`, `day` from `rng`: the floors' cell codes and the drawings' names.
DesignedLevel DrawLevel(int month, int day, std::mt19937& rng) {
  DesignedLevel level;
  level.month = month;
  level.day = day;
  level.levelId = game::DailyLevelId(month, day);
  const double hardness = Hardness(month, day);
  level.difficulty = static_cast<int>(std::lround(hardness * 100));
  const int targetFloors = hardness <= 0 ? kFirstLevelFloors
                                         : kEasiestFloors + static_cast<int>(std::lround(hardness * (kHardestFloors - kEasiestFloors)));

  // Bottom up: pick-ups for the opening volley, the day's number, then the month's pictures and
  // its initial, with courses of every kind between them, until the level is long enough.
  Stack stack;
  // The first two floors reach the deadline within a turn or two: pick-ups only.
  stack.AddRow(Breather(0, rng));
  stack.AddRow(Breather(hardness, rng));
  stack.Add(Dress(DayNumber(day), true, hardness, rng));

  // Two of the month's pictures, and on about half the days its initial or a third picture.
  std::vector<const Motif*> pictures = MonthPictures(month);
  std::shuffle(pictures.begin(), pictures.end(), rng);
  std::vector<Motif> drawings{*pictures[0], *pictures[1]};
  if (Chance(rng, kInitialShare)) drawings.push_back(MonthInitial(month));
  else if (Chance(rng, 0.5)) drawings.push_back(*pictures[2]);
  std::shuffle(drawings.begin(), drawings.end(), rng);
  std::vector<int> courses(kCourseCount);
  for (int i = 0; i < kCourseCount; ++i) courses[static_cast<std::size_t>(i)] = i;
  std::shuffle(courses.begin(), courses.end(), rng);
  std::size_t nextDrawing = 0, nextCourse = 0;
  while (stack.Height() < targetFloors) {
    if (Chance(rng, 0.6)) stack.AddRow(Breather(hardness, rng));
    const int room = targetFloors - stack.Height();
    if (room <= 0) break;
    const bool drawingFits = nextDrawing < drawings.size() && static_cast<int>(drawings[nextDrawing].rows.size()) <= room + 1;
    if (drawingFits && (Chance(rng, 0.5) || nextCourse >= courses.size())) {
      const bool letter = drawings[nextDrawing].name.size() == 1;
      stack.Add(Dress(drawings[nextDrawing++], letter, hardness, rng));
      continue;
    }
    const Course kind = static_cast<Course>(courses[nextCourse++ % courses.size()]);
    const int height = std::min(room, Roll(rng, kCourseHeightMin, kCourseHeightMax));
    stack.Add(Dress(MakeCourse(kind, height, rng), false, hardness, rng));
  }
  level.motifs = stack.names;
  for (const std::string& row : stack.rows) {
    std::vector<int32_t> codes;
    for (char c : row) codes.push_back(CodeOf(c));
    level.types.push_back(std::move(codes));
  }
  return level;
}

/// The brick numbers of `level`: each floor's share of the level grows the higher it stands and
/// a little with the bricks it holds, and is split among its bricks (less for a triangle, spread
/// a little so a course does not read as one number), so a dense course is not a wall of big
/// numbers; the shares are then scaled until the bricks add up to the level's total.
void NumberBricks(DesignedLevel& level, std::mt19937& rng) {
  const double hardness = Hardness(level.month, level.day);
  const int floors = static_cast<int>(level.types.size());
  std::vector<std::vector<double>> shares;
  for (int r = 0; r < floors; ++r) {
    const double climb = kBottomShare + (kTopShare - kBottomShare) * r / std::max(1, floors - 1);
    std::vector<double> floorShares;
    double weight = 0;
    int bricks = 0;
    for (int32_t code : level.types[static_cast<std::size_t>(r)]) {
      const double shape = code == game::cell::kBrick ? 1.0 : kTriangleShare;
      const double spread = 0.9 + 0.01 * static_cast<double>(rng() % 21);  // the same numbers on every machine
      const bool brick = game::cell::BrickTemplateOf(code) >= 0;
      floorShares.push_back(brick ? shape * spread : 0.0);
      weight += floorShares.back();
      bricks += brick ? 1 : 0;
    }
    const double floorShare = climb * (kFloorShareBase + (1 - kFloorShareBase) * bricks / kColumns);
    for (double& share : floorShares) share = weight > 0 ? share / weight * floorShare * kColumns : 0;
    shares.push_back(std::move(floorShares));
  }
  const double levelTotal = kEasiestTotal + hardness * (kHardestTotal - kEasiestTotal);
  const double rampPerFloor = kRampPerFloor + hardness * kRampGrowth;
  double scale = 1;
  for (int pass = 0; pass < kScalePasses; ++pass) {
    level.values.clear();
    long total = 0;
    for (int r = 0; r < floors; ++r) {
      const int32_t most =
          r <= kRampFloors ? static_cast<int32_t>(std::lround(rampPerFloor * std::max(1, r - 1))) : kMaxBrick;
      std::vector<int32_t> values;
      for (double share : shares[static_cast<std::size_t>(r)]) {
        const int32_t value =
            share == 0 ? 0 : std::clamp<int32_t>(static_cast<int32_t>(std::lround(share * scale)), 1, most);
        values.push_back(value);
        total += value;
      }
      level.values.push_back(std::move(values));
    }
    scale *= levelTotal / static_cast<double>(std::max(1L, total));
  }
}

/// Runs of kMostSharedRun + 1 floors of a level (their cell codes), each as one key.
std::vector<LevelFloors> Runs(const LevelFloors& types) {
  std::vector<LevelFloors> runs;
  for (std::size_t f = 0; f + kMostSharedRun < types.size(); ++f)
    runs.emplace_back(types.begin() + static_cast<long>(f), types.begin() + static_cast<long>(f + kMostSharedRun + 1));
  return runs;
}

LevelFloors Opening(const LevelFloors& types) {
  return LevelFloors(types.begin(), types.begin() + static_cast<long>(std::min<std::size_t>(kOpeningFloors, types.size())));
}

std::vector<DesignedLevel> DesignAll() {
  std::vector<DesignedLevel> levels;
  std::set<LevelFloors> takenRuns, takenOpenings;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= game::kDaysPerMonthSlot; ++day) {
      const uint32_t id = static_cast<uint32_t>(game::DailyLevelId(month, day));
      // Drawn again until no run of its floors and not its opening is another level's.
      DesignedLevel level;
      for (uint32_t draw = 0; draw < kMostRedraws; ++draw) {
        std::mt19937 rng(id * 7919u + draw * 104729u + 17u);
        level = DrawLevel(month, day, rng);
        const std::vector<LevelFloors> runs = Runs(level.types);
        const bool taken = takenOpenings.count(Opening(level.types)) > 0 ||
                           std::any_of(runs.begin(), runs.end(), [&](const LevelFloors& r) { return takenRuns.count(r) > 0; });
        if (!taken) break;
      }
      for (LevelFloors& run : Runs(level.types)) takenRuns.insert(std::move(run));
      takenOpenings.insert(Opening(level.types));
      std::mt19937 numbers(id * 6271u + 3u);
      NumberBricks(level, numbers);
      levels.push_back(std::move(level));
    }
  }
  return levels;
}

}  // namespace

DesignedLevel DesignLevel(int month, int day) {
  const std::vector<DesignedLevel>& year = DesignYearOnce();
  return year[static_cast<std::size_t>(game::DailyLevelId(month, day) - 1)];
}

std::vector<DesignedLevel> DesignYear() { return DesignYearOnce(); }

const std::vector<DesignedLevel>& DesignYearOnce() {
  static const std::vector<DesignedLevel> year = DesignAll();
  return year;
}

LevelCsv WriteLevelCsv(const std::vector<DesignedLevel>& levels) {
  LevelCsv csv;
  for (const DesignedLevel& level : levels) {
    csv.config += std::to_string(level.levelId) + "," + std::to_string(level.month) + "," + std::to_string(level.day) +
                  "," + std::to_string(level.types.size()) + "," + std::to_string(level.difficulty) + "\n";
    csv.types += game::EncodeLevelGridText(level.types) + "\n";
    csv.values += game::EncodeLevelGridText(level.values) + "\n";
  }
  return csv;
}

std::string DescribeLevels(const std::vector<DesignedLevel>& levels) {
  std::ostringstream out;
  out << "level  date   floors  bricks  total  pick-ups  motifs\n";
  for (const DesignedLevel& level : levels) {
    int bricks = 0, total = 0, pickUps = 0;
    for (std::size_t f = 0; f < level.types.size(); ++f) {
      for (std::size_t c = 0; c < level.types[f].size(); ++c) {
        if (game::cell::BrickTemplateOf(level.types[f][c]) >= 0) {
          ++bricks;
          total += level.values[f][c];
        } else if (level.types[f][c] != game::cell::kEmpty) {
          ++pickUps;
        }
      }
    }
    std::string motifs;
    for (const std::string& name : level.motifs) motifs += (motifs.empty() ? "" : ", ") + name;
    out << std::setw(5) << level.levelId << "  " << std::setfill('0') << std::setw(2) << level.month << "-"
        << std::setw(2) << level.day << std::setfill(' ') << "  " << std::setw(6) << level.types.size() << "  "
        << std::setw(6) << bricks << "  " << std::setw(5) << total << "  " << std::setw(8) << pickUps << "  "
        << motifs << "\n";
  }
  return out.str();
}

}  // namespace leveldesign
