#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Display.h"
#include "engine/platform/Painter.h"
#include "engine/platform/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderer.h"

namespace testsupport {

/// Draws the scene as the host draws it into `name`.png in the folder named by $BV_SCREENSHOT_DIR, to
/// look at what a test saw; nothing when the variable is not set.
inline void SaveScreenshotIfAsked(eng::Scene& scene, const std::string& name) {
  const char* dir = std::getenv("BV_SCREENSHOT_DIR");
  eng::Canvas* canvas = eng::Canvas::Main();
  if (!dir || !*dir || !canvas) return;
  const eng::Vec2 size = canvas->screenSize();
  eng::Display display;
  if (!display.Open({.width = static_cast<int>(size.x), .height = static_cast<int>(size.y), .headless = true})) return;
  {
    eng::Painter painter(display.Renderer());
    eng::TextRenderer text(painter);
    display.BeginFrame(eng::Color::FromBytes(0x15, 0x17, 0x2B));
    eng::DrawContext ctx{painter, text, *canvas};
    eng::RenderTree(scene.root(), ctx);
    display.EndFrame();
    EXPECT_TRUE(display.SaveScreenshot((std::filesystem::path(dir) / (name + ".png")).string())) << name;
  }
  display.Close();
}

}  // namespace testsupport
