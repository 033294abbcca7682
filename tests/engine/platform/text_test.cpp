/*
 * Checks text from tagged string to pixels: how `ParseRichText` splits a string into lines of
 * styled runs, which font file is found for a family, and what `TextRenderer` measures, draws and
 * caches. The parser tests are tables of input and expected runs. The drawing tests share a
 * fixture that draws into a headless display, saves the frame as a PNG and reads it back, then
 * judge the picture by where its ink lies or by counting pixels of a colour. Drawing has to fall
 * between `BeginFrame` and `Shoot`, which ends the frame.
 */
#include "engine/platform/TextRenderer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Display.h"
#include "engine/platform/FontLocator.h"
#include "engine/platform/Painter.h"
#include "engine/platform/RichText.h"
#include "tests/support/PngImage.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Color;
using eng::Rect;
using eng::TextLine;
using eng::TextRun;
using eng::TextStyle;
using testsupport::PngImage;
using testsupport::Rgba;

const Color kWhite{1, 1, 1, 1};

// The outer vector holds lines and the inner one the runs of a line; an empty inner vector is a
// blank line, as in "a\n\nb".
struct ParseCase {
  const char* text;
  std::vector<std::vector<TextRun>> lines;
};
// Readable names in the test list: the text, not the case's bytes.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

// Size 40 and white are the base style passed to the parser, so those values in the tables mean
// that no tag is in force.
TEST_P(RichTextParse, SplitsIntoLinesOfRuns) {
  const ParseCase& c = GetParam();
  const std::vector<TextLine> lines = eng::ParseRichText(c.text, 40, kWhite);
  ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].runs, c.lines[i]) << c.text << " line " << i;
}

const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 1, 0, 1};
// A closing tag returns to the style around it, and an open style carries over a line break: in
// "<size=50>x\ny</size>z" both x and y have size 50 and z is back at 40. A tag never closed runs
// to the end of the text. Size 0 is refused, and its closing tag then stays as text too.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(
        ParseCase{"Level   <size=60>12</size>   Checkpoint",
                  {{{"Level   ", 40, kWhite}, {"12", 60, kWhite}, {"   Checkpoint", 40, kWhite}}}},
        ParseCase{"<color=#FF0000>red</color> plain", {{{"red", 40, kRed}, {" plain", 40, kWhite}}}},
        ParseCase{"<color=#00FF0080>half</color>", {{{"half", 40, Color::FromBytes(0, 255, 0, 128)}}}},
        ParseCase{"<color=yellow><size=20>a</size>b</color>c",
                  {{{"a", 20, kYellow}, {"b", 40, kYellow}, {"c", 40, kWhite}}}},
        ParseCase{"<COLOR=Red>x</color>", {{{"x", 40, kRed}}}},
        ParseCase{"<size=50>x\ny</size>z", {{{"x", 50, kWhite}}, {{"y", 50, kWhite}, {"z", 40, kWhite}}}},
        ParseCase{"a\n\nb", {{{"a", 40, kWhite}}, {}, {{"b", 40, kWhite}}}},
        ParseCase{"<size=30>never closed", {{{"never closed", 30, kWhite}}}},
        ParseCase{"<size=0>zero</size>", {{{"<size=0>zero</size>", 40, kWhite}}}}));

// A tag that cannot be used is kept letter for letter and does not split the run, so each case
// gives one run in the base style.
INSTANTIATE_TEST_SUITE_P(
    MalformedTagsStayText, RichTextParse,
    ::testing::Values(ParseCase{"a<size=big>b", {{{"a<size=big>b", 40, kWhite}}}},
                      ParseCase{"</color>x", {{{"</color>x", 40, kWhite}}}},
                      ParseCase{"<color=purple>p</color>", {{{"<color=purple>p</color>", 40, kWhite}}}},
                      ParseCase{"1 < 2 > 0", {{{"1 < 2 > 0", 40, kWhite}}}},
                      ParseCase{"<size=20", {{{"<size=20", 40, kWhite}}}}));

