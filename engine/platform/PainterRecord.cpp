// Kept frames: the draws of a frame are noted, and made only when they differ from those of the
// picture already on the target, so a frame in which nothing moved costs no drawing at all. On the
// software frame, a frame that keeps differing from the last one at the same draw (a lone animation
// over a still screen) starts from a copy of the picture made up to that draw.
#include "engine/platform/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

#include "engine/services/Log.h"

namespace eng {
namespace {
// Shared by all painters and only compared for equality: a different value means some texture was
// dropped since the picture was made, so an equal pointer in a command no longer proves an equal
// image.
std::atomic<uint64_t> gTextureChanges{0};
}  // namespace

bool Painter::Record::operator==(const Record& other) const {
  return clear == other.clear && softEdges == other.softEdges && commands == other.commands &&
         points == other.points && glyphs == other.glyphs && discs.size() == other.discs.size() &&
         std::equal(discs.begin(), discs.end(), other.discs.begin(), [](const Disc& a, const Disc& b) {
           return a.center == b.center && a.radius == b.radius && a.color == b.color;
         });
}

// Leaves the clear colour and soft edge setting alone; BeginFrame sets both right after.
void Painter::Record::Clear() {
  commands.clear();
  points.clear();
  discs.clear();
  glyphs.clear();
}

// Counts the leading draws that are equal in both records: A B C against A B D gives 2. A
// different clear colour or starting edge setting gives 0, since it affects the picture from the
// first draw on.
size_t Painter::SamePrefix(const Record& a, const Record& b) {
  if (!(a.clear == b.clear) || a.softEdges != b.softEdges) return 0;
  const size_t n = std::min(a.commands.size(), b.commands.size());
  auto sameDiscs = [](const Disc& x, const Disc& y) {
    return x.center == y.center && x.radius == y.radius && x.color == y.color;
  };
  for (size_t i = 0; i < n; ++i) {
    const Command& c = a.commands[i];
    if (!(c == b.commands[i])) return i;
    // A command holds only a range into the shared lists, so equal commands can still stand for
    // different discs, glyphs or points. The contents are compared too, using the same range in
    // both records.
    if (c.op == Command::Op::FillDiscs &&
        !std::equal(a.discs.begin() + c.first, a.discs.begin() + c.first + c.count, b.discs.begin() + c.first, sameDiscs))
      return i;
    if (c.op == Command::Op::DrawGlyphs &&
        !std::equal(a.glyphs.begin() + c.first, a.glyphs.begin() + c.first + c.count, b.glyphs.begin() + c.first))
      return i;
    if ((c.op == Command::Op::FillConvexPolygon || c.op == Command::Op::DrawPolyline) &&
        !std::equal(a.points.begin() + c.first, a.points.begin() + c.first + c.count, b.points.begin() + c.first))
      return i;
  }
  // One record may simply be longer than the other, which is why EndFrame checks this count
  // against both sizes.
  return n;
}

// Keeps the picture as it stands after the first `commands` draws, along with the clips, alphas
// and edge setting in force there, so a replay can resume between a push and its pop. Needs a
// software frame with four bytes per pixel, which EndFrame checks.
void Painter::TakeSnapshot(size_t commands) {
  SDL_RenderFlush(renderer_);
  const size_t rowWords = static_cast<size_t>(softwareFrame_->w);
  snapshot_.pixels.resize(rowWords * softwareFrame_->h);
  // Copied row by row because the frame's pitch may include padding, while the snapshot is packed
  // tightly.
  for (int y = 0; y < softwareFrame_->h; ++y)
    std::memcpy(snapshot_.pixels.data() + rowWords * y, static_cast<uint8_t*>(softwareFrame_->pixels) + y * softwareFrame_->pitch,
                rowWords * 4);
  snapshot_.commands = commands;
  snapshot_.clips = clips_;
  snapshot_.alphas = alphas_;
  snapshot_.softEdges = softEdges_;
}

void Painter::RestoreSnapshot() {
  // Anything still queued must land now, or it would be drawn over the restored pixels later.
  SDL_RenderFlush(renderer_);
  const size_t rowWords = static_cast<size_t>(softwareFrame_->w);
  for (int y = 0; y < softwareFrame_->h; ++y)
    std::memcpy(static_cast<uint8_t*>(softwareFrame_->pixels) + y * softwareFrame_->pitch, snapshot_.pixels.data() + rowWords * y,
                rowWords * 4);
  clips_ = snapshot_.clips;
  alphas_ = snapshot_.alphas;
  softEdges_ = snapshot_.softEdges;
  // Only the painter's own lists were put back; the renderer still has to be given the clip.
  ApplyClip();
}

void Painter::NoteTextureChange() { ++gTextureChanges; }

// While a frame is being noted, its commands may hold this pointer, so destruction waits until
// EndFrame has replayed them. Outside a frame it happens at once.
void Painter::ReleaseTexture(SDL_Texture* texture) {
  if (!texture) return;
  NoteTextureChange();
  if (recording_) {
    released_.push_back(texture);
  } else {
    SDL_DestroyTexture(texture);
  }
}

void Painter::SetSoftEdges(bool on) {
  softEdges_ = on;
  // Also noted as a command, so the replay switches at the same place between draws.
  if (recording_) Note({Command::Op::SoftEdges, {on ? 1.0f : 0.0f}});
}

// Returns an index rather than a pointer, since the list may move as later draws add to it.
uint32_t Painter::NotePoints(std::span<const Vec2> points) {
  const auto first = static_cast<uint32_t>(record_.points.size());
  record_.points.insert(record_.points.end(), points.begin(), points.end());
  return first;
}

void Painter::BeginFrame(Color clearColor) {
  ResetState();
  record_.Clear();
  record_.clear = clearColor;
  record_.softEdges = softEdges_;
  // Without a renderer nothing is noted, and EndFrame returns at once.
  recording_ = renderer_ != nullptr;
}

void Painter::EndFrame() {
  if (!recording_) return;
  // Must be off before Replay, whose calls to the draw methods would otherwise be noted into the
  // record it is reading.
  recording_ = false;
  ResetState();
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  int size[2] = {0, 0};
  SDL_GetRendererOutputSize(renderer_, &size[0], &size[1]);
  const uint64_t changes = gTextureChanges.load();
  const bool sameTarget = target == shownTarget_ && size[0] == shownSize_[0] && size[1] == shownSize_[1] &&
                          changes == shownTextureChanges_;
  const size_t same = sameTarget ? SamePrefix(record_, shown_) : 0;
  // Skipping the frame needs a match over the full length of both records. With 10 draws shown and
  // 12 noted, 10 may agree, yet the last two still have to be drawn.
  lastFrameDrawn_ = !(sameTarget && same == record_.commands.size() && same == shown_.commands.size());
  if (lastFrameDrawn_) {
    // The snapshot only serves the software frame, whose pixels it copies.
    const bool snapshots = softwareFrame_ && !target && softwareFrame_->format->BytesPerPixel == 4;
    // A snapshot is usable only if all the draws in it are unchanged. One taken at 40 is dropped
    // when the frames part at 35, but kept when they part at 50, and then the replay starts from
    // 40.
    if (!snapshots || same < snapshot_.commands) snapshot_.commands = 0;
    if (snapshot_.commands > 0) {
      RestoreSnapshot();
      Replay(record_, snapshot_.commands);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, record_.clear.R8(), record_.clear.G8(), record_.clear.B8(), record_.clear.A8());
      SDL_RenderClear(renderer_);
      // Twice in a row the frame changed from the same draw on: what lies before it is kept next time.
      const bool steady = snapshots && same > 0 && same == lastDivergence_;
      // Passing 0 takes no snapshot. If two drawn frames in a row first differ at draw 30, this
      // replay stores the picture just before draw 30, and the next frame can start there.
      Replay(record_, 0, steady ? same : 0);
    }
    lastDivergence_ = same;
    ResetState();
    // The noted frame becomes the one to compare with, and the old one's storage is reused by the
    // next BeginFrame.
    std::swap(record_, shown_);
    shownTarget_ = target;
    shownSize_[0] = size[0], shownSize_[1] = size[1];
    // Read again rather than taken from `changes`, because the replay itself may clear the disc
    // textures and raise the counter; the older value would force a needless redraw next frame.
    shownTextureChanges_ = gTextureChanges.load();
  }
  // Only after the replay, which may have drawn with these textures.
  for (SDL_Texture* texture : released_) SDL_DestroyTexture(texture);
  released_.clear();
}

