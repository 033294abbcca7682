#include "engine/platform/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Display.h"
#include "engine/platform/FontLocator.h"
#include "engine/platform/Painter.h"
#include "engine/platform/TextRenderer.h"
#include "tests/support/PngImage.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Color;
using eng::GlyphAtlas;
using eng::GlyphQuad;
using eng::Painter;
using eng::Rect;
using testsupport::PngImage;

class Atlas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.Open({.width = 240, .height = 160, .headless = true}));
    ASSERT_EQ(TTF_Init(), 0);
  }
  void TearDown() override {
    for (TTF_Font* font : fonts) TTF_CloseFont(font);
    TTF_Quit();
  }
  TTF_Font* Open(int pixelSize, bool bold) {
    const std::optional<std::string> path = eng::FindFontFile("DejaVu Sans", bold);
    TTF_Font* font = path ? TTF_OpenFont(path->c_str(), pixelSize) : nullptr;
    if (font) fonts.push_back(font);
    return font;
  }
  PngImage Shoot(eng::Display& d, const char* name) {
    d.EndFrame();
    EXPECT_TRUE(d.SaveScreenshot((dir / name).string()));
    return PngImage(dir / name);
  }

  eng::Display display;
  std::vector<TTF_Font*> fonts;
  testsupport::TempDir dir;
};

// A number laid out from the atlas, its glyphs' coverage OR-ed where they overlap, is the very
// picture SDL_ttf renders for the whole run: same size, same coverage in every pixel.
TEST_F(Atlas, ARunFromTheAtlasIsTheRunRenderedWhole) {
  const int sizes[] = {7, 12, 17, 20, 26, 31, 42, 57, 80, 131};
  const char* numbers[] = {"0", "1", "7", "10", "11", "47", "74", "100", "707", "1234567890", "9999", "2025"};
  for (bool bold : {false, true})
    for (int size : sizes) {
      TTF_Font* font = Open(size, bold);
      ASSERT_NE(font, nullptr) << "no font";
      const std::unique_ptr<GlyphAtlas> atlas = GlyphAtlas::Make(font, display.Renderer());
      ASSERT_NE(atlas, nullptr);
      const eng::GlyphSheet& sheet = atlas->Sheet();
      for (const char* number : numbers) {
        const std::string what = std::string(number) + " at " + std::to_string(size) + (bold ? " bold" : "");
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, number, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(rendered, nullptr) << what;
        SDL_Surface* run = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        std::vector<GlyphQuad> quads;
        atlas->Layout(number, {0, 0}, quads);
        ASSERT_EQ(quads.size(), std::string(number).size()) << what;
        std::vector<uint8_t> composed(static_cast<size_t>(run->w) * run->h, 0);
        int outside = 0;
        for (const GlyphQuad& q : quads)
          for (int y = 0; y < q.h; ++y)
            for (int x = 0; x < q.w; ++x) {
              const uint8_t level = sheet.coverage[static_cast<size_t>(q.sheetY + y) * sheet.width + q.sheetX + x];
              const int px = static_cast<int>(q.x) + x, py = static_cast<int>(q.y) + y;
              if (px < 0 || py < 0 || px >= run->w || py >= run->h) {
                outside += level > 0;
                continue;
              }
              composed[static_cast<size_t>(py) * run->w + px] |= level;
            }
        EXPECT_EQ(outside, 0) << what << ": ink beyond the run's picture";
        int different = 0;
        for (int y = 0; y < run->h; ++y) {
          const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(run->pixels) + y * run->pitch);
          for (int x = 0; x < run->w; ++x) different += composed[static_cast<size_t>(y) * run->w + x] != row[x] >> 24;
        }
        EXPECT_EQ(different, 0) << what;
        SDL_FreeSurface(run);
      }
    }
}

TEST_F(Atlas, HoldsOnlyDigits) {
  struct Case {
    const char* text;
    bool covered;
  };
  for (const Case& c : {Case{"0123456789", true}, Case{"7", true}, Case{"", false}, Case{"12a", false},
                        Case{"-3", false}, Case{"1 000", false}, Case{"x2", false}})
    EXPECT_EQ(GlyphAtlas::Covers(c.text), c.covered) << '"' << c.text << '"';
}

