/*
 * Sorts collider boxes into uniform cells and answers box queries from the few cells a box covers.
 * Index() picks the cell size from the median box, counts the items of each cell and packs their
 * indices into one array; boxes covering too many cells go to a separate list that each query
 * tests. Query() gathers items from both, skips repeats by a stamp per item and returns their
 * slots in item order. Index() leaves the grid unusable when the boxes do not suit it, and Query()
 * then returns false.
 */
#include "engine/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr int kMaxCells = 1 << 16;
constexpr int kMaxCellsPerItem = 256;  // larger boxes (huge triggers) are tested directly
constexpr float kCellPerCollider = 0.5f;  // a typical collider covers about three cells by three

bool Finite(const b2AABB& box) {
  return std::isfinite(box.lowerBound.x) && std::isfinite(box.lowerBound.y) && std::isfinite(box.upperBound.x) &&
         std::isfinite(box.upperBound.y);
}
}  // namespace

// The ends are inclusive. A box beyond the grid lands in its border cells, so callers still need
// an exact overlap test.
inline void ColliderGrid::CellRange(const b2AABB& box, int& x0, int& y0, int& x1, int& y1) const {
  // Monotonic in the coordinate, so boxes that overlap always share a cell; clamped to the grid.
  auto cell = [&](float v, float origin, int count) {
    const float c = (v - origin) * inverseCell_;
    // Written negated so that NaN also ends in cell 0 and never reaches the integer cast.
    if (!(c >= 1)) return 0;
    if (!(c < static_cast<float>(count))) return count - 1;
    return static_cast<int>(c);
  };
  x0 = cell(box.lowerBound.x, origin_.x, width_);
  x1 = cell(box.upperBound.x, origin_.x, width_);
  y0 = cell(box.lowerBound.y, origin_.y, height_);
  y1 = cell(box.upperBound.y, origin_.y, height_);
}

void ColliderGrid::Index() {
  // Stays false through every early return below, so a half-built grid is never queried.
  usable_ = false;
  cellStart_.clear();
  cellItems_.clear();
  wide_.clear();
  seen_.assign(items_.size(), 0);
  query_ = 0;
  width_ = height_ = 0;
  if (items_.empty()) {
    usable_ = true;  // nothing anywhere: every query is empty
    return;
  }
  b2AABB area = items_.front().box;
  std::vector<float>& sizes = sizes_;
  sizes.clear();
  for (const Item& item : items_) {
    if (!Finite(item.box)) return;
    area.Combine(item.box);
    b2Vec2 extent = item.box.upperBound - item.box.lowerBound;
    sizes.push_back(std::max(extent.x, extent.y));
  }
  // Cells half a typical collider across: a ball's reach then meets a few colliders at most.
  std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
  // Sizes 1, 1 and 4 have the median 1 and give cells of 0.5; one huge box does not coarsen the
  // grid.
  const float cell = sizes[sizes.size() / 2] * kCellPerCollider;
  if (!(cell > 0)) return;
  const b2Vec2 span = area.upperBound - area.lowerBound;
  // Counted in double, so that a very wide field is rejected below instead of overflowing an int.
  const double cellsX = std::floor(span.x / cell) + 1, cellsY = std::floor(span.y / cell) + 1;
  if (cellsX * cellsY > kMaxCells) return;
  width_ = static_cast<int>(cellsX);
  height_ = static_cast<int>(cellsY);
  origin_ = area.lowerBound;
  inverseCell_ = 1 / cell;

  // Two passes: count the items of each cell, then place them.
  cellStart_.assign(static_cast<size_t>(width_) * height_ + 1, 0);
  std::vector<uint8_t>& wide = wideFlags_;
  wide.assign(items_.size(), 0);
  for (uint32_t i = 0; i < items_.size(); ++i) {
    int x0, y0, x1, y1;
    CellRange(items_[i].box, x0, y0, x1, y1);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerItem) {
      wide[i] = 1;
      wide_.push_back(i);
      continue;
    }
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) ++cellStart_[static_cast<size_t>(y) * width_ + x + 1];
  }
  // Counts were stored one place ahead, so the running sum yields starts: counts 2, 0, 3 are held
  // as 0, 2, 0, 3 and become 0, 2, 2, 5.
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellItems_.resize(cellStart_.back());
  std::vector<uint32_t>& fill = fill_;
  // Write cursors, one per cell; cellStart_ itself must stay intact for the queries.
  fill.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (uint32_t i = 0; i < items_.size(); ++i) {
    if (wide[i]) continue;
    int x0, y0, x1, y1;
    CellRange(items_[i].box, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) cellItems_[fill[static_cast<size_t>(y) * width_ + x]++] = i;
  }
  usable_ = true;
}

bool ColliderGrid::Query(const b2AABB& box, std::vector<uint32_t>& out) {
  out.clear();
  if (!usable_ || !Finite(box)) return false;
  if (items_.empty()) return true;
  // When the stamp wraps to 0, old stamps could match new queries, so all are cleared and counting
  // restarts at 1.
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  found_.clear();
  uint32_t* seen = seen_.data();
  const Item* items = items_.data();
  auto test = [&](uint32_t i) {
    if (seen[i] == query_) return;
    seen[i] = query_;
    if (!b2TestOverlap(items[i].box, box)) return;
    // Kept in the tree's order as found: the lists are a handful long.
    size_t at = found_.size();
    // Insertion from the back: 5 added to 2, 7 moves the 7 up and gives 2, 5, 7.
    found_.push_back(i);
    for (; at > 0 && found_[at - 1] > i; --at) found_[at] = found_[at - 1];
    found_[at] = i;
  };
  int x0, y0, x1, y1;
  CellRange(box, x0, y0, x1, y1);
  const uint32_t* start = cellStart_.data();
  const uint32_t* cellItems = cellItems_.data();
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = static_cast<size_t>(y) * width_ + x;
      for (uint32_t k = start[c], end = start[c + 1]; k < end; ++k) test(cellItems[k]);
    }
  for (uint32_t i : wide_) test(i);
  for (uint32_t i : found_) out.push_back(items[i].slot);
  return true;
}

}  // namespace eng
