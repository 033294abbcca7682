#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderer.h"
#include "tests/support/OffscreenDisplay.h"

namespace testsupport {

/// Draws the scene as the host draws it into `name`.png in the folder named by $BV_SCREENSHOT_DIR, to
/// look at what a test saw; nothing when the variable is not set.
inline void SaveScreenshotIfAsked(eng::Scene& scene, const std::string& name) {
  const char* dir = std::getenv("BV_SCREENSHOT_DIR");
  eng::Canvas* canvas = eng::Canvas::Main();
  if (!dir || !*dir || !canvas) return;
  OffscreenDisplay offscreen(canvas->screenSize());
  if (!offscreen.Opened()) return;
  offscreen.display().BeginFrame(eng::Color::FromBytes(0x15, 0x17, 0x2B));
  eng::DrawContext ctx{offscreen.painter(), offscreen.text(), *canvas};
  eng::RenderTree(scene.root(), ctx);
  offscreen.display().EndFrame();
  EXPECT_TRUE(offscreen.display().SaveScreenshot((std::filesystem::path(dir) / (name + ".png")).string())) << name;
}

}  // namespace testsupport
