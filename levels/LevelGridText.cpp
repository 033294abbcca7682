/*
 * Converts level grid text to nested integers and back. Decoding nests two ForEachPiece walks,
 * floors outside and cells inside; a false from the inner callback passes out through both and
 * discards the floors built so far. Each limit is tested before the container grows.
 */
#include "levels/LevelGridText.h"

#include <charconv>

#include "engine/services/Log.h"

namespace game {

namespace {

constexpr char kFloorSeparator = ',';
constexpr char kCellSeparator = ';';

/// Calls `piece` with each piece of `text` between separators, empty ones included; stops early
/// (false) when `piece` returns false.
template <class Piece>
bool ForEachPiece(std::string_view text, char separator, Piece&& piece) {
  // A trailing separator yields a last empty piece, and empty text yields one empty piece: "1;"
  // gives "1" and "".
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (!piece(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start))) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

void LogMalformed(const std::string& why) { eng::Log::Error("Level grid text is malformed: " + why); }

}  // namespace

std::optional<int32_t> ParseCellInt(std::string_view text) {
  // std::from_chars accepts "-" but not "+", so a plus is removed by hand. The sign test after it
  // keeps "+-5" from being read as -5.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && (text.front() == '-' || text.front() == '+'))) return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The error code catches overflow such as 2147483648; the end check catches leftovers such as
  // "12a".
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<LevelFloors> DecodeLevelGridText(std::string_view text) {
  if (text.size() > kMaxGridTextBytes) {
    LogMalformed(std::to_string(text.size()) + " bytes, more than " + std::to_string(kMaxGridTextBytes));
    return std::nullopt;
  }
  LevelFloors floors;
  const bool ok = ForEachPiece(text, kFloorSeparator, [&](std::string_view floorText) {
    // Empty text or commas alone therefore decode successfully to zero floors.
    if (floorText.empty()) return true;
    if (floors.size() == kMaxLevelFloors) {
      LogMalformed("more than " + std::to_string(kMaxLevelFloors) + " floors");
      return false;
    }
    // The reference stays valid because floors does not grow until the inner walk ends.
    std::vector<int32_t>& floor = floors.emplace_back();
    return ForEachPiece(floorText, kCellSeparator, [&](std::string_view cellText) {
      if (floor.size() == kMaxFloorCells) {
        LogMalformed("floor " + std::to_string(floors.size() - 1) + " has more than " +
                     std::to_string(kMaxFloorCells) + " cells");
        return false;
      }
      std::optional<int32_t> cell = ParseCellInt(cellText);
      if (!cell) {
        LogMalformed("floor " + std::to_string(floors.size() - 1) + ", cell " + std::to_string(floor.size()) +
                     " is \"" + std::string(cellText.substr(0, 16)) + "\", not an integer");
        return false;
      }
      floor.push_back(*cell);
      return true;
    });
  });
  if (!ok) return std::nullopt;
  return floors;
}

// An empty floor does not survive a round trip: [1], [], [2] becomes "1,,2", which decodes to two
// floors.
std::string EncodeLevelGridText(const LevelFloors& floors) {
  std::string text;
  for (std::size_t f = 0; f < floors.size(); ++f) {
    if (f > 0) text += kFloorSeparator;
    for (std::size_t c = 0; c < floors[f].size(); ++c) {
      if (c > 0) text += kCellSeparator;
      text += std::to_string(floors[f][c]);
    }
  }
  return text;
}

}  // namespace game
