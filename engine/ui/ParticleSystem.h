#pragma once
#include <random>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

/// A simple burst of particles in world space: on Play (and when its object becomes active,
/// with playOnEnable) it emits `burstCount` sparks that fly out, slow down, fall, shrink and fade.
namespace eng {

/// Effects draw from their own generator, so the game's random draws (the floors) do not
/// depend on how many bursts went off.
class ParticleSystem : public Graphic {
 public:
  ParticleSystem();

  Color startColor = colors::kWhite;
  int burstCount = 16;
  float startLifetime = 0.6f;  // seconds of game time
  float startSpeedMin = 1.5f, startSpeedMax = 4;  // world units per second
  float startSize = 0.12f;     // world units
  float gravity = -6;          // world units per second squared
  float drag = 2;              // per second
  Shape shape = Shape::Rect;
  bool playOnEnable = true;

  void Play();
  void Stop() { particles_.clear(); }
  [[nodiscard]] bool IsAlive() const { return !particles_.empty(); }
  [[nodiscard]] size_t ParticleCount() const { return particles_.size(); }

  void OnEnable() override;
  void Update() override;
  void Draw(DrawContext& ctx) override;

  /// One spark: world position and velocity, seconds of game time lived and to live.
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 0.1f, spin = 0, angle = 0;
  };
  [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }

 private:
  float Uniform(float a, float b);

  std::vector<Particle> particles_;
  std::minstd_rand rng_;
};

}  // namespace eng
