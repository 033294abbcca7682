#include "tools/level_designer/LevelDesigner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <iomanip>

#include "play/CellCodes.h"
#include "tools/level_designer/Motifs.h"

namespace leveldesign {

namespace {

using game::LevelFloors;

// Difficulty: the level's length and its brick numbers grow from day 1 to day 31.
constexpr int kEasiestFloors = 12, kHardestFloors = 26;
constexpr double kEasiestTotal = 45, kHardestTotal = 2000;  // what all of a level's bricks add up to
constexpr int kScalePasses = 8;
constexpr int32_t kMaxBrick = 999;
constexpr double kBottomShare = 0.25, kTopShare = 1.6;  // the numbers climb from the first floor to the last
// The opening is easy whatever the day: up to floor 8, at most 3 per floor from the bottom.
constexpr int kRampPerFloor = 3, kRampFloors = 8;
constexpr double kTriangleShare = 0.6;                    // a triangle is half a brick and breaks sooner
constexpr int kMinRowForLaser = 7;                        // bricks in a row before a row laser pays
constexpr int kMinColumnForLaser = 4;

bool IsBrickChar(char c) { return c == '#' || c == '/' || c == '\\' || c == 'F' || c == '7'; }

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

/// Cuts the outer corners of a solid drawing into triangle bricks: a square with bricks on two
/// touching sides and nothing on the other two becomes the triangle that fills that corner.
Motif Rounded(Motif motif) {
  const std::vector<std::string> source = motif.rows;
  auto filled = [&](int r, int c) {
    return r >= 0 && r < static_cast<int>(source.size()) && c >= 0 && c < kColumns &&
           IsBrickChar(source[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  };
  for (int r = 0; r < static_cast<int>(source.size()); ++r) {
    for (int c = 0; c < kColumns; ++c) {
      char& cell = motif.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (cell != '#') continue;
      const bool up = filled(r - 1, c), down = filled(r + 1, c), left = filled(r, c - 1), right = filled(r, c + 1);
      if (!up && !left && down && right) cell = '/';
      else if (!up && !right && down && left) cell = '\\';
      else if (!down && !left && up && right) cell = '7';
      else if (!down && !right && up && left) cell = 'F';
    }
  }
  return motif;
}

/// Puts the lasers where they pay: a row laser in the middle of the longest solid course, a
/// column laser in the tallest stack, unless the drawing brings its own laser.
void PlaceLasers(Motif& motif, std::mt19937& rng) {
  for (const std::string& row : motif.rows)
    if (row.find_first_of("rkx") != std::string::npos) return;
  int bestRow = -1, bestRowBricks = 0;
  for (int r = 0; r < static_cast<int>(motif.rows.size()); ++r) {
    const int bricks = static_cast<int>(std::count(motif.rows[r].begin(), motif.rows[r].end(), '#'));
    if (bricks > bestRowBricks) bestRow = r, bestRowBricks = bricks;
  }
  int bestColumn = -1, bestRun = 0, bestRunEnd = 0;
  for (int c = 0; c < kColumns; ++c) {
    int run = 0;
    for (int r = 0; r < static_cast<int>(motif.rows.size()); ++r) {
      run = motif.rows[r][c] == '#' ? run + 1 : 0;
      if (run > bestRun) bestColumn = c, bestRun = run, bestRunEnd = r;
    }
  }
  const bool rowFirst = rng() % 2 == 0;
  if (bestRowBricks >= kMinRowForLaser && (rowFirst || bestRun < kMinColumnForLaser)) {
    std::string& row = motif.rows[static_cast<std::size_t>(bestRow)];
    for (int d = 0; d < kColumns; ++d) {  // the brick nearest the middle
      const int c = kColumns / 2 + ((d % 2) ? (d + 1) / 2 : -(d / 2));
      if (c >= 0 && c < kColumns && row[c] == '#') {
        row[c] = 'r';
        return;
      }
    }
  }
  if (bestRun >= kMinColumnForLaser) motif.rows[bestRunEnd - bestRun / 2][bestColumn] = 'k';
}

/// A coin in a pocket: an empty cell walled in by bricks left and right and above and below.
void PlaceCoins(Motif& motif, int maxCoins) {
  const int height = static_cast<int>(motif.rows.size());
  auto brick = [&](int r, int c) { return IsBrickChar(motif.rows[r][c]); };
  for (int r = 1; r + 1 < height && maxCoins > 0; ++r) {
    for (int c = 1; c + 1 < kColumns && maxCoins > 0; ++c) {
      if (motif.rows[r][c] != '.') continue;
      auto walled = [&](int dr, int dc) {
        for (int rr = r + dr, cc = c + dc; rr >= 0 && rr < height && cc >= 0 && cc < kColumns; rr += dr, cc += dc)
          if (brick(rr, cc)) return true;
        return false;
      };
      if (walled(0, -1) && walled(0, 1) && walled(-1, 0) && walled(1, 0)) {
        motif.rows[r][c] = 'c';
        --maxCoins;
      }
    }
  }
}

/// The row between two motifs: pick-ups for the volley to collect on its way up. Early days
/// give two extra balls; later ones one, with a double life or a faker to help through.
std::string Breather(double t, int index, std::mt19937& rng) {
  std::string row(kColumns, '.');
  if (t < 0.35) {
    row[2] = 'b';
    row[6] = 'b';
  } else {
    row[4] = 'b';
  }
  switch ((index + static_cast<int>(rng() % 3)) % 3) {
    case 0: row[0] = 'c'; break;
    case 1: row[t < 0.5 ? 8 : 1] = 'd'; break;
    default: row[t < 0.5 ? 0 : 7] = 'f'; break;
  }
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

}  // namespace

DesignedLevel DesignLevel(int month, int day) {
  DesignedLevel level;
  level.month = month;
  level.day = day;
  level.levelId = game::DailyLevelId(month, day);
  const double t = (day - 1) / 30.0;
  level.difficulty = static_cast<int>(std::lround(t * 100));
  std::mt19937 rng(static_cast<uint32_t>(level.levelId) * 7919u + 17u);
  const int targetFloors = kEasiestFloors + static_cast<int>(std::lround(t * (kHardestFloors - kEasiestFloors)));

  auto finish = [&](Motif motif) {
    motif = Centred(std::move(motif));
    if (motif.rounded) motif = Rounded(std::move(motif));
    PlaceLasers(motif, rng);
    PlaceCoins(motif, 2);
    return motif;
  };

  // Bottom up: two rows of pick-ups (the opening volley collects them while the first bricks
  // are still a turn away from the line), the day's number, then the month's pictures and its
  // initial, with patterns of slopes and weaves between them, until the level is long enough.
  Stack stack;
  int breathers = 0;
  stack.AddRow(Breather(t, breathers++, rng));
  stack.AddRow("c...d...c");
  Motif number = DayNumber(day);
  stack.Add(number);
  const std::vector<const Motif*> pictures = MonthPictures(month);
  std::vector<Motif> queue{*pictures[static_cast<std::size_t>((day - 1) % pictures.size())],
                           MonthInitial(month), *pictures[static_cast<std::size_t>(day % pictures.size())]};
  std::size_t next = 0;
  int patternIndex = static_cast<int>(rng() % kPatternCount);
  while (stack.Height() < targetFloors) {
    stack.AddRow(Breather(t, breathers++, rng));
    const int room = targetFloors - stack.Height();
    if (next < queue.size() && static_cast<int>(queue[next].rows.size()) <= room + 1) {
      stack.Add(finish(queue[next++]));
      continue;
    }
    if (room <= 0) break;
    const Pattern pattern = static_cast<Pattern>(patternIndex++ % kPatternCount);
    stack.Add(finish(MakePattern(pattern, std::min(room, 3 + static_cast<int>(rng() % 3)))));
  }

  level.motifs = stack.names;
  const int floors = stack.Height();
  // Each brick's share of the level: more the higher it stands, less for a triangle, a little
  // spread so a course does not read as one number. The shares are then scaled until the
  // level's bricks add up to the day's total.
  std::vector<std::vector<double>> shares;
  for (int r = 0; r < floors; ++r) {
    const double climb = kBottomShare + (kTopShare - kBottomShare) * r / std::max(1, floors - 1);
    std::vector<int32_t> types;
    std::vector<double> floorShares;
    for (char c : stack.rows[static_cast<std::size_t>(r)]) {
      const int32_t code = CodeOf(c);
      types.push_back(code);
      const double shape = code == game::cell::kBrick ? 1.0 : kTriangleShare;
      const double spread = 0.9 + 0.01 * static_cast<double>(rng() % 21);  // the same numbers on every machine
      floorShares.push_back(game::cell::BrickTemplateOf(code) < 0 ? 0.0 : climb * shape * spread);
    }
    level.types.push_back(std::move(types));
    shares.push_back(std::move(floorShares));
  }
  const double dayTotal = kEasiestTotal + t * (kHardestTotal - kEasiestTotal);
  double scale = 1;
  for (int pass = 0; pass < kScalePasses; ++pass) {
    level.values.clear();
    long total = 0;
    for (int r = 0; r < floors; ++r) {
      std::vector<int32_t> values;
      for (double share : shares[static_cast<std::size_t>(r)]) {
        const int32_t value =
            share == 0 ? 0
                       : std::clamp<int32_t>(static_cast<int32_t>(std::lround(share * scale)), 1,
                                             r <= kRampFloors ? kRampPerFloor * std::max(1, r - 1) : kMaxBrick);
        values.push_back(value);
        total += value;
      }
      level.values.push_back(std::move(values));
    }
    scale *= dayTotal / static_cast<double>(std::max(1L, total));
  }
  return level;
}

std::vector<DesignedLevel> DesignYear() {
  std::vector<DesignedLevel> levels;
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= game::kDaysPerMonthSlot; ++day) levels.push_back(DesignLevel(month, day));
  return levels;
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
