/*
 * Creates child objects with a rect and puts images or labels on them, handing back the new part
 * so that the caller can set further fields on it.
 */
#include "scene/Widgets.h"

namespace game::widgets {

eng::GameObject* RectChild(eng::GameObject* parent, std::string name, const Place& place) {
  eng::GameObject* g = parent->AddChild(std::move(name));
  // The layer is copied once, at creation; this code does not pass on a later change of the
  // parent's layer.
  g->SetLayer(parent->layer());
  // Both anchor corners get the same point, so the size is absolute and does not follow the
  // parent's.
  g->transform().MakeRect(place.anchor, place.anchor, place.pivot, place.size, place.position);
  return g;
}

eng::GameObject* FullRectChild(eng::GameObject* parent, std::string name) {
  eng::GameObject* g = parent->AddChild(std::move(name));
  g->SetLayer(parent->layer());
  // With the anchors on opposite corners the size is a difference from the parent's, and zero
  // means exactly as large.
  g->transform().MakeRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  return g;
}

eng::Image* AddImage(eng::GameObject* object, eng::Shape shape, eng::Color color, float cornerRadius) {
  auto* image = object->AddComponent<eng::Image>();
  image->shape = shape;
  image->color = color;
  image->cornerRadius = cornerRadius;
  return image;
}

eng::Text* AddText(eng::GameObject* object, std::string text, float fontSize, eng::Color color, bool bold) {
  auto* label = object->AddComponent<eng::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  return label;
}

eng::Text* FillLabel(eng::GameObject* parent, std::string name, std::string text, float fontSize, eng::Color color,
                     bool bold) {
  return AddText(FullRectChild(parent, std::move(name)), std::move(text), fontSize, color, bold);
}


}  // namespace game::widgets
