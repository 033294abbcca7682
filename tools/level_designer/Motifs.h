#pragma once
#include <string>
#include <vector>

/// The picture book of the level designer: small drawings a player recognises, drawn as rows of
/// characters, top row first, one character per cell of the nine-cell challenge floor.
///
///   '#' square brick          '.' empty cell
///   '/' triangle brick filled below the slope, right angle bottom-right
///   '\' triangle brick filled below the slope, right angle bottom-left
///   'F' triangle brick filled above the slope, right angle top-left
///   '7' triangle brick filled above the slope, right angle top-right
///   'b' extra ball   'c' coin   'd' double life   'f' faker
///   'r' row laser    'k' column laser    'x' cross laser
namespace leveldesign {

inline constexpr int kColumns = 9;

struct Motif {
  std::string name;
  std::vector<std::string> rows;  // top row first, each kColumns wide
  bool rounded = false;           // outer corners are cut into triangles by the designer
};

/// Shapes and pictures (hearts, stars, a boat, an invader...).
[[nodiscard]] const std::vector<Motif>& Pictures();
/// The pictures of one month (1 to 12), its seasonal theme first.
[[nodiscard]] std::vector<const Motif*> MonthPictures(int month);
/// The initial of a month, seven rows tall.
[[nodiscard]] Motif MonthInitial(int month);
/// The day of the month as one or two digits, five rows tall.
[[nodiscard]] Motif DayNumber(int day);

/// Pads or centres every row to kColumns cells.
[[nodiscard]] Motif Centred(Motif motif);

}  // namespace leveldesign
