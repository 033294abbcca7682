// Contact sheets of the daily levels: every level of a month drawn small on one PNG, floor 0 at
// the bottom, with its date and its measured difficulty under it, so the year reads at a glance.
//   level_sheet --out DIR [--assets DIR] [--table FILE]   writes DIR/levels-01.png to levels-12.png
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "play/CellCodes.h"
#include "engine/platform/FontLocator.h"
#include "levels/DataCalendar.h"
#include "tools/level_designer/LevelVariety.h"
#include "tools/level_proof/LevelDifficulty.h"

namespace {

constexpr int kCell = 11;                 // pixels a cell
constexpr int kColumnsPerSheet = 8;       // levels across a sheet
constexpr int kMostFloors = 30;           // the tallest level's room
constexpr int kGap = 14, kLabelHeight = 34, kTitleHeight = 44;
// With 11-pixel cells a level takes 99 by 330 pixels, whatever its real height, so the sheet's
// grid stays regular.
constexpr int kLevelWidth = 9 * kCell, kLevelHeight = kMostFloors * kCell;
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// Opaque colour: SDL_MapRGB takes the three channels as they are, and DrawText adds an alpha of
// 255.
struct Rgb {
  Uint8 r, g, b;
};

// SDL clips the rectangle to the surface, so callers may pass one that reaches past the edge.
void FillRect(SDL_Surface* s, int x, int y, int w, int h, Rgb c) {
  SDL_Rect rect{x, y, w, h};
  SDL_FillRect(s, &rect, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// Writes straight into the surface's memory, which SDL does not clip, hence the bounds test. The
// surface must have 32-bit pixels, as the sheets made in main do.
void Pixel(SDL_Surface* s, int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
  // The pitch is in bytes and may include padding, so the row is found by bytes before it is read
  // as 32-bit pixels.
  auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
  reinterpret_cast<Uint32*>(row)[x] = SDL_MapRGB(s->format, c.r, c.g, c.b);
}

/// A brick's colour by its number against the level's biggest: cool and pale for the small
/// ones, warm and deep for the big ones.
Rgb BrickColour(int32_t value, int32_t biggest) {
  // A biggest value of 1 would divide by zero, so such a level is all pale. The clamp also takes a
  // value of 0 to the pale end. With biggest 101, value 51 gives t = 0.5 and the colour (170, 130,
  // 145).
  const double t = biggest > 1 ? std::clamp(static_cast<double>(value - 1) / (biggest - 1), 0.0, 1.0) : 0.0;
  return {static_cast<Uint8>(90 + 160 * t), static_cast<Uint8>(190 - 120 * t), static_cast<Uint8>(230 - 170 * t)};
}

// Draws one cell with its top left corner at (x, y). Only brick shapes use the colour passed in;
// the other pieces have fixed colours, so they stand out from the bricks at any value.
void DrawCell(SDL_Surface* s, int x, int y, int32_t code, Rgb brick) {
  using namespace game::cell;
  const int n = kCell - 1;  // a pixel of gap between cells
  // Fills the pixels that pass the test. dy grows downwards, so dx <= dy keeps the lower left
  // half, diagonal included.
  auto triangle = [&](auto inside) {
    for (int dy = 0; dy < n; ++dy)
      for (int dx = 0; dx < n; ++dx)
        if (inside(dx, dy)) Pixel(s, x + dx, y + dy, brick);
  };
  // The centre is pixel 5 of the 10, so radius 3 covers pixels 2 to 8 and radius 4 covers 1 to 9;
  // a radius of 5 would still fit to the left but spill into the gap on the right.
  auto dot = [&](Rgb c, int radius) {
    const int cx = n / 2, cy = n / 2;
    for (int dy = 0; dy < n; ++dy)
      for (int dx = 0; dx < n; ++dx)
        if ((dx - cx) * (dx - cx) + (dy - cy) * (dy - cy) <= radius * radius) Pixel(s, x + dx, y + dy, c);
  };
  const Rgb laser{80, 230, 255};
  switch (PieceOf(code)) {
    // The piece kind covers every brick shape, so the exact code picks between the full square and
    // the triangles.
    case Piece::kBrick:
      switch (code) {
        case kBrick: FillRect(s, x, y, n, n, brick); break;
        case kTriangleBottomLeft: triangle([&](int dx, int dy) { return dx <= dy; }); break;
        case kTriangleBottomRight: triangle([&](int dx, int dy) { return n - 1 - dx <= dy; }); break;
        case kTriangleTopRight: triangle([&](int dx, int dy) { return dx >= dy; }); break;
        // Any other brick code is drawn as the top left triangle.
        default: triangle([&](int dx, int dy) { return dx + dy <= n - 1; }); break;
      }
      break;
    case Piece::kAddBall: dot({245, 245, 245}, 3); break;
    case Piece::kAddCoin: dot({255, 205, 40}, 3); break;
    case Piece::kDoubleLife: dot({255, 110, 170}, 4); break;
    case Piece::kFaker: dot({170, 110, 255}, 4); break;
    // The bar covers pixels 4 to 6, centred on the same pixel 5 as the dots.
    case Piece::kRowLaser: FillRect(s, x, y + n / 2 - 1, n, 3, laser); break;
    case Piece::kColumnLaser: FillRect(s, x + n / 2 - 1, y, 3, n, laser); break;
    case Piece::kCrossLaser:
      FillRect(s, x, y + n / 2 - 1, n, 3, laser);
      FillRect(s, x + n / 2 - 1, y, 3, n, laser);
      break;
    case Piece::kNone: break;
  }
}

// Without a font the text is left out and the drawing goes on, so a machine lacking the font still
// gets its sheets.
void DrawText(SDL_Surface* s, TTF_Font* font, const std::string& text, int x, int y, Rgb c) {
  if (!font) return;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
  if (!rendered) return;
  SDL_Rect at{x, y, rendered->w, rendered->h};
  SDL_BlitSurface(rendered, nullptr, s, &at);
  SDL_FreeSurface(rendered);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out, assets = BRICKVOLLEY_LEVEL_ASSETS, table = BRICKVOLLEY_DIFFICULTY_TABLE;
  // Arguments are read in pairs of flag and value; an unknown flag is skipped together with its
  // value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--out") out = argv[i + 1];
    else if (arg == "--assets") assets = argv[i + 1];
    else if (arg == "--table") table = argv[i + 1];
  }
  // The program name plus whole pairs makes argc odd, so an even count means a flag without its
  // value.
  if (out.empty() || argc % 2 == 0) {
    std::cerr << "usage: level_sheet --out DIR [--assets DIR] [--table FILE]\n";
    return 2;
  }
  const auto year = leveldesign::ReadYearLevels(assets);
  if (!year) {
    std::cerr << "level_sheet: cannot read the level assets in " << assets << "\n";
    return 1;
  }
  // Keyed by level id, so levels can be missing from the table; if an id appears twice, the later
  // row counts.
  std::map<int, levelproof::LevelDifficulty> measured;
  if (const auto read = levelproof::ReadDifficultyCsv(table)) {
    for (const auto& d : *read) measured[d.levelId] = d;
  } else {
    std::cerr << "level_sheet: no difficulty table at " << table << "; the sheets show the dates alone\n";
  }
  if (TTF_Init() != 0) return 1;
  const std::optional<std::string> fontFile = eng::FindFontFile("DejaVu Sans", false);
  const std::optional<std::string> boldFile = eng::FindFontFile("DejaVu Sans", true);
  TTF_Font* font = fontFile ? TTF_OpenFont(fontFile->c_str(), 11) : nullptr;
  // Without a bold file the title shares the label font's pointer, which matters when the fonts
  // are closed.
  TTF_Font* title = boldFile ? TTF_OpenFont(boldFile->c_str(), 20) : font;
  std::error_code ec;
  // An error here is not reported at once: a folder that could not be made shows up when the PNGs
  // are saved.
  std::filesystem::create_directories(out, ec);

  // Rounds up so that a part-filled last row gets its space: 31 days over 8 columns would need 4
  // rows.
  const int rows = (game::kDaysPerMonthSlot + kColumnsPerSheet - 1) / kColumnsPerSheet;
  const int width = kGap + kColumnsPerSheet * (kLevelWidth + kGap);
  const int height = kTitleHeight + rows * (kLevelHeight + kLabelHeight + kGap);
  int written = 0;
  for (int month = 1; month <= 12; ++month) {
    // This format has four bytes a pixel, which Pixel relies on.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!sheet) continue;
    FillRect(sheet, 0, 0, width, height, {24, 26, 34});
    DrawText(sheet, title, std::string(kMonthNames[month - 1]) + ": diff = % of runs lost + turns a win needs; runs won",
             kGap, 10, {235, 235, 240});
    for (int day = 1; day <= game::kDaysPerMonthSlot; ++day) {
      const int id = game::DailyLevelId(month, day);
      // A day without a level leaves its place empty; the others do not move up, because the
      // position comes from the day number.
      if (id < 1 || id > static_cast<int>(year->types.size())) continue;
      const game::LevelFloors& types = year->types[static_cast<std::size_t>(id - 1)];
      const game::LevelFloors& values = year->values[static_cast<std::size_t>(id - 1)];
      // Day 10 falls in column 1 of row 1, so x0 = 14 + 113 = 127 and y0 = 44 + 378 = 422.
      const int x0 = kGap + ((day - 1) % kColumnsPerSheet) * (kLevelWidth + kGap);
      const int y0 = kTitleHeight + ((day - 1) / kColumnsPerSheet) * (kLevelHeight + kLabelHeight + kGap);
      // The panel shows 2 pixels on each side: a cell's last row and column are gap, so adding 3
      // to the size is enough.
      FillRect(sheet, x0 - 2, y0 - 2, kLevelWidth + 3, kLevelHeight + 3, {40, 44, 58});
      // Starts at 1 so that a level without values still gives BrickColour a usable range. The
      // colours are relative to each level and cannot be compared between levels.
      int32_t biggest = 1;
      for (const auto& floor : values)
        for (int32_t v : floor) biggest = std::max(biggest, v);
      // Floors above the thirtieth are not drawn, though the label still counts them.
      for (std::size_t f = 0; f < types.size() && f < static_cast<std::size_t>(kMostFloors); ++f) {
        // Screen y grows downwards, so floor 0 lands at y0 + 319 and floor 29 at y0.
        const int y = y0 + kLevelHeight - static_cast<int>(f + 1) * kCell;
        for (std::size_t c = 0; c < types[f].size() && c < 9; ++c)
          DrawCell(sheet, x0 + static_cast<int>(c) * kCell, y, types[f][c],
                   BrickColour(c < values[f].size() ? values[f][c] : 0, biggest));
      }
      const int labelY = y0 + kLevelHeight + 3;
      DrawText(sheet, font, std::to_string(day) + " " + std::string(kMonthNames[month - 1]).substr(0, 3) + ", " +
                                std::to_string(types.size()) + " floors", x0, labelY, {220, 220, 225});
      auto it = measured.find(id);
      if (it != measured.end()) {
        const auto& d = it->second;
        // Green needs practically every run won, with a little slack for rounding; a share of 0.8
        // is amber, and anything under 0.6 is red.
        const Rgb colour = d.WinShare() >= 0.999 ? Rgb{150, 220, 150} : d.WinShare() >= 0.6 ? Rgb{240, 210, 110} : Rgb{255, 120, 110};
        char line[64];
        // The exclamation mark tells that the steady bot lost the level.
        std::snprintf(line, sizeof line, "diff %.1f, %d/%d%s", d.difficulty, d.wins, d.runs, d.steadyWon ? "" : " !");
        DrawText(sheet, font, line, x0, labelY + 14, colour);
      }
    }
    char name[32];
    std::snprintf(name, sizeof name, "levels-%02d.png", month);
    // A failed save is reported and the remaining months are still tried.
    if (IMG_SavePNG(sheet, (out / name).string().c_str()) == 0) ++written;
    else std::cerr << "level_sheet: cannot write " << (out / name) << ": " << SDL_GetError() << "\n";
    SDL_FreeSurface(sheet);
  }
  if (font) TTF_CloseFont(font);
  // A shared pointer must be closed once only.
  if (title && title != font) TTF_CloseFont(title);
  TTF_Quit();
  std::cout << "level_sheet: " << written << " sheets in " << out.string() << "\n";
  // A sheet that could not be created or saved is missing from the count, so the exit code tells a
  // script that the set is incomplete.
  return written == 12 ? 0 : 1;
}
