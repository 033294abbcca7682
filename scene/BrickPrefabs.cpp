#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/platform/Painter.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "play/LayerManager.h"
#include "play/NewBrick.h"
#include "scene/PieceParts.h"

/// The bricks' templates: the classic square brick and the daily challenge's square and four right
/// triangles, each with its collider, face, number, hit pop and flash.
namespace game::pieces {
namespace {

// A hit: the number pops from this size and a white flash over the face fades out.
constexpr float kHitPopScale = 1.45f;
constexpr float kHitPopSeconds = 0.2f;
constexpr float kHitFlashAlpha = 0.7f;
constexpr float kHitFlashSeconds = 0.16f;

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

}  // namespace

void RegisterBrickPrefabs() {
  eng::Prefabs::Register("Prefabs/NewBrick", MakeBrick);
  eng::Prefabs::Register("Prefabs/NewBrick0", MakeChallengeSquare);
  for (int shape = 1; shape <= 4; ++shape)
    eng::Prefabs::Register("Prefabs/NewBrick" + std::to_string(shape),
                           [shape](GameObject* parent) { return MakeChallengeTriangle(parent, shape); });
}

}  // namespace game::pieces
