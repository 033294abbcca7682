// Kept frames: the draws of a frame are noted, and made only when they differ from those of the
// picture already on the target, so a frame in which nothing moved costs no drawing at all.
#include "engine/platform/Painter.h"

#include <SDL.h>

#include <atomic>

#include "engine/services/Log.h"

namespace eng {
namespace {
std::atomic<uint64_t> gTextureChanges{0};
}  // namespace

bool Painter::Record::operator==(const Record& other) const {
  return clear == other.clear && softEdges == other.softEdges && commands == other.commands &&
         points == other.points && discs.size() == other.discs.size() &&
         std::equal(discs.begin(), discs.end(), other.discs.begin(), [](const Disc& a, const Disc& b) {
           return a.center == b.center && a.radius == b.radius && a.color == b.color;
         });
}

void Painter::Record::Clear() {
  commands.clear();
  points.clear();
  discs.clear();
}

void Painter::NoteTextureChange() { ++gTextureChanges; }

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
  if (recording_) Note({Command::Op::SoftEdges, {on ? 1.0f : 0.0f}});
}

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
  recording_ = renderer_ != nullptr;
}

void Painter::EndFrame() {
  if (!recording_) return;
  recording_ = false;
  ResetState();
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  int size[2] = {0, 0};
  SDL_GetRendererOutputSize(renderer_, &size[0], &size[1]);
  const uint64_t changes = gTextureChanges.load();
  lastFrameDrawn_ = !(target == shownTarget_ && size[0] == shownSize_[0] && size[1] == shownSize_[1] &&
                      changes == shownTextureChanges_ && record_ == shown_);
  if (lastFrameDrawn_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, record_.clear.R8(), record_.clear.G8(), record_.clear.B8(), record_.clear.A8());
    SDL_RenderClear(renderer_);
    Replay(record_);
    ResetState();
    std::swap(record_, shown_);
    shownTarget_ = target;
    shownSize_[0] = size[0], shownSize_[1] = size[1];
    shownTextureChanges_ = gTextureChanges.load();
  }
  for (SDL_Texture* texture : released_) SDL_DestroyTexture(texture);
  released_.clear();
}

void Painter::Replay(const Record& record) {
  using Op = Command::Op;
  softEdges_ = record.softEdges;
  auto points = [&](const Command& c) { return std::span<const Vec2>(record.points).subspan(c.first, c.count); };
  for (const Command& c : record.commands) {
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
        DrawTexture(c.texture, c.source[2] < 0 ? nullptr : &source, {v[0], v[1], v[2], v[3]}, c.color, v[4]);
        break;
      }
      case Op::PushClip: PushClip({v[0], v[1], v[2], v[3]}); break;
      case Op::PopClip: PopClip(); break;
      case Op::PushAlpha: PushAlpha(v[0]); break;
      case Op::PopAlpha: PopAlpha(); break;
      case Op::SoftEdges: SetSoftEdges(v[0] != 0); break;
    }
  }
}

}  // namespace eng
