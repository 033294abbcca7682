#pragma once
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

/// A uniform grid over the broadphase boxes of the world's colliders, cells about one collider
/// across, so that the colliders near a ball are found without walking the tree. It answers
/// exactly as the tree's query would: the colliders whose broadphase box overlaps the query box,
/// in the tree's own order (the order in which its query visits leaves, which never depends on
/// the box). Rebuilt after the tree changed; a field too spread out for a grid leaves the tree
/// to answer (Usable() false).
namespace eng {

class ColliderGrid {
 public:
  /// Takes the tree's leaves; `indexOf(proxy)` gives the collider slot of a leaf.
  template <class IndexOf>
  void Rebuild(const b2DynamicTree& tree, IndexOf&& indexOf) {
    items_.clear();
    struct Visitor {
      const b2DynamicTree& tree;
      IndexOf& indexOf;
      std::vector<Item>& items;
      bool QueryCallback(int32 proxy) {
        items.push_back({tree.GetFatAABB(proxy), static_cast<uint32_t>(indexOf(proxy))});
        return true;
      }
    } visitor{tree, indexOf, items_};
    b2AABB everywhere;
    everywhere.lowerBound = {-kFar, -kFar};
    everywhere.upperBound = {kFar, kFar};
    tree.Query(&visitor, everywhere);
    Index();
  }

  [[nodiscard]] bool Usable() const { return usable_; }

  /// Collider slots whose broadphase box overlaps `box`, in the tree's order; false when the
  /// grid cannot answer (not usable, or a box that is not finite): ask the tree then.
  bool Query(const b2AABB& box, std::vector<uint32_t>& out);

 private:
  static constexpr float kFar = 1e30f;
  struct Item {
    b2AABB box;
    uint32_t slot;
  };
  void Index();
  void CellRange(const b2AABB& box, int& x0, int& y0, int& x1, int& y1) const;

  std::vector<Item> items_;            // in the tree's order: an item's index is its rank
  std::vector<uint32_t> cellStart_;    // items of cell c: cellItems_[cellStart_[c] .. cellStart_[c + 1])
  std::vector<uint32_t> cellItems_;
  std::vector<uint32_t> wide_;         // items too large for the cells, always tested
  std::vector<uint32_t> seen_;         // per item: the query that last met it
  std::vector<uint32_t> found_;
  // Scratch of Index(), kept so that a rebuild every step reuses its memory.
  std::vector<float> sizes_;
  std::vector<uint8_t> wideFlags_;
  std::vector<uint32_t> fill_;
  uint32_t query_ = 0;
  b2Vec2 origin_{0, 0};
  float inverseCell_ = 1;
  int width_ = 0, height_ = 0;
  bool usable_ = false;
};

}  // namespace eng
