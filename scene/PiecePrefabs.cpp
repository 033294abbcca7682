#include "scene/PiecePrefabs.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Painter.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "play/FieldGrid.h"
#include "play/LayerManager.h"
#include "play/NewAddBall.h"
#include "play/NewAddCoin.h"
#include "play/NewBall.h"
#include "play/NewBrick.h"
#include "play/NewColumnLaser.h"
#include "play/NewCrossLaser.h"
#include "play/NewDoubleLife.h"
#include "play/NewFaker.h"
#include "play/NewRowlaser.h"

namespace game {
namespace {
using eng::Color;
using eng::GameObject;
using eng::Rect;
using eng::Vec2;

constexpr float kCell = kClassicGrid.cellSize;  // canvas units
constexpr float kBrickGap = 4;         // a brick is a hair under its cell: neighbours never touch
constexpr float kRankInset = 16;       // a brick's number keeps this margin inside its cell
constexpr float kItemTriggerRadius = 34;
constexpr float kBallRadius = kBallRadiusCanvas;
constexpr float kFieldWidth = kClassicGrid.Width();  // row beams are sized to their field when they fire
constexpr float kColumnBeamLength = 18 * kCell;
constexpr float kBeamThickness = 18;
constexpr float kBeamFlashSeconds = 0.35f;
// A hit: the number pops from this size and a white flash over the face fades out.
constexpr float kHitPopScale = 1.45f;
constexpr float kHitPopSeconds = 0.2f;
constexpr float kHitFlashAlpha = 0.7f;
constexpr float kHitFlashSeconds = 0.16f;

const Color kGold = Color::FromBytes(250, 196, 40);
const Color kRankShadow = Color{0, 0, 0, 0.55f};
const Color kLaserRed = Color::FromBytes(255, 82, 82);
const Color kLifeGreen = Color::FromBytes(90, 225, 130);
const Color kFakerViolet = Color::FromBytes(190, 120, 255);
const Color kChallengeLook = Color::FromBytes(64, 132, 230);  // a guide's brick

/// Plays every particle system and clip of a burst late in the frame it became active, once the
/// pool's caller has moved and tinted it. Its parts are looked up once: bursts go off in cascades.
class BurstPlayer : public eng::Component {
 public:
  void OnEnable() override { pending_ = true; }
  void OnDisable() override {
    pending_ = false;
    FindParts();
    for (auto* s : systems_) s->Stop();
    for (auto* c : clips_) c->GotoEnd();
  }
  void LateUpdate() override {
    if (!pending_) return;
    pending_ = false;
    FindParts();
    for (auto* s : systems_) s->Play();
    for (auto* c : clips_) c->Restart();
  }

