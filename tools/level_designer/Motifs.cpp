/*
 * Serves the drawings from constant tables of text rows. Pictures and MonthPictures give access to
 * the picture table itself, so what they return refers to storage that lasts as long as the
 * program, while MonthInitial and DayNumber return motifs of their own. Pictures and initials go
 * out just as they are drawn here. Day numbers are put together from the digit table and then pass
 * through Centred to reach the full width.
 */
#include "tools/level_designer/Motifs.h"

#include <algorithm>
#include <array>

namespace leveldesign {

namespace {

// Three-by-five digits.
const std::array<std::array<const char*, 5>, 10> kDigits{{
    {"###", "#.#", "#.#", "#.#", "###"},
    {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"},
    {"###", "..#", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"},
    {"###", "..#", "..#", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
}};

// Seven-row initials of the months' names.
const std::vector<Motif> kInitials{
    {"J", {"..#####..", "....#....", "....#....", "....#....", ".#..#....", ".#..#....", "..##....."}},
    {"F", {".######..", ".#.......", ".#.......", ".#####...", ".#.......", ".#.......", ".#......."}},
    {"M", {".#.....#.", ".##...##.", ".#.#.#.#.", ".#..#..#.", ".#.....#.", ".#.....#.", ".#.....#."}},
    {"A", {"....#....", "...#.#...", "..#...#..", "..#####..", ".#.....#.", ".#.....#.", ".#.....#."}},
    {"S", {"..#####..", ".#.......", ".#.......", "..####...", "......#..", "......#..", ".#####..."}},
    {"O", {"..#####..", ".#.....#.", ".#.....#.", ".#..c..#.", ".#.....#.", ".#.....#.", "..#####.."}},
    {"N", {".#.....#.", ".##....#.", ".#.#...#.", ".#..#..#.", ".#...#.#.", ".#....##.", ".#.....#."}},
    {"D", {".#####...", ".#....#..", ".#.....#.", ".#..c..#.", ".#.....#.", ".#....#..", ".#####..."}},
};
// One letter per month, January first. Letters repeat, so eight drawings serve twelve months. A
// letter without an entry in kInitials would make MonthInitial fall back to the J.
constexpr const char* kMonthInitials = "JFMAMJJASOND";

// kMonthPictures refers to these entries by position, so a new picture belongs at the end:
// inserting or reordering would silently change the months' themes. Heights differ, from five rows
// (fish) to eight (heart). An entry without the last value is not rounded.
const std::vector<Motif> kPictures{
    {"heart", {".##...##.", "####.####", "#########", "#########", ".#######.", "..#####..", "...###...", "....#...."}, true},
    {"diamond", {"....#....", "...###...", "..#####..", ".###x###.", "..#####..", "...###...", "....#...."}, true},
    {"snowflake", {"#...#...#", ".#..#..#.", "..#.#.#..", "####r####", "..#.#.#..", ".#..#..#.", "#...#...#"}},
    {"star", {"....#....", "...###...", "#########", ".#######.", "..#####..", ".###.###.", ".##...##."}, true},
    {"clover", {"..##.##..", ".###.###.", "..##x##..", ".###.###.", "..##.##..", "....#....", "....#...."}, true},
    {"umbrella", {"...###...", ".#######.", "#########", "#.#.#.#.#", "....#....", "....#....", "..#.#....", "...#....."}, true},
    {"flower", {"...#.#...", "..##.##..", "...#d#...", "..##.##..", "...#.#...", "....#....", "...##....", "....#...."}, true},
    {"sun", {"....#....", ".#.....#.", "...###...", "#.#####.#", "...###...", ".#.....#.", "....#...."}, true},
    {"fish", {"...###...", "#.#####..", "###c####.", "#.#####..", "...###..."}, true},
    {"boat", {"....#....", "....##...", "....###..", "....####.", "....#....", "#########", ".#######.", "..#####.."}, true},
    {"moon", {"..###....", ".##....c.", "##.......", "##...c...", "##.......", ".##......", "..###...."}, true},
    {"ring", {"..#####..", ".##...##.", "##..c..##", "##.cbc.##", "##..c..##", ".##...##.", "..#####.."}, true},
    {"smiley", {"..#####..", ".#.....#.", "#..b.b..#", "#.......#", "#.#...#.#", "#..###..#", ".#.....#.", "..#####.."}},
    {"house", {"....#....", "...###...", "..#####..", ".#######.", ".##.#.##.", ".##c#c##.", ".#######."}, true},
    {"tree", {"....#....", "...###...", "..#####..", "...###...", "..#####..", ".#######.", "....k....", "....#...."}, true},
    {"crown", {"#...#...#", "##.###.##", "#########", "####x####", "#########"}},
    {"invader", {"..#...#..", "...#.#...", "..#####..", ".##.#.##.", "#########", "#.#####.#", "#.#...#.#", "...#.#..."}},
    {"ghost", {"..#####..", ".#######.", "##b##b###", "#########", "#########", "#.##.##.#"}, true},
    {"bolt", {".....###.", "....###..", "...###...", "..######.", "....###..", "...###...", "..###....", ".##......"}},
    {"note", {"...#####.", "...#...#.", "...#...#.", "...#...#.", ".###.###.", "####.####", ".##..##.."}, true},
    {"cup", {"#########", "#.#####.#", "#.#####.#", ".#######.", "...###...", "....#....", "..#####.."}, true},
    {"key", {".###.....", "#...#....", "#.c.#####", "#...#.#.#", ".###....."}, true},
};

// Month themes: indices into kPictures, the seasonal one first.
const std::array<std::array<int, 4>, 12> kMonthPictures{{
    {2, 3, 20, 16},   // January: snowflake, star, cup, invader
    {0, 1, 11, 19},   // February: heart, diamond, ring, note
    {4, 14, 18, 21},  // March: clover, tree, bolt, key
    {5, 6, 8, 17},    // April: umbrella, flower, fish, ghost
    {6, 0, 13, 3},    // May: flower, heart, house, star
    {7, 9, 8, 15},    // June: sun, boat, fish, crown
    {9, 7, 12, 19},   // July: boat, sun, smiley, note
    {8, 7, 11, 16},   // August: fish, sun, ring, invader
    {14, 5, 21, 20},  // September: tree, umbrella, key, cup
    {17, 10, 12, 18}, // October: ghost, moon, smiley, bolt
    {10, 4, 13, 1},   // November: moon, clover, house, diamond
    {3, 2, 14, 15},   // December: star, snowflake, tree, crown
}};

}  // namespace

const std::vector<Motif>& Pictures() { return kPictures; }

// The pointers lead into kPictures and are not the caller's to delete. They keep the order of the
// month's row, which puts the seasonal picture first.
std::vector<const Motif*> MonthPictures(int month) {
  std::vector<const Motif*> pictures;
  // Month 10 reads row 9, {17, 10, 12, 18}: ghost, moon, smiley, bolt. Month 13 wraps round to
  // January. The month must be at least 1, because % keeps a negative sign.
  for (int index : kMonthPictures[static_cast<std::size_t>((month - 1) % 12)]) pictures.push_back(&kPictures[index]);
  return pictures;
}

// Finds the drawing by its letter and returns a copy: month 8 reads position 7 of kMonthInitials,
// an A.
Motif MonthInitial(int month) {
  const std::string letter(1, kMonthInitials[(month - 1) % 12]);
  for (const Motif& initial : kInitials)
    if (initial.name == letter) return initial;
  // Each letter in kMonthInitials has a drawing, so this is reached only if the two tables drift
  // apart.
  return kInitials.front();
}

// Sets the digits side by side: one digit is three cells wide, two digits with their gap are
// seven. The day must not be negative, since a minus sign has no entry in kDigits.
Motif DayNumber(int day) {
  Motif number{"day " + std::to_string(day), {}};
  const std::string digits = std::to_string(day);
  // A motif is stored by rows, so each pass joins the same row of every digit. For day 12 the top
  // row is ".#." + "." + "###", which Centred turns into "..#..###.".
  for (int row = 0; row < 5; ++row) {
    std::string line;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      // An empty column keeps neighbouring digits from running together.
      if (i > 0) line += '.';
      line += kDigits[static_cast<std::size_t>(digits[i] - '0')][static_cast<std::size_t>(row)];
    }
    number.rows.push_back(line);
  }
  // Three digits would need eleven cells and lose the last two here.
  return Centred(number);
}

// Works on its own copy, so the caller's motif stays as it was.
Motif Centred(Motif motif) {
  for (std::string& row : motif.rows) {
    // Rows that are already wide enough leave here, cut on the right if too long. The unsigned
    // subtraction below therefore cannot wrap.
    if (static_cast<int>(row.size()) >= kColumns) {
      row.resize(kColumns, '.');
      continue;
    }
    // An odd spare cell goes to the right: a row of four has five to fill, two on the left and
    // three on the right.
    const std::size_t left = (kColumns - row.size()) / 2;
    row = std::string(left, '.') + row + std::string(kColumns - left - row.size(), '.');
  }
  return motif;
}

}  // namespace leveldesign