// Makes the noted draws from `first` on by calling the ordinary draw methods. A nonzero `first`
// relies on RestoreSnapshot having just set up the pixels and state; a nonzero `snapshotAt` stores
// a snapshot before that draw.
void Painter::Replay(const Record& record, size_t first, size_t snapshotAt) {
  using Op = Command::Op;
  // When resuming later in the record, the setting comes from the snapshot instead, since a noted
  // command may have changed it in between.
  if (first == 0) softEdges_ = record.softEdges;
  auto points = [&](const Command& c) { return std::span<const Vec2>(record.points).subspan(c.first, c.count); };
  auto maskedDisc = [&](const Command& c) {
    const Disc disc{{c.v[0], c.v[1]}, c.v[2], c.color};
    return c.op == Op::FillCircle && FromMask(disc) ? std::optional<Disc>(disc) : std::nullopt;
  };
  const size_t count = record.commands.size();
  // Makes DrawGlyphs leave its batch waiting, so runs separated by other draws can be joined.
  replaying_ = true;
  for (size_t i = first; i < count; ++i) {
    if (snapshotAt > 0 && i == snapshotAt) {
      // The waiting glyphs come from draws before this point, so they must be in the pixels the
      // snapshot copies.
      SubmitGlyphs();
      TakeSnapshot(i);
    }
    const Command& c = record.commands[i];
    // Alpha and edge changes can pass a waiting batch, whose vertices already hold their colour.
    // Clip changes cannot: ReachOf gives them no reach, so the glyphs go out under the clip they
    // were noted with.
    if (glyphBatch_ && c.op != Op::DrawGlyphs && c.op != Op::PushAlpha && c.op != Op::PopAlpha &&
        c.op != Op::SoftEdges) {
      // Glyphs noted before go first unless this draw cannot touch them.
      const std::optional<Box> reach = ReachOf(c, record);
      // With glyphs waiting over x 0 to 50, a brick from 60 to 110 reaches 58 to 112 with its
      // margin, so it can be drawn ahead of them; one starting at 51 reaches back to 49 and, if
      // the rows overlap too, sends them out first.
      if (!reach || reach->Meets(glyphReach_)) SubmitGlyphs();
    }
    if (std::optional<Disc> disc = maskedDisc(c)) {
      // Small circles one after another (balls drawn an object at a time) go out as one batch.
      runDiscs_.assign(1, *disc);
      // The run stops short of the snapshot draw; swallowing it here would skip the check at the
      // top of the loop, and no snapshot would be taken.
      while (i + 1 < count && i + 1 != snapshotAt)
        if (std::optional<Disc> next = maskedDisc(record.commands[i + 1])) {
          runDiscs_.push_back(*next);
          ++i;
        } else {
          break;
        }
      SubmitGlyphs();  // the run reaches past the first circle's reach, checked above
      // This goes past FillCircle and FillDiscs, so the renderer and clip are checked here.
      if (renderer_ && !ClipIsEmpty()) FillMaskedDiscs(runDiscs_);
      continue;
    }
    const float* v = c.v;
    switch (c.op) {
      case Op::FillRect: FillRect({v[0], v[1], v[2], v[3]}, c.color, {{v[4], v[5]}, v[6]}); break;
      case Op::StrokeRect: StrokeRect({v[0], v[1], v[2], v[3]}, v[4], c.color); break;
      case Op::FillRoundedRect: FillRoundedRect({v[0], v[1], v[2], v[3]}, v[4], c.color); break;
      case Op::StrokeRoundedRect: StrokeRoundedRect({v[0], v[1], v[2], v[3]}, v[4], v[5], c.color); break;
      case Op::FillCircle: FillCircle({v[0], v[1]}, v[2], c.color); break;
      case Op::FillDiscs: FillDiscs(std::span<const Disc>(record.discs).subspan(c.first, c.count)); break;
      case Op::StrokeCircle: StrokeCircle({v[0], v[1]}, v[2], v[3], c.color); break;
      case Op::FillConvexPolygon: FillConvexPolygon(points(c), c.color, {{v[0], v[1]}, v[2]}); break;
      case Op::FillRegularPolygon:
        FillRegularPolygon({v[0], v[1]}, v[2], static_cast<int>(v[3]), v[4], c.color);
        break;
      case Op::DrawLine: DrawLine({v[0], v[1]}, {v[2], v[3]}, v[4], c.color); break;
      case Op::DrawPolyline: DrawPolyline(points(c), v[3], c.color, {{v[0], v[1]}, v[2]}); break;
      case Op::DrawTexture: {
        const SDL_Rect source{c.source[0], c.source[1], c.source[2], c.source[3]};
        // A negative source width marks a draw noted without a source rect, passed on as null.
        DrawTexture(c.texture, c.source[2] < 0 ? nullptr : &source, {v[0], v[1], v[2], v[3]}, c.color, v[4]);
        break;
      }
      case Op::DrawGlyphs:
        DrawGlyphs(*c.sheet, std::span<const GlyphQuad>(record.glyphs).subspan(c.first, c.count), c.color);
        break;
      case Op::PushClip: PushClip({v[0], v[1], v[2], v[3]}); break;
      case Op::PopClip: PopClip(); break;
      case Op::PushAlpha: PushAlpha(v[0]); break;
      case Op::PopAlpha: PopAlpha(); break;
      case Op::SoftEdges: SetSoftEdges(v[0] != 0); break;
    }
  }
  // Glyphs at the end of the frame have no later draw to push them out.
  SubmitGlyphs();
  replaying_ = false;
}

}  // namespace eng
