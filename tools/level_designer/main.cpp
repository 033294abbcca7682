// The level designer: writes the daily challenge's three level assets and prints what it made.
//   level_designer [--out DIR]   writes DIR/QuillmoorLevel{Config,Type,Value}.csv (default: the game's assets/Level)
//   level_designer --show ID     draws level ID, top floor first, with its brick numbers
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

#include "play/CellCodes.h"
#include "tools/level_designer/LevelDesigner.h"

namespace {

// Replaces whatever the file held. Binary mode keeps the line ends exactly as they are in the text
// on every platform.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // A failed open leaves the stream in its failed state and the write does nothing, so this one
  // test after it catches that too.
  return static_cast<bool>(out);
}

// Turns cell codes back into the characters the motifs are drawn with. A code and its Alt twin
// look the same. A code without a case prints as an empty cell, so a new one needs a line here to
// be seen.
char Glyph(int32_t code) {
  using namespace game::cell;
  switch (code) {
    case kBrick: return '#';
    case kTriangleBottomLeft: return '\\';
    case kTriangleBottomRight: return '/';
    case kTriangleTopRight: return '7';
    case kTriangleTopLeft: return 'F';
    case kAddBall: return 'b';
    case kAddCoin: return 'c';
    case kDoubleLife: return 'd';
    case kFaker: case kFakerAlt: return 'f';
    case kRowLaser: case kRowLaserAlt: return 'r';
    case kColumnLaser: case kColumnLaserAlt: return 'k';
    case kCrossLaser: case kCrossLaserAlt: return 'x';
    default: return '.';
  }
}

void Show(const leveldesign::DesignedLevel& level) {
  std::cout << "level " << level.levelId << " (" << level.month << "-" << level.day << "), " << level.types.size()
            << " floors, difficulty " << level.difficulty << "\n";
  // The test comes before the decrement, so three floors give 2, 1, 0 and the unsigned index stops
  // without wrapping. Floor 0 is printed last, at the bottom.
  for (std::size_t f = level.types.size(); f-- > 0;) {
    std::cout << std::setw(3) << f << "  ";
    for (int32_t code : level.types[f]) std::cout << Glyph(code);
    std::cout << "   ";
    // A zero is shown as a dot, so the numbers that matter stand out while the columns stay
    // aligned.
    for (std::size_t c = 0; c < level.values[f].size(); ++c)
      std::cout << std::setw(4) << (level.values[f][c] ? std::to_string(level.values[f][c]) : ".");
    std::cout << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = BRICKVOLLEY_LEVEL_ASSETS;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last without its value fails this test and ends in the usage message.
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--show" && i + 1 < argc) {
      const std::string value = argv[++i];
      int id = 0;
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
      // The end pointer must reach the end of the text, or "12abc" would pass as 12.
      if (ec != std::errc() || p != value.data() + value.size() || id < 1 || id > leveldesign::kLevelCount) {
        std::cerr << "level_designer: --show takes a level id from 1 to " << leveldesign::kLevelCount << "\n";
        return 2;
      }
      // Showing a level ends the run: nothing is written and later arguments are not read.
      const leveldesign::LevelDate date = leveldesign::LevelDateOf(id);
      Show(leveldesign::DesignLevel(date.month, date.day));
      return 0;
    } else {
      std::cerr << "usage: level_designer [--out DIR] | --show ID\n";
      return 2;
    }
  }
  const auto levels = leveldesign::DesignYear();
  const leveldesign::LevelCsv csv = leveldesign::WriteLevelCsv(levels);
  std::error_code ec;
  // An error here is not reported by itself, because a directory that is not there makes the first
  // write fail.
  std::filesystem::create_directories(out, ec);
  // Stops at the first failure; files written before it stay on disk.
  if (!WriteText(out / "QuillmoorLevelConfig.csv", csv.config) || !WriteText(out / "QuillmoorLevelType.csv", csv.types) ||
      !WriteText(out / "QuillmoorLevelValue.csv", csv.values)) {
    std::cerr << "level_designer: cannot write the level assets in " << out << "\n";
    return 1;
  }
  std::cout << leveldesign::DescribeLevels(levels);
  std::cout << levels.size() << " levels written to " << out.string() << "\n";
  return 0;
}
