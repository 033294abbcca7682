/*
 * Provides the small builders from which piece templates are put together. RectChild, FillingChild
 * and PieceRoot differ in how they anchor a rect to its parent; Label, Glyph and ItemRoot add a
 * text, an image or a trigger to such a rect, and RankLabel refines Label.
 */
#include "scene/PieceParts.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "play/LayerManager.h"

namespace game::pieces {
namespace {

constexpr float kRankInset = 16;  // a brick's number keeps this margin inside its cell
constexpr float kItemTriggerRadius = 34;
const Color kRankShadow = Color{0, 0, 0, 0.55f};

}  // namespace

GameObject* RectChild(GameObject* parent, const char* name, Vec2 size, Vec2 at) {
  GameObject* g = parent->AddChild(name);
  g->transform().MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
  return g;
}

GameObject* FillingChild(GameObject* parent, const char* name, float inset) {
  GameObject* g = parent->AddChild(name);
  // The anchors span the parent, so the size is a difference from the parent's: inset is taken off
  // the whole width and height, half on each side. An inset of 4 leaves 2 at each edge and 4
  // between the faces of two neighbouring cells.
  g->transform().MakeRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {-inset, -inset}, {});
  return g;
}

GameObject* PieceRoot(GameObject* parent, const char* name, int32_t layer, float cell) {
  GameObject* g = parent->AddChild(name);
  g->SetLayer(layer);
  // Anchored to the parent's corner with a centred pivot, so a position set later is the distance
  // from that corner to the piece's middle.
  g->transform().MakeRect({0, 0}, {0, 0}, {0.5f, 0.5f}, {cell, cell}, {});
  return g;
}

eng::Text* Label(GameObject* parent, const char* name, const char* text, float fontSize, Color color,
                 float inset) {
  GameObject* g = FillingChild(parent, name, inset);
  auto* label = g->AddComponent<eng::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->bold = true;
  label->color = color;
  return label;
}

eng::Image* Glyph(GameObject* parent, const char* name, float size, eng::Shape shape, Color color) {
  GameObject* g = RectChild(parent, name, {size, size});
  auto* image = g->AddComponent<eng::Image>();
  image->shape = shape;
  image->color = color;
  return image;
}

GameObject* ItemRoot(GameObject* parent, const char* name) {
  GameObject* g = PieceRoot(parent, name, layers::kProperty);
  auto* trigger = g->AddComponent<eng::CircleCollider2D>();
  trigger->radius = kItemTriggerRadius;
  trigger->isTrigger = true;
  // Comes last, once the radius and the trigger flag are set.
  trigger->Rebuild();
  return g;
}

eng::Text* RankLabel(GameObject* parent, float fontSize) {
  eng::Text* rank = Label(parent, "Rank", "10", fontSize, eng::colors::kWhite, kRankInset);
  rank->shrinkToFit = true;  // long numbers stay inside the brick, clear of its edges
  rank->shadowOffset = {0, -3};
  rank->shadowColor = kRankShadow;  // the number reads on the light faces too
  rank->numberFromAtlas = true;  // every brick's number in one batch
  return rank;
}

eng::TweenTrack FadeOut(float from, float seconds, eng::Ease ease, std::function<void(float)> setter) {
  eng::TweenTrack fade;
  fade.kind = eng::TweenTrack::Kind::Custom;
  // The value travels in x alone; y stays 0.
  fade.from = {from, 0};
  fade.to = {0, 0};
  fade.duration = seconds;
  fade.ease = ease;
  fade.setter = std::move(setter);
  return fade;
}

}  // namespace game::pieces
