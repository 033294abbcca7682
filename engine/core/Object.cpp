/*
 * Hands each object a slot in a global table, reusing freed ones first, and checks a handle's slot
 * and generation against that table on lookup.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/SlotGrowth.h"

namespace eng {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Slot 0 is never used, so a default handle (slot 0, generation 0) is always null.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots.size());
    ReserveOneMoreSlot(slots);
    slots.push_back({});
  }
  slots[slot_].object = this;
  generation_ = slots[slot_].generation;
}

Object::~Object() {
  // Does nothing if destruction was already requested, so the generation rises once per object.
  Invalidate();
  auto& slots = Slots();
  slots[slot_].object = nullptr;
  FreeSlots().push_back(slot_);
}

void Object::Invalidate() {
  if (destroyRequested_) return;
  destroyRequested_ = true;
  // A handle holding generation 1 fails once the slot reads 2, and still fails when a new object
  // takes the slot with 2.
  ++Slots()[slot_].generation;
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
  auto& slots = Slots();
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace eng
