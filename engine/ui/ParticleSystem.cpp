/*
 * Runs a burst: Play replaces all particles with new ones at the object's position, Update moves
 * and ages them and drops those whose time is up, and Draw derives size and alpha from the share
 * of life left. Particles keep world positions, so moving the object after Play does not move
 * them.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

// Each system gets the next seed, so two bursts side by side do not fly alike.
uint32_t NextSeed() {
  static uint32_t counter = 0;
  return ++counter;
}

constexpr float kLifetimeSpread = 0.2f;   // lifetimes vary by ±20 %
constexpr float kMaxSpinDegrees = 360;    // per second, either way

}  // namespace

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

float ParticleSystem::Uniform(float a, float b) {
  // The distribution needs a <= b; equal speed limits come through here and give exactly that
  // speed.
  if (b <= a) return a;
  return std::uniform_real_distribution<float>(a, b)(rng_);
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::Play() {
  particles_.clear();
  if (!gameObject()) return;
  const Vec2 origin = transform().position().xy();
  const int count = std::max(burstCount, 0);
  particles_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    const float direction = Uniform(0, 2 * kPi);
    const float speed = Uniform(std::min(startSpeedMin, startSpeedMax), std::max(startSpeedMin, startSpeedMax));
    p.velocity = Vec2{std::cos(direction), std::sin(direction)} * speed;
    // The floor of 0.01 seconds keeps the division by `lifetime` in Draw valid even when
    // `startLifetime` is zero or negative.
    p.lifetime = std::max(0.01f, startLifetime * Uniform(1 - kLifetimeSpread, 1 + kLifetimeSpread));
    p.size = startSize;
    p.spin = Uniform(-kMaxSpinDegrees, kMaxSpinDegrees);
    p.angle = Uniform(0, 360);
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  if (particles_.empty()) return;
  const float dt = scene().time().deltaTime;
  // Exponential decay gives the same slowdown at any frame rate: with drag 2 and gravity aside,
  // one second leaves e^-2, about 14 %, of the speed.
  const float slowdown = std::exp(-std::max(drag, 0.0f) * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity *= slowdown;
    p.velocity.y += gravity * dt;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Draw(DrawContext& ctx) {
  const Color tint{startColor.r * color.r, startColor.g * color.g, startColor.b * color.b, startColor.a * color.a};
  const float pixelsPerWorldUnit = ctx.canvas.PixelsPerWorldUnit();
  for (const Particle& p : particles_) {
    const float left = 1 - Clamp01(p.age / p.lifetime);
    // A spark halfway through its life is drawn at half its size and half its alpha.
    const float side = p.size * left * pixelsPerWorldUnit;
    if (side <= 0) continue;
    const Vec2 c = ctx.canvas.WorldToPainter(p.position);
    // World angles turn counter-clockwise; the painter's turn is clockwise on screen.
    PaintShape(ctx.painter, shape, {c.x - side / 2, c.y - side / 2, side, side}, tint.WithAlpha(tint.a * left), 0,
               side / 4, -p.angle);
  }
}

}  // namespace eng
