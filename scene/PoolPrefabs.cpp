#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSystem.h"
#include "play/LayerManager.h"
#include "play/BallSystem.h"
#include "scene/PieceParts.h"

/// The pool's templates: the ball and the four bursts of breaking bricks and pick-ups.
namespace game::pieces {
namespace {

constexpr float kBallRadius = kBallRadiusCanvas;

/// Plays every particle system and clip of a burst late in the frame it became active, once the
/// pool's caller has moved and tinted it. Its parts are looked up once: bursts go off in cascades.
class BurstPlayer : public eng::Component {
 public:
  void OnEnable() override { pending_ = true; }
  void OnDisable() override {
    pending_ = false;
    FindParts();
    for (const auto& s : systems_)
      if (s) s->Stop();
    for (const auto& c : clips_)
      if (c) c->GotoEnd();
  }
  void LateUpdate() override {
    if (!pending_) return;
    pending_ = false;
    FindParts();
    for (const auto& s : systems_)
      if (s) s->Play();
    for (const auto& c : clips_)
      if (c) c->Restart();
  }

 private:
  void FindParts() {
    if (found_) return;
    found_ = true;
    std::vector<eng::ParticleSystem*> systems;
    std::vector<eng::TweenClip*> clips;
    gameObject()->GetComponentsInChildren(systems, true);
    gameObject()->GetComponentsInChildren(clips, true);
    systems_.assign(systems.begin(), systems.end());
    clips_.assign(clips.begin(), clips.end());
  }
  bool pending_ = false;
  bool found_ = false;
  std::vector<eng::Handle<eng::ParticleSystem>> systems_;
  std::vector<eng::Handle<eng::TweenClip>> clips_;
};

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

void RegisterPoolPrefabs() {
  // Balls are records of the ball system (drawn by their launcher's VolleyPainter), made from this.
  BallSystem::RegisterTemplate({kBallRadius, layers::kBall});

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

}  // namespace game::pieces
