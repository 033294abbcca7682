// The variety of the daily levels as a player meets them: distinct floor shapes, runs of floors
// two levels share, openings, pieces by month, brick totals by quarter.
//   level_variety [--assets DIR]   reads DIR/QuillmoorLevel{Type,Value}.csv (default: the game's assets/Level)
#include <iostream>
#include <string>

#include "tools/level_designer/LevelVariety.h"

int main(int argc, char** argv) {
  std::filesystem::path assets = BRICKVOLLEY_LEVEL_ASSETS;
  if (argc == 3 && std::string(argv[1]) == "--assets") {
    assets = argv[2];
  } else if (argc != 1) {
    std::cerr << "usage: level_variety [--assets DIR]\n";
    return 2;
  }
  const auto year = leveldesign::ReadYearLevels(assets);
  if (!year) {
    std::cerr << "level_variety: cannot read the level assets in " << assets << "\n";
    return 1;
  }
  std::cout << leveldesign::DescribeVariety(leveldesign::MeasureVariety(*year));
  return 0;
}