// The bricks' numbers, shadowed, over plates, drawn from the atlas straight into the software frame,
// look as the same runs rendered whole and blitted by the renderer, within two levels: the renderer's
// blit of an untinted texture divides by 256 (and lowers the frame's opacity under the ink), the
// straight blend divides by 255 as its tinted blit does.
TEST_F(Atlas, NumbersDrawnStraightLookLikeTheRenderersRuns) {
  auto scene = [&](Painter& painter, eng::TextRenderer& text, bool fromAtlas) {
    for (int i = 0; i < 6; ++i) {
      const Rect cell{8.0f + 38.0f * i, 20.0f + 7.0f * i, 34, 34};
      painter.FillRoundedRect(cell, 6, i % 2 ? Color::FromHex("#E8505B") : Color::FromHex("#F2B33D"));
      eng::TextStyle style{.size = 14.0f + 3.0f * i, .color = eng::colors::kWhite, .bold = true};
      style.shrinkToFit = true;
      style.shadowOffset = {0, 3};
      style.shadowColor = Color{0, 0, 0, 0.55f};
      style.numberFromAtlas = fromAtlas;
      text.DrawText(std::to_string(7 + 131 * i), cell, style);
    }
  };
  Painter straight(display.Renderer(), display.SoftwareFrame());
  eng::TextRenderer atlasText(straight);
  ASSERT_TRUE(atlasText.IsReady());
  display.BeginFrame(Color::FromHex("#101522"));
  scene(straight, atlasText, true);
  const PngImage fromAtlas = Shoot(display, "atlas.png");
  eng::TextRenderer runText(straight);  // the plates the same way, the runs blitted by the renderer
  display.BeginFrame(Color::FromHex("#101522"));
  scene(straight, runText, false);
  const PngImage fromRuns = Shoot(display, "runs.png");
  int far = 0, inked = 0;
  for (int y = 0; y < fromRuns.Height(); ++y)
    for (int x = 0; x < fromRuns.Width(); ++x) {
      far += !testsupport::PixelNear(fromAtlas.At(x, y), fromRuns.At(x, y), 2, /*compareAlpha=*/false);
      inked += fromAtlas.At(x, y).r == 255 && fromAtlas.At(x, y).g == 255;
    }
  EXPECT_EQ(far, 0);
  EXPECT_GT(inked, 100);  // the numbers were drawn
}

// In a kept frame the runs of glyphs go out in batches, drawn before a shape only when the shape cannot
// touch them: the picture is the one the same draws make one by one, plates laid over numbers
// included, and a frame with the same numbers is kept while a changed number draws it again.
TEST_F(Atlas, AKeptFrameOfNumbersLooksAsDrawnOneByOne) {
  auto scene = [&](Painter& painter, eng::TextRenderer& text, int changing) {
    for (int i = 0; i < 8; ++i) {
      // Every other plate overlaps the number before it: that number must stay under it.
      const Rect cell{6.0f + 26.0f * i, 30.0f + (i % 2) * 14.0f, 34, 34};
      painter.FillRoundedRect(cell, 6, i % 2 ? Color::FromHex("#4060E0") : Color::FromHex("#E8505B"));
      eng::TextStyle style{.size = 20, .color = eng::colors::kWhite, .bold = true};
      style.shadowOffset = {0, 2};
      style.shadowColor = Color{0, 0, 0, 0.55f};
      style.numberFromAtlas = true;
      text.DrawText(std::to_string(i == 3 ? changing : 10 * i + 1), cell, style);
    }
    painter.FillCircle({120, 100}, 9, eng::colors::kWhite);
  };
  eng::Display reference;
  ASSERT_TRUE(reference.Open({.width = 240, .height = 160, .headless = true}));
  for (bool straight : {false, true}) {
    Painter kept(display.Renderer(), straight ? display.SoftwareFrame() : nullptr);
    eng::TextRenderer keptText(kept);
    Painter oneByOne(reference.Renderer(), straight ? reference.SoftwareFrame() : nullptr);
    eng::TextRenderer oneByOneText(oneByOne);
    ASSERT_TRUE(keptText.IsReady());
    struct Step {
      int number;
      bool drawn;
    };
    for (const Step& step : {Step{5, true}, Step{5, false}, Step{6, true}, Step{123, true}}) {
      const std::string what = std::to_string(step.number) + (straight ? ", straight into the frame" : "");
      display.BeginKeptFrame();
      kept.BeginFrame(Color::FromHex("#101522"));
      scene(kept, keptText, step.number);
      kept.EndFrame();
      EXPECT_EQ(kept.LastFrameDrawn(), step.drawn) << what;
      const PngImage picture = Shoot(display, "kept.png");
      reference.BeginFrame(Color::FromHex("#101522"));
      scene(oneByOne, oneByOneText, step.number);
      const PngImage made = Shoot(reference, "made.png");
      int different = 0;
      for (int y = 0; y < made.Height(); ++y)
        for (int x = 0; x < made.Width(); ++x)
          different += !testsupport::PixelNear(picture.At(x, y), made.At(x, y), 0, /*compareAlpha=*/true);
      EXPECT_EQ(different, 0) << what;
    }
  }
}

}  // namespace
