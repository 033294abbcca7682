#pragma once
#include <random>
#include <string>

#include "tools/level_designer/Motifs.h"

/// The courses of the level designer: shapes built to a size, a place and a mood drawn for each
/// level (symmetries, mazes, pockets, stairs, rings, ramps of triangles, pillars with gaps...),
/// and the touches that make a drawing the level's own (mirrored, shifted, pick-ups tucked in).
/// Drawn in the picture book's characters (see Motifs.h), top row first.
namespace leveldesign {

enum class Course {
  Symmetry, Maze, Pockets, Stairs, Ring, TriangleRamp, Pillars, Pyramid, Funnel, Diamond, Wall, Checker,
  Zigzag, Bands, Scatter, Chevron, Cross, Spiral
};
inline constexpr int kCourseCount = 18;

/// A course of `kind`, `height` rows tall, its size and place drawn from `rng`.
[[nodiscard]] Motif MakeCourse(Course kind, int height, std::mt19937& rng);

/// The drawing seen in a mirror: columns reversed, each triangle turned to match.
[[nodiscard]] Motif Mirrored(Motif motif);
/// The drawing moved `columns` to the right (left when negative) as far as it fits.
[[nodiscard]] Motif Shifted(Motif motif, int columns);
/// Cuts the outer corners of a solid drawing into triangle bricks: a square with bricks on two
/// touching sides and nothing on the other two becomes the triangle that fills that corner.
[[nodiscard]] Motif Rounded(Motif motif);
/// Puts one laser where it pays, of a kind drawn from `rng` among those the drawing suits (a row
/// laser in a long course, a column laser in a tall stack, a cross laser where both meet),
/// unless the drawing brings its own.
void PlaceLaser(Motif& motif, std::mt19937& rng);
/// A coin, or another pick-up, in up to `most` pockets: empty cells walled in on four sides.
void FillPockets(Motif& motif, int most, std::mt19937& rng);
/// Up to `count` pick-ups from `pieces` on empty cells beside a brick, drawn from `rng`.
void Sprinkle(Motif& motif, int count, const std::string& pieces, std::mt19937& rng);

[[nodiscard]] bool IsBrickChar(char c);

}  // namespace leveldesign
