/*
 * Draws the pick-ups' pictures and assembles their templates. Each maker starts from ItemRoot,
 * which brings the trigger, lets AddLook add the picture and then attaches the component of that
 * item; the lasers get their beams before the picture and pass the beam clips to their component.
 * RegisterItemPrefabs ties each maker to a prefab name. MakePieceLook reuses AddLook alone, so a
 * picture shown elsewhere matches the piece on the field but has neither trigger nor item
 * component.
 */
#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/platform/Painter.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "play/NewAddBall.h"
#include "play/NewAddCoin.h"
#include "play/NewColumnLaser.h"
#include "play/NewCrossLaser.h"
#include "play/NewDoubleLife.h"
#include "play/NewFaker.h"
#include "play/NewRowlaser.h"
#include "scene/PieceParts.h"

/// The pick-ups' templates (extra ball, coin, double life, faker, the three lasers with their beams)
/// and the looks of every piece that the guides show.
namespace game::pieces {
namespace {

constexpr float kFieldWidth = kClassicGrid.Width();  // row beams are sized to their field when they fire
constexpr float kColumnBeamLength = 18 * kCell;
constexpr float kBeamThickness = 18;
constexpr float kBeamFlashSeconds = 0.35f;
const Color kChallengeLook = Color::FromBytes(64, 132, 230);  // a guide's brick

// ---- Glyphs drawn with the painter (rect in painter pixels, y down) ----------------------

void DrawHeart(eng::DrawContext& ctx, Rect r, Color tint) {
  // Two circles make the lobes and a triangle the point. In a glyph 100 wide s is 22: the circles
  // stand 20.9 to each side of the centre, so they overlap slightly in the middle, and the
  // triangle runs from 41.8 on either side down to 44 below the centre.
  Vec2 c = r.Center();
  float s = r.w * 0.22f;
  ctx.painter.FillCircle({c.x - s * 0.95f, c.y - s * 0.35f}, s, tint);
  ctx.painter.FillCircle({c.x + s * 0.95f, c.y - s * 0.35f}, s, tint);
  ctx.painter.FillTriangle({c.x - s * 1.9f, c.y - s * 0.05f}, {c.x + s * 1.9f, c.y - s * 0.05f},
                           {c.x, c.y + s * 2.0f}, tint);
}

void DrawFork(eng::DrawContext& ctx, Rect r, Color tint) {
  Vec2 c = r.Center();
  // With y pointing down, the stem starts below the centre and the branches end above it. The dots
  // at the tips have a radius of 1.1 line widths, so they stand out beyond the lines they cap.
  float s = r.w * 0.3f, t = r.w * 0.09f;
  Vec2 stem{c.x, c.y + s}, joint{c.x, c.y + s * 0.05f}, left{c.x - s, c.y - s}, right{c.x + s, c.y - s};
  ctx.painter.DrawLine(stem, joint, t, tint);
  ctx.painter.DrawLine(joint, left, t, tint);
  ctx.painter.DrawLine(joint, right, t, tint);
  ctx.painter.FillCircle(left, t * 1.1f, tint);
  ctx.painter.FillCircle(right, t * 1.1f, tint);
}

/// A double-headed arrow across the glyph: horizontal or vertical.
void DrawBeamArrow(eng::DrawContext& ctx, Rect r, Color tint, bool horizontal) {
  Vec2 c = r.Center();
  // In a glyph 100 wide the tips are 36 from the centre and the heads 14 long, so the bar covers
  // only the middle 44, from -22 to 22, and ends where the heads begin.
  float half = r.w * 0.36f, t = r.w * 0.1f, head = r.w * 0.14f;
  if (horizontal) {
    ctx.painter.FillRect({c.x - half + head, c.y - t / 2, 2 * (half - head), t}, tint);
    ctx.painter.FillTriangle({c.x - half, c.y}, {c.x - half + head, c.y - head}, {c.x - half + head, c.y + head}, tint);
    ctx.painter.FillTriangle({c.x + half, c.y}, {c.x + half - head, c.y - head}, {c.x + half - head, c.y + head}, tint);
  } else {
    ctx.painter.FillRect({c.x - t / 2, c.y - half + head, t, 2 * (half - head)}, tint);
    ctx.painter.FillTriangle({c.x, c.y - half}, {c.x - head, c.y - half + head}, {c.x + head, c.y - half + head}, tint);
    ctx.painter.FillTriangle({c.x, c.y + half}, {c.x - head, c.y + half - head}, {c.x + head, c.y + half - head}, tint);
  }
}

eng::Image* DecoratedGlyph(GameObject* parent, Color color,
                           std::function<void(eng::DrawContext&, Rect, Color)> draw) {
  eng::Image* ring = Glyph(parent, "Ring", 76, eng::Shape::Ring, color);
  ring->ringWidth = 6;
  // The shape is None, so the image itself adds nothing and only the decoration shows, inside a
  // ring of the same size.
  eng::Image* glyph = Glyph(parent, "Glyph", 76, eng::Shape::None, color);
  glyph->decoration = std::move(draw);
  return glyph;
}

/// A beam across the floor (row) or along the column, hidden until its laser fires.
eng::TweenClip* Beam(GameObject* parent, const char* name, bool row) {
  Vec2 size = row ? Vec2{kFieldWidth, kBeamThickness} : Vec2{kBeamThickness, kColumnBeamLength};
  GameObject* g = RectChild(parent, name, size);
  auto* image = g->AddComponent<eng::Image>();
  image->color = kLaserRed.WithAlpha(0.85f);
  auto* clip = g->AddComponent<eng::TweenClip>();
  eng::TweenTrack flash;
  flash.kind = eng::TweenTrack::Kind::Scale;
  flash.from = {1, 1};
  // The beam keeps its length and collapses across its thickness. InQuad starts slowly: halfway
  // through the 0.35 seconds the scale is still 0.75, which leaves 13.5 of the 18 units.
  flash.to = row ? Vec2{1, 0} : Vec2{0, 1};
  flash.duration = kBeamFlashSeconds;
  flash.ease = eng::Ease::InQuad;
  clip->AddTrack(flash);
  return clip;
}

}  // namespace

void AddLook(GameObject* g, PieceLook look) {
  // The cross laser sets both flags, so its glyph gets both arrows, one over the other.
  const bool row = look == PieceLook::RowLaser || look == PieceLook::CrossLaser;
  const bool column = look == PieceLook::ColumnLaser || look == PieceLook::CrossLaser;
  switch (look) {
    case PieceLook::Brick: {
      auto* face = FillingChild(g, "Face", kBrickGap)->AddComponent<eng::Image>();
      face->shape = eng::Shape::RoundedRect;
      face->cornerRadius = 14;
      face->color = kChallengeLook;
      // A fixed sample number, replacing the one RankLabel starts with.
      RankLabel(g, 42)->text = "3";
      break;
    }
    case PieceLook::AddBall: {
      eng::Image* ring = Glyph(g, "Ring", 64, eng::Shape::Ring, eng::colors::kWhite);
      ring->ringWidth = 7;
      Label(g, "Plus", "+1", 28, eng::colors::kWhite);
      break;
    }
    case PieceLook::AddCoin: {
      eng::Image* coin = Glyph(g, "Coin", 58, eng::Shape::Circle, kGold);
      coin->outlineColor = Color::FromBytes(200, 140, 20);
      coin->outlineWidth = 4;
      Label(g, "Mark", "$", 34, Color::FromBytes(150, 95, 10));
      break;
    }
    case PieceLook::DoubleLife: DecoratedGlyph(g, kLifeGreen, DrawHeart); break;
    case PieceLook::Faker: DecoratedGlyph(g, kFakerViolet, DrawFork); break;
    case PieceLook::RowLaser:
    case PieceLook::ColumnLaser:
    case PieceLook::CrossLaser:
      // The flags are captured by value because the decoration is painted later, after AddLook has
      // returned.
      DecoratedGlyph(g, kLaserRed, [row, column](eng::DrawContext& ctx, Rect r, Color tint) {
        if (row) DrawBeamArrow(ctx, r, tint, true);
        if (column) DrawBeamArrow(ctx, r, tint, false);
      });
      break;
  }
}

namespace {

GameObject* MakeAddBall(GameObject* parent) {
  GameObject* g = ItemRoot(parent, "NewAddBall");
  AddLook(g, PieceLook::AddBall);
  g->AddComponent<NewAddBall>();
  return g;
}

GameObject* MakeAddCoin(GameObject* parent) {
  GameObject* g = ItemRoot(parent, "NewAddCoin");
  AddLook(g, PieceLook::AddCoin);
  g->AddComponent<NewAddCoin>();
  return g;
}

GameObject* MakeDoubleLife(GameObject* parent) {
  GameObject* g = ItemRoot(parent, "NewDoubleLife");
  AddLook(g, PieceLook::DoubleLife);
  g->AddComponent<NewDoubleLife>();
  return g;
}

GameObject* MakeFaker(GameObject* parent) {
  GameObject* g = ItemRoot(parent, "NewFaker");
  AddLook(g, PieceLook::Faker);
  g->AddComponent<NewFaker>();
  return g;
}

/// A laser's root: the item trigger, its beams (row first, under the glyph) and one arrow per beam.
struct LaserParts {
  // A beam the laser does not have stays null: the row laser has no columnBeam and the column
  // laser no rowBeam.
  GameObject* root = nullptr;
  eng::TweenClip* rowBeam = nullptr;
  eng::TweenClip* columnBeam = nullptr;
};

// The row and column flags decide which beams exist, while the arrows follow from look alone, so
// callers must pass flags that match the look.
LaserParts MakeLaserParts(GameObject* parent, const char* name, PieceLook look, bool row, bool column) {
  LaserParts parts;
  parts.root = ItemRoot(parent, name);
  if (row) parts.rowBeam = Beam(parts.root, "RowBeam", true);
  if (column) parts.columnBeam = Beam(parts.root, "ColumnBeam", false);
  // The picture is added after the beams, so that as a later sibling it is drawn over them.
  AddLook(parts.root, look);
  return parts;
}

GameObject* MakeRowLaser(GameObject* parent) {
  LaserParts parts = MakeLaserParts(parent, "NewRowlaser", PieceLook::RowLaser, true, false);
  parts.root->AddComponent<NewRowlaser>()->mRowLaserAnimation = parts.rowBeam;
  return parts.root;
}

GameObject* MakeColumnLaser(GameObject* parent) {
  LaserParts parts = MakeLaserParts(parent, "NewColumnLaser", PieceLook::ColumnLaser, false, true);
  parts.root->AddComponent<NewColumnLaser>()->mColumnLaserAnimation = parts.columnBeam;
  return parts.root;
}

GameObject* MakeCrossLaser(GameObject* parent) {
  LaserParts parts = MakeLaserParts(parent, "NewCrossLaser", PieceLook::CrossLaser, true, true);
  auto* laser = parts.root->AddComponent<NewCrossLaser>();
  laser->mRowLaserAnimation = parts.rowBeam;
  laser->mColumnLaserAnimation = parts.columnBeam;
  return parts.root;
}

}  // namespace

// The makers themselves are registered, not finished objects, so nothing is built here. Each name
// after "Prefabs/" is also the name its maker gives the root object.
void RegisterItemPrefabs() {
  eng::Prefabs::Register("Prefabs/NewAddBall", MakeAddBall);
  eng::Prefabs::Register("Prefabs/NewAddCoin", MakeAddCoin);
  eng::Prefabs::Register("Prefabs/NewDoubleLife", MakeDoubleLife);
  eng::Prefabs::Register("Prefabs/NewFaker", MakeFaker);
  eng::Prefabs::Register("Prefabs/NewRowlaser", MakeRowLaser);
  eng::Prefabs::Register("Prefabs/NewColumnLaser", MakeColumnLaser);
  eng::Prefabs::Register("Prefabs/NewCrossLaser", MakeCrossLaser);
}

}  // namespace game::pieces

namespace game {

eng::GameObject* MakePieceLook(eng::GameObject* parent, PieceLook look, float side) {
  eng::GameObject* g = parent->AddChild("Look");
  g->SetLayer(parent->layer());
  g->transform().MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {pieces::kCell, pieces::kCell}, {});
  // The look is built at full cell size and scaled as a whole, so ring widths, fonts and insets
  // keep their proportions. A side of half a cell gives a scale of 0.5.
  g->transform().SetLocalScale(side / pieces::kCell);
  pieces::AddLook(g, look);
  return g;
}

}  // namespace game
