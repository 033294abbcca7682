#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/platform/Display.h"
#include "engine/platform/Painter.h"
#include "engine/platform/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRenderer.h"
#include "tests/support/PngImage.h"
#include "tests/support/TempDir.h"

namespace testsupport {

/// A headless display of `pixels` drawn through a painter on its renderer (SDL makes every shape, as in a
/// window), whose pictures are read back from PNG files in a folder of its own: the frame the drawing
/// tests look at. The text renderer is made when first asked for.
class HeadlessShot {
 public:
  explicit HeadlessShot(eng::Vec2 pixels) {
    if (!display_.Open({.width = static_cast<int>(pixels.x), .height = static_cast<int>(pixels.y), .headless = true}))
      return;
    painter_ = std::make_unique<eng::Painter>(display_.Renderer());
  }
  HeadlessShot(const HeadlessShot&) = delete;
  HeadlessShot& operator=(const HeadlessShot&) = delete;

  /// Whether the display opened (the painter exists).
  [[nodiscard]] bool Opened() const { return painter_ != nullptr; }
  [[nodiscard]] eng::Display& display() { return display_; }
  [[nodiscard]] eng::Painter& painter() { return *painter_; }
  [[nodiscard]] eng::TextRenderer& text() {
    if (!text_) text_ = std::make_unique<eng::TextRenderer>(*painter_);
    return *text_;
  }
  [[nodiscard]] const TempDir& dir() const { return dir_; }

  /// Where the pictures are written instead of the frame's own folder, to be looked at; empty: its own.
  std::filesystem::path keepIn;

  /// Ends the frame and reads its picture back from `name`.png.
  PngImage Shoot(const std::string& name = "frame") {
    display_.EndFrame();
    const auto path = (keepIn.empty() ? dir_.Path() : keepIn) / (name + ".png");
    EXPECT_TRUE(display_.SaveScreenshot(path.string())) << path;
    return PngImage(path);
  }

  /// One frame on `background` with the scene under `root` drawn as the host draws it on `canvas`, read back.
  PngImage ShootTree(eng::GameObject& root, const eng::Canvas& canvas, eng::Color background,
                     const std::string& name = "frame") {
    display_.BeginFrame(background);
    painter_->ResetState();
    eng::DrawContext ctx{*painter_, text(), canvas};
    eng::RenderTree(root, ctx);
    return Shoot(name);
  }

 private:
  eng::Display display_;
  std::unique_ptr<eng::Painter> painter_;
  std::unique_ptr<eng::TextRenderer> text_;
  TempDir dir_;
};

}  // namespace testsupport
