/*
 * Builds the layer on the main canvas that holds the sandbox's ads, and answers whether and where
 * an ad is up. Overlay finds the layer by name or makes it; banners and cards are then put
 * together under it from Child, Fill and Label. Both queries go by the same name without creating
 * the layer, so asking about ads leaves the scene unchanged.
 */
#include "engine/ads/SandboxOverlay.h"

#include "engine/ads/SandboxAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRenderer.h"

namespace eng::ads {
namespace sandbox {
namespace {

/// Keeps the sandbox's layer the last child of the canvas, so its ads are also the last to take a touch.
class OnTop : public Component {
 public:
  // Repeated each frame, since children added to the canvas later would come after it.
  void LateUpdate() override { transform().SetAsLastSibling(); }
};

}  // namespace

GameObject* Child(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                  Vec2 position) {
  GameObject* g = parent->AddChild(name);
  g->SetLayer(parent->layer());
  g->transform().MakeRect(anchorMin, anchorMax, pivot, size, position);
  return g;
}

GameObject* Centered(GameObject* parent, const char* name, Vec2 size, Vec2 position) {
  return Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

Image* Fill(GameObject* g, Shape shape, Color color, float radius) {
  auto* image = g->AddComponent<Image>();
  image->shape = shape;
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

Text* Label(GameObject* parent, const char* name, std::string text, Vec2 size, Vec2 position, float fontSize,
            Color color, bool bold) {
  auto* label = Centered(parent, name, size, position)->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  label->wrap = true;
  return label;
}

void AddBadge(GameObject* parent, Vec2 anchor, Vec2 position) {
  // With the pivot at the left middle, position places the badge's left edge: 36 on a banner spans
  // 36 to 146.
  GameObject* badge = Child(parent, "AdBadge", anchor, anchor, {0, 0.5f}, {110, 64}, position);
  Fill(badge, Shape::RoundedRect, kAdBadge, 14);
  auto* text = Centered(badge, "Text", {110, 64}, {0, 0})->AddComponent<Text>();
  text->text = "Ad";
  text->fontSize = 40;
  text->bold = true;
  text->color = kAdInk;
}

GameObject* Overlay() {
  Canvas* canvas = Canvas::Main();
  if (!canvas) return nullptr;
  GameObject* root = canvas->gameObject();
  if (Transform* found = root->transform().Find(kOverlayName)) return &found->gameObject();
  GameObject* overlay = Child(root, kOverlayName, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  overlay->AddComponent<OnTop>();
  overlay->AddComponent<DrawOnTop>();  // above the bursts and balls, which live outside the canvas
  return overlay;
}

}  // namespace sandbox

bool FullScreenAdShowing() {
  Canvas* canvas = Canvas::Main();
  Transform* overlay = canvas ? canvas->gameObject()->transform().Find(sandbox::kOverlayName) : nullptr;
  if (!overlay) return false;
  // Banners share the layer, so the name tells them apart; a closing card no longer counts,
  // although it exists until the frame ends.
  for (const auto& card : overlay->gameObject().children())
    if (card->name() == kSandboxCardName && card->activeInHierarchy() && !card->IsDestroyRequested()) return true;
  return false;
}

bool AdUnder(Vec2 screen) {
  Canvas* canvas = Canvas::Main();
  if (!canvas) return false;
  Graphic* top = EventSystem::RaycastTop(*canvas->gameObject(), *canvas, screen);
  // The hit may be a badge or button deep in an ad, so its parents are walked up to the layer; no
  // hit gives false.
  for (Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
    if (t->gameObject().name() == sandbox::kOverlayName) return true;
  return false;
}

}  // namespace eng::ads
