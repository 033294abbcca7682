#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

/// Small builders for authored screens: rect objects, images and labels in the
/// game's look. Sizes and positions are canvas units; objects belong to their parent.
namespace game::widgets {

/// Where a rect sits in its parent: anchor (both corners at one point) and pivot.
struct Place {
  eng::Vec2 anchor{0.5f, 0.5f};
  eng::Vec2 pivot{0.5f, 0.5f};
  eng::Vec2 size{};
  eng::Vec2 position{};
};

/// A rect child at one anchor point.
eng::GameObject* RectChild(eng::GameObject* parent, std::string name, const Place& place);
/// A rect child that stretches over its parent's whole rect.
eng::GameObject* FullRectChild(eng::GameObject* parent, std::string name);

eng::Image* AddImage(eng::GameObject* object, eng::Shape shape, eng::Color color, float cornerRadius = 0);
eng::Text* AddText(eng::GameObject* object, std::string text, float fontSize, eng::Color color,
                   bool bold = false);
/// A label stretched over its parent.
eng::Text* FillLabel(eng::GameObject* parent, std::string name, std::string text, float fontSize,
                     eng::Color color, bool bold = false);

}  // namespace game::widgets
