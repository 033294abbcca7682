/*
 * Reads a year of levels back from two text files and measures how much the levels repeat one
 * another. MeasureVariety gives each distinct floor a number, so a level becomes a sequence of
 * ints and the comparisons between levels work on those. A level's position carries its date:
 * index / kDaysPerMonthSlot is the month, the remainder is the day, so the order of the lines must
 * be the order of the level ids. DescribeVariety only turns the finished report into text.
 */
#include "tools/level_designer/LevelVariety.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "play/CellCodes.h"
#include "levels/DataCalendar.h"

namespace leveldesign {

namespace {

// A file that cannot be opened gives no lines, just as an empty one does. The '\r' is removed by
// hand because binary mode leaves it in place. Blank lines are dropped and take up no index.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

/// The kind of piece of a cell code (the kinds of PieceKindName), or -1 for an empty cell.
int KindOf(int32_t code) {
  using namespace game::cell;
  switch (code) {
    case kBrick: return 0;
    case kTriangleBottomLeft: return 1;
    case kTriangleBottomRight: return 2;
    case kTriangleTopRight: return 3;
    case kTriangleTopLeft: return 4;
    default: break;
  }
  switch (PieceOf(code)) {
    case Piece::kRowLaser: return 5;
    case Piece::kColumnLaser: return 6;
    case Piece::kCrossLaser: return 7;
    case Piece::kFaker: return 8;
    case Piece::kDoubleLife: return 9;
    case Piece::kAddCoin: return 10;
    case Piece::kAddBall: return 11;
    default: return -1;
  }
}

// Takes a copy, so sorting leaves the caller's order alone. For an even count it returns the upper
// of the two middle values: 1, 2, 3, 4 gives 3.
long Median(std::vector<long> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

/// The longest run of equal consecutive entries of `a` and `b`.
int LongestCommonRun(const std::vector<int>& a, const std::vector<int>& b) {
  std::vector<int> previous(b.size() + 1, 0), current(b.size() + 1, 0);
  int best = 0;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The length of the common run that ends at these two entries, one more than the run ending
      // just before both. For 1 2 3 and 2 3 4, the 2s give 1 and the 3s then give 2. Column 0
      // stays 0 as the border, and the other columns are overwritten on each pass, so old values
      // left by the swap do no harm.
      current[j] = a[i - 1] == b[j - 1] ? previous[j - 1] + 1 : 0;
      best = std::max(best, current[j]);
    }
    std::swap(previous, current);
  }
  return best;
}

}  // namespace

// The order must match the numbers KindOf returns, which also index piecesByMonth.
const char* PieceKindName(int kind) {
  static constexpr std::array<const char*, kPieceKinds> kNames{
      "brick", "triangle BL", "triangle BR", "triangle TR", "triangle TL", "row laser",
      "column laser", "cross laser", "faker", "double life", "coin", "extra ball"};
  return kind >= 0 && kind < kPieceKinds ? kNames[static_cast<std::size_t>(kind)] : "?";
}

std::optional<YearLevels> ReadYearLevels(const std::filesystem::path& assetDir) {
  const std::vector<std::string> types = Lines(assetDir / "QuillmoorLevelType.csv");
  const std::vector<std::string> values = Lines(assetDir / "QuillmoorLevelValue.csv");
  if (types.empty() || types.size() != values.size()) return std::nullopt;
  YearLevels year;
  for (std::size_t i = 0; i < types.size(); ++i) {
    auto t = game::DecodeLevelGridText(types[i]);
    auto v = game::DecodeLevelGridText(values[i]);
    // Equal floor counts let MeasureVariety index the values by the floor of the types. Floor
    // widths are not compared here, hence its own check on the column.
    if (!t || !v || t->size() != v->size()) return std::nullopt;
    year.types.push_back(std::move(*t));
    year.values.push_back(std::move(*v));
  }
  return year;
}

