#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Graphic.h"
#include "play/FieldGrid.h"
#include "scene/PiecePrefabs.h"

/// What the templates of the play-field pieces share: their measures and colours, and the small
/// builders of a piece's parts (rects, labels, glyphs, the item trigger, a brick's number, a fade).
/// The templates themselves are in BrickPrefabs.cpp, ItemPrefabs.cpp and PoolPrefabs.cpp.
namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game::pieces {
using eng::Color;
using eng::GameObject;
using eng::Rect;
using eng::Vec2;

inline constexpr float kCell = kClassicGrid.cellSize;  // canvas units
inline constexpr float kBrickGap = 4;  // a brick is a hair under its cell: neighbours never touch

inline const Color kGold = Color::FromBytes(250, 196, 40);
inline const Color kLaserRed = Color::FromBytes(255, 82, 82);
inline const Color kLifeGreen = Color::FromBytes(90, 225, 130);
inline const Color kFakerViolet = Color::FromBytes(190, 120, 255);

GameObject* RectChild(GameObject* parent, const char* name, Vec2 size, Vec2 at = {});
GameObject* FillingChild(GameObject* parent, const char* name, float inset);
/// A piece's root: a cell-sized rect on `layer`, centred on its anchored position.
GameObject* PieceRoot(GameObject* parent, const char* name, int32_t layer, float cell = kCell);
eng::Text* Label(GameObject* parent, const char* name, const char* text, float fontSize, Color color,
                 float inset = 0);
eng::Image* Glyph(GameObject* parent, const char* name, float size, eng::Shape shape, Color color);
/// An item's root: a piece root on the item layer with the trigger balls pass through.
GameObject* ItemRoot(GameObject* parent, const char* name);
/// A brick's number, white with a shadow, shrunk to stay inside the brick.
eng::Text* RankLabel(GameObject* parent, float fontSize);
/// A track handing `setter` an alpha falling from `from` to clear over `seconds`.
eng::TweenTrack FadeOut(float from, float seconds, eng::Ease ease, std::function<void(float)> setter);

/// The picture of an item (or a brick's face and number, for the guides) on a cell-sized root.
void AddLook(GameObject* g, PieceLook look);

void RegisterBrickPrefabs();
void RegisterItemPrefabs();
void RegisterPoolPrefabs();

}  // namespace game::pieces
