#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The level grid text: floors separated by ",", cells by ";", every cell a decimal integer
/// ("1;0;-1,2;3" is the floors [1, 0, -1] and [2, 3]). Empty floors (a trailing or doubled comma)
/// are skipped; an empty or non-integer cell makes the whole text malformed.
namespace game {

/// Floors of one level, floor 0 first; each floor its cells from the left.
using LevelFloors = std::vector<std::vector<int32_t>>;

/// Bounds of a text read from a file: a text beyond them is malformed, not a huge allocation.
inline constexpr std::size_t kMaxGridTextBytes = 256 * 1024;
inline constexpr std::size_t kMaxLevelFloors = 1000;
inline constexpr std::size_t kMaxFloorCells = 64;

/// The floors of `text`; nullopt, with an error line naming the fault, when it is malformed.
[[nodiscard]] std::optional<LevelFloors> DecodeLevelGridText(std::string_view text);

/// The text of `floors` (the inverse of DecodeLevelGridText for texts without empty floors).
[[nodiscard]] std::string EncodeLevelGridText(const LevelFloors& floors);

/// `text` parsed whole as a decimal int32 (an optional sign, nothing else); nullopt otherwise.
[[nodiscard]] std::optional<int32_t> ParseCellInt(std::string_view text);

}  // namespace game