TEST(FontLocator, FindsTheGameFontAndRefusesSubstitutes) {
  const std::optional<std::string> book = eng::FindFontFile("DejaVu Sans", false);
  const std::optional<std::string> bold = eng::FindFontFile("DejaVu Sans", true);
  // Both results are checked before they are dereferenced below; an empty optional stops the test
  // here.
  ASSERT_TRUE(book && bold);
  EXPECT_NE(*book, *bold);
  EXPECT_NE(bold->find("Bold"), std::string::npos);
  EXPECT_EQ(eng::FindFontFile("No Such Family At All", false), std::nullopt);
}

// Ink bounds: the smallest pixel box holding every pixel that is not the background.
struct Ink {
  // The bounds start inside out, so the first ink pixel sets all four. With no ink they stay that
  // way, which is why callers should look at `count` before trusting them.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};
Ink FindInk(const PngImage& image, Rgba background) {
  Ink ink;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (!(image.At(x, y) == background)) {
        // `right` and `bottom` are the last ink pixels themselves, not one past them.
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        ++ink.count;
      }
  return ink;
}

// Member order matters: the text renderer is built on the painter and the painter on the display's
// renderer, and destruction in reverse order takes them down from the top.
class HeadlessText : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.Open({.headless = true}));
    // The painter needs the display's renderer, so it is made after `Open` rather than as a plain
    // member.
    painter = std::make_unique<eng::Painter>(display.Renderer());
    text = std::make_unique<eng::TextRenderer>(*painter);
    ASSERT_TRUE(text->IsReady());
    display.BeginFrame(Color::FromHex("#000000"));
  }
  // Ends the frame, so a test that draws again must call `BeginFrame` first.
  PngImage Shoot() {
    display.EndFrame();
    EXPECT_TRUE(display.SaveScreenshot((dir / "text.png").string()));
    return PngImage(dir / "text.png");
  }

  eng::Display display;
  std::unique_ptr<eng::Painter> painter;
  std::unique_ptr<eng::TextRenderer> text;
  testsupport::TempDir dir;
};

TEST_F(HeadlessText, BackgroundAndLabelSaveAsAScreenshot) {
  const Color background = Color::FromHex("#1E2A44");
  display.BeginFrame(background);
  painter->FillRoundedRect({70, 400, 400, 120}, 24, Color::FromHex("#F2B33D"));
  const Rect label{70, 400, 400, 120};
  text->DrawText("Level   <size=60>12</size>   Checkpoint", label, {.size = 30, .color = kWhite, .bold = true});
  const PngImage image = Shoot();
  ASSERT_EQ(image.Width(), 540);
  ASSERT_EQ(image.Height(), 960);

  EXPECT_EQ(image.At(10, 10), (Rgba{0x1E, 0x2A, 0x44, 255}));
  EXPECT_EQ(image.At(80, 460), (Rgba{0xF2, 0xB3, 0x3D, 255}));  // plate, left of the text
  const Ink ink = FindInk(image, {0xF2, 0xB3, 0x3D, 255});  // inside the plate only the label differs
  int white = 0;
  // The scan keeps 5 pixels inside the plate's edges. Only pure white counts, so the blended edges
  // of the glyphs are left out.
  for (int y = 405; y < 515; ++y)
    for (int x = 75; x < 465; ++x) white += image.At(x, y) == Rgba{255, 255, 255, 255};
  EXPECT_GT(white, 200);
  EXPECT_GT(ink.count, 0);
}