VarietyReport MeasureVariety(const YearLevels& year) {
  VarietyReport report;
  report.levels = static_cast<int>(year.types.size());
  // Twelve entries even for a shorter year, so a month without levels is reported as missing every
  // kind.
  report.piecesByMonth.assign(12, {});

  // Every floor shape gets a number, so a level reads as a sequence of shape numbers.
  std::map<std::vector<int32_t>, int> shapeIds;
  std::vector<std::vector<int>> sequences;
  for (std::size_t i = 0; i < year.types.size(); ++i) {
    std::vector<int> sequence;
    long total = 0;
    const int month = static_cast<int>(i) / game::kDaysPerMonthSlot;
    for (std::size_t f = 0; f < year.types[i].size(); ++f) {
      const std::vector<int32_t>& floor = year.types[i][f];
      // A new floor gets the count of shapes so far, giving 0, 1, 2 and so on; for a known floor
      // emplace inserts nothing and returns the number it already has.
      sequence.push_back(shapeIds.emplace(floor, static_cast<int>(shapeIds.size())).first->second);
      for (std::size_t c = 0; c < floor.size(); ++c) {
        const int kind = KindOf(floor[c]);
        if (kind >= 0 && month < 12) report.piecesByMonth[static_cast<std::size_t>(month)][static_cast<std::size_t>(kind)] = true;
        if (game::cell::BrickTemplateOf(floor[c]) >= 0 && c < year.values[i][f].size()) total += year.values[i][f][c];
      }
    }
    report.floors += static_cast<int>(sequence.size());
    report.brickTotals.push_back(total);
    sequences.push_back(std::move(sequence));
  }
  report.distinctFloorShapes = static_cast<int>(shapeIds.size());

  std::map<int, int> firstFloorUses;
  std::set<std::vector<int>> openings;
  for (const std::vector<int>& s : sequences) {
    if (s.empty()) continue;
    ++firstFloorUses[s.front()];
    openings.insert(std::vector<int>(s.begin(), s.begin() + static_cast<long>(std::min<std::size_t>(3, s.size()))));
  }
  report.distinctFirstFloors = static_cast<int>(firstFloorUses.size());
  // Needs a second pass, as the counts are complete only after the first. It counts levels, not
  // pairs: three levels with one first floor add 3.
  for (const std::vector<int>& s : sequences)
    if (!s.empty() && firstFloorUses[s.front()] > 1) ++report.levelsWithASharedFirstFloor;
  report.distinctOpenings = static_cast<int>(openings.size());

  for (std::size_t a = 0; a < sequences.size(); ++a) {
    for (std::size_t b = a + 1; b < sequences.size(); ++b) {
      const int run = LongestCommonRun(sequences[a], sequences[b]);
      // Strictly greater, so the first pair found keeps its place on a tie.
      if (run > report.longestSharedRun) {
        report.longestSharedRun = run;
        report.longestSharedRunPair = {static_cast<int>(a) + 1, static_cast<int>(b) + 1};
      }
      // Indices 0 and 31 are 1 January and 1 February. Only the cell codes are compared, not the
      // brick numbers.
      const bool sameDay = a % game::kDaysPerMonthSlot == b % game::kDaysPerMonthSlot;
      if (sameDay && year.types[a] == year.types[b]) ++report.sameDaySameLayout;
    }
  }

  // Integer division groups three months: index 92 is month 2, quarter 0; index 93 is month 3,
  // quarter 1. A quarter without levels reports 0.
  for (int q = 0; q < 4; ++q) {
    std::vector<long> totals;
    for (std::size_t i = 0; i < report.brickTotals.size(); ++i)
      if (static_cast<int>(i) / game::kDaysPerMonthSlot / 3 == q) totals.push_back(report.brickTotals[i]);
    report.medianTotalByQuarter[static_cast<std::size_t>(q)] = Median(totals);
  }
  return report;
}

std::string DescribeVariety(const VarietyReport& r) {
  std::ostringstream out;
  out << r.levels << " levels, " << r.floors << " floors, " << r.distinctFloorShapes << " distinct floor shapes\n"
      << "longest run of floor shapes two levels share: " << r.longestSharedRun << " (levels "
      << r.longestSharedRunPair.first << " and " << r.longestSharedRunPair.second << ")\n"
      << "first floors: " << r.distinctFirstFloors << " distinct, " << r.levelsWithASharedFirstFloor
      << " levels share theirs; openings (first three floors): " << r.distinctOpenings << " distinct\n"
      << "pairs of one day of two months with the same layout: " << r.sameDaySameLayout << "\n"
      << "median brick total by quarter:";
  for (long m : r.medianTotalByQuarter) out << " " << m;
  // With no totals both iterators would be the end and could not be read. The distance from the
  // start plus one is the level id.
  if (!r.brickTotals.empty()) {
    const auto [lo, hi] = std::minmax_element(r.brickTotals.begin(), r.brickTotals.end());
    out << "; gentlest level " << (lo - r.brickTotals.begin()) + 1 << " (" << *lo << "), hardest level "
        << (hi - r.brickTotals.begin()) + 1 << " (" << *hi << ")";
  }
  out << "\npieces missing by month:";
  bool any = false;
  for (std::size_t m = 0; m < r.piecesByMonth.size(); ++m) {
    std::string missing;
    for (int k = 0; k < kPieceKinds; ++k)
      if (!r.piecesByMonth[m][static_cast<std::size_t>(k)]) missing += std::string(missing.empty() ? "" : ", ") + PieceKindName(k);
    if (missing.empty()) continue;
    out << "\n  month " << m + 1 << ": " << missing;
    any = true;
  }
  if (!any) out << " none";
  out << "\n";
  return out.str();
}

}  // namespace leveldesign
