/*
 * Builds small brick patterns as rows of characters, one per grid column, where '.' is an empty
 * cell. MakeCourse draws a fresh pattern of a chosen kind, and the other public functions rework a
 * finished one, either returning a changed copy or editing it in place. They all rely on rows
 * being kColumns long, and they tell solid cells from the rest through IsBrickChar. Randomness
 * comes from the caller's generator, so the order and number of rolls are part of the result: one
 * extra roll changes whatever is drawn after it.
 */
#include "tools/level_designer/Courses.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace leveldesign {

namespace {

// Both ends are included, and lo must not exceed hi, so callers picking from a list pass its size
// minus one.
int Roll(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
// The draw lies from 0 up to but not including 1, so a p of zero or less never succeeds.
bool Chance(std::mt19937& rng, double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

std::string Blank() { return std::string(kColumns, '.'); }

/// A drawing of `height` rows whose cell (r, c) is `cell(r, c)`.
template <typename CellFn>
Motif Draw(const std::string& name, int height, CellFn&& cell) {
  // Cells are asked for row by row, left to right. Callbacks that roll dice depend on that order
  // to give the same drawing from the same generator state.
  Motif motif{name, {}};
  for (int r = 0; r < height; ++r) {
    std::string row = Blank();
    for (int c = 0; c < kColumns; ++c) row[static_cast<std::size_t>(c)] = cell(r, c);
    motif.rows.push_back(row);
  }
  return motif;
}

// Reversing a row moves a slope but leaves it facing the old way, so the slope characters swap in
// pairs. Other letters have no handedness here and stay as they are.
char MirrorChar(char c) {
  switch (c) {
    case '/': return '\\';
    case '\\': return '/';
    case 'F': return '7';
    case '7': return 'F';
    default: return c;
  }
}

// No bounds check: callers keep r and c inside the drawing.
char& At(Motif& motif, int r, int c) {
  return motif.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

}  // namespace

// Laser and pick-up letters do not count as bricks. A '#' turned into 'r', 'k' or 'x' therefore
// stops counting as a wall or neighbour in the functions that run afterwards.
bool IsBrickChar(char c) { return c == '#' || c == '/' || c == '\\' || c == 'F' || c == '7'; }

Motif Mirrored(Motif motif) {
  for (std::string& row : motif.rows) {
    std::reverse(row.begin(), row.end());
    for (char& c : row) c = MirrorChar(c);
  }
  return motif;
}

// Moves the whole drawing sideways, to the left for negative columns, and only as far as its
// outermost pieces allow. With two free columns on the left, a shift of -5 becomes -2, so no piece
// is lost.
Motif Shifted(Motif motif, int columns) {
  int left = kColumns, right = kColumns;  // free columns on each side
  for (const std::string& row : motif.rows) {
    const auto first = row.find_first_not_of('.');
    // A blank row limits nothing, and without this skip npos would be turned into a column number.
    if (first == std::string::npos) continue;
    left = std::min(left, static_cast<int>(first));
    right = std::min(right, kColumns - 1 - static_cast<int>(row.find_last_not_of('.')));
  }
  columns = std::clamp(columns, -left, right);
  if (columns == 0) return motif;
  for (std::string& row : motif.rows) {
    std::string moved = Blank();
    // After the clamp only '.' cells can fall outside the grid, so the bounds test drops no
    // pieces.
    for (int c = 0; c < kColumns; ++c)
      if (c + columns >= 0 && c + columns < kColumns) moved[static_cast<std::size_t>(c + columns)] = row[static_cast<std::size_t>(c)];
    row = moved;
  }
  return motif;
}

// Turns outer corners into slopes: a '#' changes when two adjoining sides are open and the other
// two are filled. A 2 x 2 block becomes '/' and '\' over '7' and 'F', while a lone brick or the
// end of a bar stays square.
Motif Rounded(Motif motif) {
  const std::vector<std::string> source = motif.rows;
  // Cells beyond the drawing count as empty, so corners on its border are rounded too.
  auto filled = [&](int r, int c) {
    return r >= 0 && r < static_cast<int>(source.size()) && c >= 0 && c < kColumns &&
           IsBrickChar(source[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  };
  for (int r = 0; r < static_cast<int>(source.size()); ++r) {
    for (int c = 0; c < kColumns; ++c) {
      char& cell = At(motif, r, c);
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

// Swaps at most one square brick for a laser, and does nothing if the drawing already holds one,
// such as the 'x' a ring may get as its prize.
void PlaceLaser(Motif& motif, std::mt19937& rng) {
  for (const std::string& row : motif.rows)
    if (row.find_first_of("rkx") != std::string::npos) return;
  const int height = static_cast<int>(motif.rows.size());
  // Candidates: every square brick, scored by the bricks its row and its column hold.
  struct Spot {
    int r, c, rowBricks, columnBricks;
  };
  std::vector<Spot> spots;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (At(motif, r, c) != '#') continue;
      int rowBricks = 0, columnBricks = 0;
      for (int cc = 0; cc < kColumns; ++cc) rowBricks += IsBrickChar(At(motif, r, cc)) ? 1 : 0;
      for (int rr = 0; rr < height; ++rr) columnBricks += IsBrickChar(At(motif, rr, c)) ? 1 : 0;
      spots.push_back({r, c, rowBricks, columnBricks});
    }
  }
  if (spots.empty()) return;
  const int kind = Roll(rng, 0, 2);
  // A single line counts double to put it on the same scale as row plus column. A row of 4 bricks
  // scores 8 for kind 0, as does a brick with 4 in its row and 4 in its column for kind 2.
  auto worth = [&](const Spot& s) {
    switch (kind) {
      case 0: return s.rowBricks * 2;
      case 1: return s.columnBricks * 2;
      default: return s.rowBricks + s.columnBricks;
    }
  };
  // max_element returns the first of equal scores, so shuffling beforehand makes ties fall at
  // random instead of to the top left.
  std::shuffle(spots.begin(), spots.end(), rng);
  const Spot best = *std::max_element(spots.begin(), spots.end(),
                                      [&](const Spot& a, const Spot& b) { return worth(a) < worth(b); });
  // A score of 6 means three bricks in the line, the replaced one included; sparser drawings are
  // left without a laser.
  if (worth(best) < 6) return;
  At(motif, best.r, best.c) = kind == 0 ? 'r' : kind == 1 ? 'k' : 'x';
}

// Puts pieces into empty cells that have a brick somewhere in all four directions, at most `most`
// of them. The scan runs from the top, so upper pockets use up the allowance first.
void FillPockets(Motif& motif, int most, std::mt19937& rng) {
  const int height = static_cast<int>(motif.rows.size());
  // Border rows and columns are left out because a cell there has no room for a brick on its outer
  // side.
  for (int r = 1; r + 1 < height && most > 0; ++r) {
    for (int c = 1; c + 1 < kColumns && most > 0; ++c) {
      if (At(motif, r, c) != '.') continue;
      // Walks outwards from the neighbouring cell until it meets a brick or leaves the grid. The
      // brick need not be adjacent, so wide hollows count as pockets, and pieces already placed do
      // not block the walk.
      auto walled = [&](int dr, int dc) {
        for (int rr = r + dr, cc = c + dc; rr >= 0 && rr < height && cc >= 0 && cc < kColumns; rr += dr, cc += dc)
          if (IsBrickChar(At(motif, rr, cc))) return true;
        return false;
      };
      if (walled(0, -1) && walled(0, 1) && walled(-1, 0) && walled(1, 0)) {
        // Repeated letters are weights: 'c' comes up four times in seven. The roll stops at 6 to
        // stay off the terminating zero.
        static constexpr char kPocketPieces[] = "ccccbdf";
        At(motif, r, c) = kPocketPieces[Roll(rng, 0, 6)];
        --most;
      }
    }
  }
}

// Puts up to `count` pieces on distinct empty cells that touch a brick by a side, not just
// diagonally. Each piece is picked independently, so repeating a letter in `pieces` makes it
// likelier.
void Sprinkle(Motif& motif, int count, const std::string& pieces, std::mt19937& rng) {
  // With no pieces the roll below would get the range 0 to -1, which the distribution does not
  // allow.
  if (pieces.empty()) return;
  const int height = static_cast<int>(motif.rows.size());
  std::vector<std::pair<int, int>> spots;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < kColumns; ++c) {
      if (At(motif, r, c) != '.') continue;
      const bool beside = (c > 0 && IsBrickChar(At(motif, r, c - 1))) || (c + 1 < kColumns && IsBrickChar(At(motif, r, c + 1))) ||
                          (r > 0 && IsBrickChar(At(motif, r - 1, c))) || (r + 1 < height && IsBrickChar(At(motif, r + 1, c)));
      if (beside) spots.emplace_back(r, c);
    }
  std::shuffle(spots.begin(), spots.end(), rng);
  for (int i = 0; i < count && i < static_cast<int>(spots.size()); ++i)
    At(motif, spots[static_cast<std::size_t>(i)].first, spots[static_cast<std::size_t>(i)].second) =
        pieces[static_cast<std::size_t>(Roll(rng, 0, static_cast<int>(pieces.size()) - 1))];
}

// Each kind returns `height` rows of kColumns cells, with heights below 2 raised to 2. Dimensions
// are rolled before drawing, so a shape keeps the same proportions through all its rows.
Motif MakeCourse(Course kind, int height, std::mt19937& rng) {
  height = std::max(2, height);
  const int mid = kColumns / 2;
  Motif motif;
  switch (kind) {
    case Course::Symmetry: {  // a random left half and its mirror image
      const double density = 0.3 + 0.1 * Roll(rng, 0, 3);
      // The half includes the middle column. With 9 columns, mid would be 4 and column 6 would
      // read column 2.
      std::vector<std::string> half(static_cast<std::size_t>(height), std::string(mid + 1, '.'));
      for (std::string& row : half)
        for (char& c : row) c = Chance(rng, density) ? '#' : '.';
      motif = Draw("symmetry", height, [&](int r, int c) {
        return half[static_cast<std::size_t>(r)][static_cast<std::size_t>(c <= mid ? c : kColumns - 1 - c)];
      });
      if (Chance(rng, 0.6)) motif = Rounded(std::move(motif));
      break;
    }
    case Course::Maze: {  // courses with a gap or two, joined by short walls
      std::vector<std::string> rows;
      for (int r = 0; r < height; ++r) {
        std::string row = Blank();
        if (r % 2 == 0) {
          row = std::string(kColumns, '#');
          const int gaps = Roll(rng, 1, 2);
          // Two rolls may hit the same column, which leaves a single gap.
          for (int g = 0; g < gaps; ++g) row[static_cast<std::size_t>(Roll(rng, 0, kColumns - 1))] = '.';
        } else {
          for (int w = Roll(rng, 0, 2); w < kColumns; w += Roll(rng, 2, 4)) row[static_cast<std::size_t>(w)] = '#';
        }
        rows.push_back(row);
      }
      motif = Motif{"maze", rows};
      break;
    }
    case Course::Pockets: {  // cups, open above or below, each holding a pick-up
      const bool openBelow = Chance(rng, 0.5);
      const int width = Roll(rng, 3, 4);
      const int start = Roll(rng, 0, kColumns - 2 * width > 0 ? 1 : 0);
      motif = Draw("pockets", height, [&](int r, int c) {
        // x is the place within a cup: 0 and 2 are its sides, 1 the hollow, and 3, which occurs
        // only at width 4, the space between cups.
        const int x = (c - start) % width;
        if (c < start || x == 3) return '.';
        const bool wall = r == (openBelow ? 0 : height - 1);
        if (x == 0 || x == 2) return '#';
        return wall ? '#' : '.';
      });
      for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < height; ++r)
          if (At(motif, r, c) == '.' && r == height / 2 && c >= start && (c - start) % width == 1)
            At(motif, r, c) = "cbcdf"[Roll(rng, 0, 4)];
      break;
    }
    case Course::Stairs: {  // steps down to the right, each step's edge a slope
      const int step = Roll(rng, 1, 2);
      const int first = Roll(rng, 0, 2);
      motif = Draw("stairs", height, [&](int r, int c) {
        // With first 1 and step 2 the slope sits in column 1, then 3, then 5. Once the edge passes
        // the last column, rows are solid brick.
        const int edge = first + r * step;
        if (c < edge) return '#';
        if (c == edge) return '\\';
        return '.';
      });
      if (Chance(rng, 0.5)) motif = Mirrored(std::move(motif));
      break;
    }
    case Course::Ring: {  // a hollow ring with a prize in the middle
      const int width = Roll(rng, 5, kColumns);
      const int left = Roll(rng, 0, kColumns - width);
      motif = Draw("ring", height, [&](int r, int c) {
        if (c < left || c >= left + width) return '.';
        const bool edge = r == 0 || r == height - 1 || c == left || c == left + width - 1;
        return edge ? '#' : '.';
      });
      motif = Rounded(std::move(motif));
      // Needs three rows, since at height 2 both rows are edge and there is no hollow. Placed
      // after rounding, inside the walls.
      if (height >= 3) At(motif, height / 2, left + width / 2) = "bcdxf"[Roll(rng, 0, 4)];
      break;
    }
    case Course::TriangleRamp: {  // parallel slopes of triangle bricks
      const int period = Roll(rng, 3, 5);
      const int phase = Roll(rng, 0, period - 1);
      const bool up = Chance(rng, 0.5);
      motif = Draw("ramp", height, [&](int r, int c) {
        // Adding r moves the pattern one column per row, so equal k values line up as diagonals.
        // Longer periods fill k 1 and then k 2, which leaves two open cells between ramps at
        // period 3, 4 or 5.
        const int k = ((up ? c + r : kColumns - 1 - c + r) + phase) % period;
        if (k == 0) return up ? '/' : '\\';
        if (k == 1 && period > 3) return '#';
        if (k == 2 && period > 4) return up ? 'F' : '7';
        return '.';
      });
      break;
    }
    case Course::Pillars: {  // pillars with gaps to slip between
      const int spacing = Roll(rng, 2, 3);
      const int offset = Roll(rng, 0, spacing - 1);
      motif = Draw("pillars", height, [&](int r, int c) {
        if ((c + offset) % spacing != 0) return '.';
        // The top row is never holed, so each pillar keeps its head for the slopes added below.
        return Chance(rng, 0.22) && r > 0 ? '.' : '#';
      });
      for (int c = 0; c < kColumns; ++c)
        if (At(motif, 0, c) == '#' && Chance(rng, 0.4)) At(motif, 0, c) = Chance(rng, 0.5) ? '/' : '\\';
      break;
    }
    case Course::Pyramid:
    case Course::Funnel: {  // a roof of slopes widening downwards, or upside down
      const int centre = mid + Roll(rng, -2, 2);
      const bool funnel = kind == Course::Funnel;
      const int top = Roll(rng, 0, 1);
      motif = Draw(funnel ? "funnel" : "pyramid", height, [&](int r, int c) {
        const int row = funnel ? height - 1 - r : r;
        // The half-width grows by one per row, counted from the bottom for a funnel. Parts beyond
        // the sides are simply not drawn.
        const int half = top + row;
        const int d = std::abs(c - centre);
        if (d < half) return '#';
        if (d == half) return funnel ? (c < centre ? '7' : 'F') : (c < centre ? '/' : '\\');
        return '.';
      });
      break;
    }
    case Course::Diamond: {
      const int centre = mid + Roll(rng, -2, 2);
      const int half = (height - 1) / 2;
      motif = Draw("diamond", height, [&](int r, int c) {
        // At height 5 the widths run 0, 1, 2, 1, 0. At an even height the last row gets -1, which
        // matches no cell and leaves it blank.
        const int width = half - std::abs(r - half);
        const int d = std::abs(c - centre);
        if (d < width) return '#';
        if (d == width) return r <= half ? (c < centre ? '/' : '\\') : (c < centre ? '7' : 'F');
        return '.';
      });
      break;
    }
    case Course::Wall: {  // courses of bricks with offset gaps
      const int period = Roll(rng, 3, 5);
      const int phase = Roll(rng, 0, period - 1);
      motif = Draw("wall", height, [&](int r, int c) {
        // Odd rows move their gaps by half a period: with period 4 and phase 0, even rows open at
        // columns 0 and 4, odd rows at 2 and 6.
        return (c + phase + (r % 2) * (period / 2)) % period == 0 ? '.' : '#';
      });
      break;
    }
    case Course::Checker: {
      const int size = Roll(rng, 1, 2);
      const int phase = Roll(rng, 0, 1);
      motif = Draw("checker", height, [&](int r, int c) { return ((r / size + c / size + phase) % 2 == 0) ? '#' : '.'; });
      break;
    }
    case Course::Zigzag: {  // a ribbon swinging left and right
      const int swing = Roll(rng, 3, 5);
      const int start = Roll(rng, 0, 2 * swing - 1);
      motif = Draw("zigzag", height, [&](int r, int c) {
        const int phase = (r + start) % (2 * swing);
        // A triangle wave: at swing 4 the factor runs 0 1 2 3 4 3 2 1. The column stays between 1
        // and kColumns - 2, leaving room for a slope on either side. Multiplying before dividing
        // keeps the integer steps even.
        const int at = 1 + (phase < swing ? phase : 2 * swing - phase) * (kColumns - 3) / swing;
        if (c == at) return '#';
        if (c == at - 1) return phase < swing ? '7' : '/';
        if (c == at + 1) return phase < swing ? '\\' : 'F';
        return '.';
      });
      break;
    }
    case Course::Bands: {  // bars reaching in from alternate sides, tipped with slopes
      const bool fromLeft = Chance(rng, 0.5);
      std::vector<std::string> rows;
      for (int r = 0; r < height; ++r) {
        std::string row = Blank();
        const int length = Roll(rng, 4, 7);
        const bool left = ((r % 2 == 0) == fromLeft);
        for (int c = 0; c < length; ++c) row[static_cast<std::size_t>(left ? c : kColumns - 1 - c)] = '#';
        // The slope replaces the bar's last brick, so a length of 5 means four bricks and a tip.
        row[static_cast<std::size_t>(left ? length - 1 : kColumns - length)] = left ? '\\' : '/';
        rows.push_back(row);
      }
      motif = Motif{"bands", rows};
      break;
    }
    case Course::Scatter: {  // loose bricks, thicker in the middle
      const double density = 0.25 + 0.05 * Roll(rng, 0, 4);
      motif = Draw("scatter", height, [&](int, int c) {
        // The middle column gets 1.3 times the density and each column away from it loses 0.1: at
        // density 0.25 that is 0.325 in the middle and 0.25 three columns out.
        const double p = density * (1.3 - 0.1 * std::abs(c - mid));
        return Chance(rng, p) ? (Chance(rng, 0.2) ? "/\\F7"[Roll(rng, 0, 3)] : '#') : '.';
      });
      break;
    }
    case Course::Chevron: {  // stacked arrowheads of triangle bricks
      const bool down = Chance(rng, 0.5);
      const int period = Roll(rng, 3, 4);
      motif = Draw("chevron", height, [&](int r, int c) {
        const int d = std::abs(c - mid);
        const int row = down ? height - 1 - r : r;
        // The 40 keeps the dividend positive, as % would otherwise give negative values that match
        // no case. It also shifts the pattern by one at period 3, since 40 % 3 is 1, so changing
        // it moves the arrowheads.
        const int k = (d - row % period + 40) % period;
        if (k == 1) return down ? (c < mid ? '7' : 'F') : (c < mid ? '/' : '\\');
        if (k == 0) return c == mid ? '#' : (down ? (c < mid ? '/' : '\\') : (c < mid ? 'F' : '7'));
        return '.';
      });
      break;
    }
    case Course::Cross: {  // two diagonals crossing, bricks or slopes
      const bool slopes = Chance(rng, 0.5);
      motif = Draw("cross", height, [&](int r, int c) {
        // Scales the row to a column so that the diagonals run from corner to corner at any
        // height. Where they meet, the first test below wins.
        const int a = r * (kColumns - 1) / std::max(1, height - 1);
        if (c == a) return slopes ? '\\' : '#';
        if (c == kColumns - 1 - a) return slopes ? '/' : '#';
        return '.';
      });
      break;
    }
    case Course::Spiral: {  // a square spiral winding in to a prize
      const int size = std::min(kColumns, std::max(height, 5));
      const int left = Roll(rng, 0, kColumns - size);
      std::vector<std::string> rows(static_cast<std::size_t>(height), Blank());
      int top = 0, bottom = height - 1, l = left, rr = left + size - 1;
      auto set = [&](int r, int c) {
        if (r >= 0 && r < height && c >= 0 && c < kColumns) rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
      };
      // Each turn draws one ring, then moves all four sides in by two, leaving a one-cell lane
      // between rings.
      while (top <= bottom && l <= rr) {
        for (int c = l; c <= rr; ++c) set(top, c);
        for (int r = top; r <= bottom; ++r) set(r, rr);
        for (int c = rr; c >= l + 2; --c) set(bottom, c);
        // Stopping two rows below the top leaves an opening: row 1, column `left` on the first
        // turn.
        for (int r = bottom; r >= top + 2; --r) set(r, l);
        top += 2, bottom -= 2, l += 2, rr -= 2;
        // Joins the finished left wall to the next ring's top row, which makes the rings one
        // winding wall.
        if (top <= bottom) set(top, l - 1);
      }
      motif = Motif{"spiral", rows};
      if (Chance(rng, 0.5)) motif = Mirrored(std::move(motif));
      break;
    }
  }
  return motif;
}

}  // namespace leveldesign
