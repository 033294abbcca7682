/*
 * Shares landing callbacks between balls by counting the users of each entry. Three balls prepared
 * in a row with one callback take one entry with users = 3, and the third Drop frees it for reuse.
 * Replace is the way in for changes, and the caller must keep the entry it returns.
 */
#include "play/BallLandings.h"

#include <utility>

#include "engine/core/SlotGrowth.h"
#include "engine/services/Log.h"

namespace game {

uint16_t BallLandings::Replace(uint32_t key, uint16_t entry, SharedCallback<NewBall*> landing) {
  if (entry == kSpilled) spilled_.erase(key);
  const uint16_t now = landing ? Hold(key, entry, std::move(landing)) : kNone;
  if (entry != kNone && entry != kSpilled) Drop(entry);  // last: a ball given its own again keeps it
  return now;
}

SharedCallback<NewBall*> BallLandings::Of(uint32_t key, uint16_t entry) const {
  if (entry == kSpilled) return spilled_.at(key);
  return entries_[entry].callback;
}

uint16_t BallLandings::Hold(uint32_t key, uint16_t entry, SharedCallback<NewBall*> landing) {
  for (const uint16_t index : {entry, last_}) {
    if (index == kNone || index == kSpilled || !entries_[index].callback.SharesTargetWith(landing)) continue;
    ++entries_[index].users;
    return last_ = index;
  }
  uint16_t index = kNone;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else if (entries_.size() < kSpilled) {
    // Indices run from 1 to 65534, as 0 and 0xffff are reserved; with those in use, callbacks go
    // to spilled_.
    index = static_cast<uint16_t>(entries_.size());
    eng::ReserveOneMoreSlot(entries_);
    entries_.emplace_back();
  } else {
    if (spilled_.empty())
      eng::Log::Warning("BallSystem: more distinct landing callbacks at once than it has entries; the rest are kept by ball");
    spilled_[key] = std::move(landing);
    return kSpilled;
  }
  entries_[index] = {std::move(landing), 1};
  return last_ = index;
}

void BallLandings::Drop(uint16_t entry) {
  Entry& held = entries_[entry];
  if (--held.users > 0) return;
  held.callback = nullptr;
  free_.push_back(entry);
  // Otherwise Hold could share an entry that is already on the free list.
  if (last_ == entry) last_ = kNone;
}

}  // namespace game