 private:
  void FindParts() {
    if (found_) return;
    found_ = true;
    gameObject()->GetComponentsInChildren(systems_, true);
    gameObject()->GetComponentsInChildren(clips_, true);
  }
  bool pending_ = false;
  bool found_ = false;
  std::vector<eng::ParticleSystem*> systems_;  // children of the burst: they live as long as it
  std::vector<eng::TweenClip*> clips_;
};

GameObject* RectChild(GameObject* parent, const char* name, Vec2 size, Vec2 at = {}) {
  GameObject* g = parent->AddChild(name);
  g->transform().MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
  return g;
}

GameObject* FillingChild(GameObject* parent, const char* name, float inset) {
  GameObject* g = parent->AddChild(name);
  g->transform().MakeRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {-inset, -inset}, {});
  return g;
}

/// A piece's root: a cell-sized rect on `layer`, centred on its anchored position.
GameObject* PieceRoot(GameObject* parent, const char* name, int32_t layer, float cell = kCell) {
  GameObject* g = parent->AddChild(name);
  g->SetLayer(layer);
  g->transform().MakeRect({0, 0}, {0, 0}, {0.5f, 0.5f}, {cell, cell}, {});
  return g;
}

eng::Text* Label(GameObject* parent, const char* name, const char* text, float fontSize, Color color,
                 float inset = 0) {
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

/// An item's root: a piece root on the item layer with the trigger balls pass through.
GameObject* ItemRoot(GameObject* parent, const char* name) {
  GameObject* g = PieceRoot(parent, name, layers::kProperty);
  auto* trigger = g->AddComponent<eng::CircleCollider2D>();
  trigger->radius = kItemTriggerRadius;
  trigger->isTrigger = true;
  trigger->Rebuild();
  return g;
}

// ---- Glyphs drawn with the painter (rect in painter pixels, y down) ----------------------

void DrawHeart(eng::DrawContext& ctx, Rect r, Color tint) {
  Vec2 c = r.Center();
  float s = r.w * 0.22f;
  ctx.painter.FillCircle({c.x - s * 0.95f, c.y - s * 0.35f}, s, tint);
  ctx.painter.FillCircle({c.x + s * 0.95f, c.y - s * 0.35f}, s, tint);
  ctx.painter.FillTriangle({c.x - s * 1.9f, c.y - s * 0.05f}, {c.x + s * 1.9f, c.y - s * 0.05f},
                           {c.x, c.y + s * 2.0f}, tint);
}

void DrawFork(eng::DrawContext& ctx, Rect r, Color tint) {
  Vec2 c = r.Center();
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
  flash.to = row ? Vec2{1, 0} : Vec2{0, 1};
  flash.duration = kBeamFlashSeconds;
  flash.ease = eng::Ease::InQuad;
  clip->AddTrack(flash);
  return clip;
}

// ---- Templates ---------------------------------------------------------------------------

/// A track handing `setter` an alpha falling from `from` to clear over `seconds`.
eng::TweenTrack FadeOut(float from, float seconds, eng::Ease ease, std::function<void(float)> setter) {
  eng::TweenTrack fade;
  fade.kind = eng::TweenTrack::Kind::Custom;
  fade.from = {from, 0};
  fade.to = {0, 0};
  fade.duration = seconds;
  fade.ease = ease;
  fade.setter = std::move(setter);
  return fade;
}

/// A white copy of the face over it, clear at rest: the flash of a hit.
eng::CanvasGroup* HitFlash(GameObject* brick, const eng::Image& face) {
  GameObject* object = FillingChild(brick, "HitFlash", kBrickGap);
  auto* flash = object->AddComponent<eng::Image>();
  flash->shape = face.shape;
  flash->cornerRadius = face.cornerRadius;
  flash->decoration = face.decoration;
  auto* group = object->AddComponent<eng::CanvasGroup>();
  group->alpha = 0;  // a clear group draws nothing
  group->blocksRaycasts = false;
  return group;
}

/// On every hit that does not break the brick: the number pops and the face flashes.
eng::TweenClip* HitPop(eng::Text* rank, eng::CanvasGroup* flash) {
  auto* pop = rank->gameObject()->AddComponent<eng::TweenClip>();
  eng::TweenTrack track;
  track.kind = eng::TweenTrack::Kind::Scale;
  track.from = {kHitPopScale, kHitPopScale};
  track.to = {1, 1};
  track.duration = kHitPopSeconds;
  track.ease = eng::Ease::OutQuad;
  pop->AddTrack(track);
  eng::Handle<eng::CanvasGroup> flashHandle = flash;
  pop->AddTrack(FadeOut(kHitFlashAlpha, kHitFlashSeconds, eng::Ease::OutQuad, [flashHandle](float alpha) {
    if (eng::CanvasGroup* group = flashHandle.Get()) group->alpha = alpha;
  }));
  return pop;
}

eng::Text* RankLabel(GameObject* parent, float fontSize) {
  eng::Text* rank = Label(parent, "Rank", "10", fontSize, eng::colors::kWhite, kRankInset);
  rank->shrinkToFit = true;  // long numbers stay inside the brick, clear of its edges
  rank->shadowOffset = {0, -3};
  rank->shadowColor = kRankShadow;  // the number reads on the light faces too
  return rank;
}

/// A brick root of `cell` units with its face and number wired to a NewBrick.
NewBrick* BrickOn(GameObject* g, eng::Image* face, eng::Text* rank) {
  eng::CanvasGroup* flash = HitFlash(g, *face);
  rank->transform().SetAsLastSibling();  // the number above the flash
  auto* brick = g->AddComponent<NewBrick>();
  brick->mFace = face;
  brick->mRankText = rank;
  brick->mTextScaleAnim = HitPop(rank, flash);
  return brick;
}

GameObject* MakeBrick(GameObject* parent) {
  GameObject* g = PieceRoot(parent, "NewBrick", layers::kBrick);
  const float side = kCell - kBrickGap;
  auto* box = g->AddComponent<eng::BoxCollider2D>();
  box->size = {side, side};
  box->Rebuild();
  GameObject* faceObject = FillingChild(g, "Face", kBrickGap);
  auto* face = faceObject->AddComponent<eng::Image>();
  face->shape = eng::Shape::RoundedRect;
  face->cornerRadius = 14;
  BrickOn(g, face, RankLabel(g, 42));
  return g;
}

// ---- The daily challenge's bricks: a square and four right triangles on 80-unit cells ----

constexpr float kChallengeCell = kChallengeGrid.cellSize;
constexpr float kChallengeHalfSide = (kChallengeCell - kBrickGap) / 2;

/// Readable on the dark field under a white number; a brick's colour moves on with every hit.
const std::vector<Color> kChallengeColors = {
    Color::FromBytes(64, 132, 230), Color::FromBytes(150, 96, 222), Color::FromBytes(214, 72, 150),
    Color::FromBytes(232, 94, 74),  Color::FromBytes(222, 142, 30), Color::FromBytes(22, 166, 148),
};

/// Where a triangle's right angle sits, as the signs of that corner's x and y from the centre;
/// index = template number 1 to 4 (bottom-left, bottom-right, top-right, top-left).
constexpr Vec2 kRightAngleCorner[5] = {{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

/// The triangle's corners in the brick's local units (y up): the right angle, then along x,
/// then along y.
std::vector<Vec2> TriangleCorners(int shape) {
  const Vec2 s = kRightAngleCorner[shape];
  const float h = kChallengeHalfSide;
  return {{s.x * h, s.y * h}, {-s.x * h, s.y * h}, {s.x * h, -s.y * h}};
}

GameObject* MakeChallengeSquare(GameObject* parent) {
  GameObject* g = PieceRoot(parent, "NewBrick0", layers::kBrick, kChallengeCell);
  g->SetActive(false);  // the collider is made when its points are known
  auto* polygon = g->AddComponent<eng::PolygonCollider2D>();
  const float h = kChallengeHalfSide;
  polygon->points = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  auto* face = FillingChild(g, "Face", kBrickGap)->AddComponent<eng::Image>();
  face->shape = eng::Shape::RoundedRect;
  face->cornerRadius = 12;
  BrickOn(g, face, RankLabel(g, 36))->mChallengeColorList = kChallengeColors;
  g->SetActive(true);
  return g;
}

GameObject* MakeChallengeTriangle(GameObject* parent, int shape) {
  const std::string name = "NewBrick" + std::to_string(shape);
  GameObject* g = PieceRoot(parent, name.c_str(), layers::kBrick, kChallengeCell);
  g->SetActive(false);  // the collider is made when its points are known
  auto* polygon = g->AddComponent<eng::PolygonCollider2D>();
  polygon->points = TriangleCorners(shape);
  // The face is drawn from the same corners, turned into painter pixels (y down) inside its rect.
  auto* face = FillingChild(g, "Face", kBrickGap)->AddComponent<eng::Image>();
  face->shape = eng::Shape::None;
  const Vec2 corner = kRightAngleCorner[shape];
  face->decoration = [corner](eng::DrawContext& ctx, Rect r, Color tint) {
    auto at = [&r](float sx, float sy) { return Vec2{r.x + r.w * (sx + 1) / 2, r.y + r.h * (1 - sy) / 2}; };
    ctx.painter.FillTriangle(at(corner.x, corner.y), at(-corner.x, corner.y), at(corner.x, -corner.y), tint);
  };
  // The number sits in the wide part of the face, near the right angle.
  eng::Text* rank = RankLabel(g, 26);
  constexpr float kRankOffset = 17;
  rank->transform().MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 26},
                             {corner.x * kRankOffset, corner.y * kRankOffset});
  BrickOn(g, face, rank)->mChallengeColorList = kChallengeColors;
  g->SetActive(true);
  return g;
}

/// The picture of an item (or a brick's face and number, for the guides) on a cell-sized root.
void AddLook(GameObject* g, PieceLook look) {
  const bool row = look == PieceLook::RowLaser || look == PieceLook::CrossLaser;
  const bool column = look == PieceLook::ColumnLaser || look == PieceLook::CrossLaser;
  switch (look) {
    case PieceLook::Brick: {
      auto* face = FillingChild(g, "Face", kBrickGap)->AddComponent<eng::Image>();
      face->shape = eng::Shape::RoundedRect;
      face->cornerRadius = 14;
      face->color = kChallengeLook;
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
      DecoratedGlyph(g, kLaserRed, [row, column](eng::DrawContext& ctx, Rect r, Color tint) {
        if (row) DrawBeamArrow(ctx, r, tint, true);
        if (column) DrawBeamArrow(ctx, r, tint, false);
      });
      break;
  }
}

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
  GameObject* root = nullptr;
  eng::TweenClip* rowBeam = nullptr;
  eng::TweenClip* columnBeam = nullptr;
};

LaserParts MakeLaserParts(GameObject* parent, const char* name, PieceLook look, bool row, bool column) {
  LaserParts parts;
  parts.root = ItemRoot(parent, name);
  if (row) parts.rowBeam = Beam(parts.root, "RowBeam", true);
  if (column) parts.columnBeam = Beam(parts.root, "ColumnBeam", false);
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

GameObject* MakeBall(GameObject* parent) {
  GameObject* g = parent->AddChild("NewBall");
  g->SetLayer(layers::kBall);
  auto* face = g->AddComponent<eng::SpriteRenderer>();
  face->shape = eng::Shape::Circle;
  face->size = {2 * kBallRadius, 2 * kBallRadius};
  g->AddComponent<eng::CircleCollider2D>()->radius = kBallRadius;
  auto* body = g->AddComponent<eng::Rigidbody2D>();
  GameObject* marker = g->AddChild("DoubleLife");
  auto* ring = marker->AddComponent<eng::SpriteRenderer>();
  ring->shape = eng::Shape::Ring;
  ring->size = {3.4f * kBallRadius, 3.4f * kBallRadius};
  ring->color = kLifeGreen;
  marker->SetActive(false);
  auto* ball = g->AddComponent<NewBall>();
  ball->mRigibody = body;
  ball->mFace = face;
  ball->mDoubleLife = marker;
  return g;
}

struct BurstLook {
  eng::Shape shape = eng::Shape::Rect;
  Color color = eng::colors::kWhite;
  int count = 14;
  float size = 0.14f;       // world units (a cell is 1)
  float speedMax = 4;       // world units per second
  float lifetime = 0.6f;    // seconds
  float gravity = -6;       // world units per second squared
  bool sparks = true;       // a second, finer and faster spray
  float shockwave = 0;      // a white ring growing to this size (world units) as it fades; 0: none
};

constexpr float kShockwaveSeconds = 0.3f;
constexpr float kShockwaveFromScale = 0.45f;

void AddShockwave(GameObject* burst, float size) {
  GameObject* ring = burst->AddChild("Shockwave");
  auto* sprite = ring->AddComponent<eng::SpriteRenderer>();
  sprite->shape = eng::Shape::Ring;
  sprite->size = {size, size};
  auto* clip = ring->AddComponent<eng::TweenClip>();
  clip->AddTrack({eng::TweenTrack::Kind::Scale, {kShockwaveFromScale, kShockwaveFromScale}, {1, 1}, 0,
                  kShockwaveSeconds, eng::Ease::OutCubic});
  eng::Handle<eng::SpriteRenderer> handle = sprite;
  clip->AddTrack(FadeOut(0.9f, kShockwaveSeconds, eng::Ease::InQuad, [handle](float alpha) {
    if (eng::SpriteRenderer* s = handle.Get()) s->color.a = alpha;
  }));
  clip->GotoEnd();
}

GameObject* MakeBurst(GameObject* parent, const char* name, const BurstLook& look) {
  GameObject* g = parent->AddChild(name);
  if (look.shockwave > 0) AddShockwave(g, look.shockwave);
  auto add = [g, &look](const char* part, eng::Shape shape, int count, float size, float speedMax, float lifetime) {
    auto* ps = g->AddChild(part)->AddComponent<eng::ParticleSystem>();
    ps->playOnEnable = false;
    ps->shape = shape;
    ps->startColor = look.color;
    ps->burstCount = count;
    ps->startSize = size;
    ps->startSpeedMin = speedMax * 0.3f;
    ps->startSpeedMax = speedMax;
    ps->startLifetime = lifetime;
    ps->gravity = look.gravity;
  };
  add("Pieces", look.shape, look.count, look.size, look.speedMax, look.lifetime);
  if (look.sparks) add("Sparks", eng::Shape::Circle, look.count / 2, look.size * 0.45f, look.speedMax * 1.5f, look.lifetime * 0.7f);
  g->AddComponent<BurstPlayer>();
  return g;
}

/// A classic brick's break: big shards in the brick's colour thrown wide and falling, a spray of
/// sparks and a white shockwave, so that a break reads from across the field.
BurstLook BrickBreakLook() {
  BurstLook look;
  look.count = 22;
  look.size = 0.34f;
  look.speedMax = 7;
  look.lifetime = 0.7f;
  look.gravity = -9;
  look.shockwave = 2.3f;
  return look;
}

}  // namespace

GameObject* MakePieceLook(GameObject* parent, PieceLook look, float side) {
  GameObject* g = parent->AddChild("Look");
  g->SetLayer(parent->layer());
  g->transform().MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kCell, kCell}, {});
  g->transform().SetLocalScale(side / kCell);
  AddLook(g, look);
  return g;
}