TEST_F(HeadlessText, InkStaysInsideItsRectAndFollowsAlignment) {
  const Rect rect{40, 100, 460, 80};
  text->DrawText("Best 128", rect, {.size = 40, .hAlign = eng::HAlign::Left});
  const Ink left = FindInk(Shoot(), {0, 0, 0, 255});
  display.BeginFrame(Color::FromHex("#000000"));
  text->DrawText("Best 128", rect, {.size = 40, .hAlign = eng::HAlign::Right, .vAlign = eng::VAlign::Bottom});
  const Ink right = FindInk(Shoot(), {0, 0, 0, 255});

  for (const Ink& ink : {left, right}) {
    ASSERT_GT(ink.count, 50);
    EXPECT_GE(ink.left, 40);
    // The limits are the rect's own edges: 40 + 460 = 500 across and 100 + 80 = 180 down.
    EXPECT_LE(ink.right, 500);
    EXPECT_GE(ink.top, 100);
    EXPECT_LE(ink.bottom, 180);
  }
  // Ten pixels of slack at either side leave room for the blank margin a glyph may carry.
  EXPECT_LT(left.left, 50);
  EXPECT_GT(right.right, 490);
  EXPECT_GT(right.bottom, left.bottom);  // bottom-aligned sits lower than middle-aligned
}

TEST_F(HeadlessText, ColourTagTintsItsRun) {
  text->DrawText("<color=red>A</color>B", {0, 0, 540, 200}, {.size = 80});
  const PngImage image = Shoot();
  int red = 0, white = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 540; ++x) {
      const Rgba p = image.At(x, y);
      // Edge pixels are blended with the black background and may fit neither test; the large size
      // leaves plenty of solid ones for both counts.
      red += p.r > 200 && p.g < 40 && p.b < 40;
      white += p.r > 200 && p.g > 200 && p.b > 200;
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(white, 100);
}

TEST_F(HeadlessText, MeasureFollowsSizeTagsScaleAndWrapping) {
  const TextStyle style{.size = 30};
  const eng::Vec2 plain = text->MeasureText("12", style);
  const eng::Vec2 tagged = text->MeasureText("<size=60>12</size>", style);
  EXPECT_GT(plain.x, 0);
  // Twice the size should give about twice the width; the tolerance leaves room for rounding at
  // each size.
  EXPECT_NEAR(tagged.x, plain.x * 2, 3);
  EXPECT_GT(tagged.y, plain.y * 1.8f);
  // Size 30 at scale 2 has to measure like the tagged size 60, so scale and tag lead to the same
  // final size.
  const eng::Vec2 scaled = text->MeasureText("12", {.size = 30, .scale = 2});
  EXPECT_NEAR(scaled.x, tagged.x, 1);

  const eng::Vec2 twoLines = text->MeasureText("one\ntwo", style);
  EXPECT_NEAR(twoLines.y, plain.y * 2, 1);

  const char* sentence = "drag to aim and release to fire the balls";
  const eng::Vec2 oneLine = text->MeasureText(sentence, style);
  // The last argument is the width to wrap at: 200 forces at least three lines, while 10000
  // further down must leave the sentence on one.
  const eng::Vec2 wrapped = text->MeasureText(sentence, {.size = 30, .wrap = true}, 200);
  EXPECT_LE(wrapped.x, 200);
  EXPECT_GE(wrapped.y, plain.y * 3);
  EXPECT_NEAR(text->MeasureText(sentence, {.size = 30, .wrap = true}, 10000).y, oneLine.y, 0.5f);
}

TEST_F(HeadlessText, RunCacheStaysWithinItsCapacity) {
  eng::TextRenderer small(*painter, 16);
  // Two hundred different strings pass through a cache of 16 runs, so old runs must make way for
  // new ones.
  for (int i = 0; i < 200; ++i) small.DrawText(std::to_string(i), {0, 0, 100, 50}, {.size = 20});
  EXPECT_EQ(small.CachedRunCount(), 16u);
  // Repeating one label must not push the count over the limit either.
  for (int i = 0; i < 50; ++i) small.DrawText("Checkpoint", {0, 0, 200, 50}, {.size = 20});
  EXPECT_EQ(small.CachedRunCount(), 16u);
  // Tints are applied when drawing: one texture serves every colour of a label.
  eng::TextRenderer fresh(*painter, 16);
  fresh.DrawText("7", {0, 0, 100, 50}, {.size = 20, .color = kWhite});
  fresh.DrawText("7", {0, 0, 100, 50}, {.size = 20, .color = Color::FromHex("#FF0000")});
  EXPECT_EQ(fresh.CachedRunCount(), 1u);
}

}  // namespace