void RegisterPiecePrefabs() {
  eng::Prefabs::Register("Prefabs/NewBrick", MakeBrick);
  eng::Prefabs::Register("Prefabs/NewBrick0", MakeChallengeSquare);
  for (int shape = 1; shape <= 4; ++shape)
    eng::Prefabs::Register("Prefabs/NewBrick" + std::to_string(shape),
                           [shape](GameObject* parent) { return MakeChallengeTriangle(parent, shape); });
  eng::Prefabs::Register("Prefabs/NewAddBall", MakeAddBall);
  eng::Prefabs::Register("Prefabs/NewAddCoin", MakeAddCoin);
  eng::Prefabs::Register("Prefabs/NewDoubleLife", MakeDoubleLife);
  eng::Prefabs::Register("Prefabs/NewFaker", MakeFaker);
  eng::Prefabs::Register("Prefabs/NewRowlaser", MakeRowLaser);
  eng::Prefabs::Register("Prefabs/NewColumnLaser", MakeColumnLaser);
  eng::Prefabs::Register("Prefabs/NewCrossLaser", MakeCrossLaser);
  eng::Prefabs::Register("Prefabs/NewBall", MakeBall);

  eng::Prefabs::Register("Prefabs/ef_hit_blockbreak", [](GameObject* parent) {
    return MakeBurst(parent, "ef_hit_blockbreak", BrickBreakLook());
  });
  eng::Prefabs::Register("Prefabs/ef_hit_blockbreak_Challenge", [](GameObject* parent) {
    BurstLook look;
    look.count = 10;
    look.size = 0.11f;
    return MakeBurst(parent, "ef_hit_blockbreak_Challenge", look);
  });
  eng::Prefabs::Register("Prefabs/ef_hit_addballbreak", [](GameObject* parent) {
    BurstLook look;
    look.shape = eng::Shape::Ring;
    look.count = 10;
    look.size = 0.16f;
    look.sparks = false;
    return MakeBurst(parent, "ef_hit_addballbreak", look);
  });
  eng::Prefabs::Register("Prefabs/ef_hit_addcoinbreak", [](GameObject* parent) {
    BurstLook look;
    look.shape = eng::Shape::Diamond;
    look.color = kGold;
    look.count = 12;
    look.size = 0.13f;
    return MakeBurst(parent, "ef_hit_addcoinbreak", look);
  });
}

}  // namespace game
