#pragma once
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/platform/DiscSpans.h"
#include "engine/platform/GlyphAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Vertex;
struct SDL_Surface;

namespace eng {

/// A turn of a shape by `degrees` (clockwise on screen, y down) around `center`, in screen pixels.
struct Turn {
  Vec2 center;
  float degrees = 0;
};

/// Immediate-mode 2D drawing in screen pixels (y down) onto a borrowed renderer; destroy it before
/// the renderer. Shapes get a one-pixel soft edge; a clip stack and a global alpha stack apply to every draw.
/// With the software renderer's own frame in memory (`softwareFrame`, the surface the renderer was
/// made on), discs are written straight into it while the renderer draws to that frame.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer, SDL_Surface* softwareFrame = nullptr);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  /// Drops any clip and alpha left over from the last frame.
  void ResetState();

  /// Starts a kept frame: the draws until EndFrame are noted, not drawn. The renderer's target
  /// must still hold the picture of the last kept frame (it is not cleared before).
  void BeginFrame(Color clearColor);
  /// Ends a kept frame: when its draws are those of the last one, on the same target, with no
  /// texture gone or changed since, the picture is left as it is; otherwise the target is cleared
  /// and every draw made.
  void EndFrame();
  /// Whether the last EndFrame drew (false: the picture was kept).
  [[nodiscard]] bool LastFrameDrawn() const { return lastFrameDrawn_; }
  /// Says that a texture drawn through a painter was destroyed or changed, so that no painter
  /// keeps a picture that may show it. Call before destroying such a texture.
  static void NoteTextureChange();
  /// Destroys `texture` once no noted draw can still use it (at once outside a kept frame).
  void ReleaseTexture(SDL_Texture* texture);

  void FillRect(Rect rect, Color color, Turn turn = {});
  void StrokeRect(Rect rect, float thickness, Color color);
  void FillRoundedRect(Rect rect, float radius, Color color);
  void StrokeRoundedRect(Rect rect, float radius, float thickness, Color color);
  void FillCircle(Vec2 center, float radius, Color color);
  /// Many discs in one go (a volley's balls), later ones on top, each looking as FillCircle draws it.
  void FillDiscs(std::span<const Disc> discs);
  /// A ring whose centre line has `radius`.
  void StrokeCircle(Vec2 center, float radius, float thickness, Color color);
  void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color, Turn turn = {});
  /// `points` in order around a convex outline (either winding).
  void FillConvexPolygon(std::span<const Vec2> points, Color color, Turn turn = {});
  /// A regular polygon with a corner at `rotationDegrees` from straight up (0: a triangle points up).
  void FillRegularPolygon(Vec2 center, float radius, int sides, float rotationDegrees, Color color);
  void DrawLine(Vec2 p0, Vec2 p1, float thickness, Color color);
  void DrawPolyline(std::span<const Vec2> points, float thickness, Color color, Turn turn = {});
  /// Dashes of `dashLength` pixels with `gapLength` between them, running on across corners.
  void DrawDashedLine(std::span<const Vec2> points, float thickness, float dashLength, float gapLength, Color color);
  /// Dots of `dotRadius` every `spacing` pixels along the polyline, the first on its start.
  void DrawDottedLine(std::span<const Vec2> points, float dotRadius, float spacing, Color color);
  /// Draws `source` (whole texture when null) into `dest`, tinted and faded by the global alpha.
  void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, Rect dest, Color tint = colors::kWhite,
                   float rotationDegrees = 0);

  /// One run of glyphs from `sheet` (GlyphAtlas::Layout), tinted and faded by the global alpha; the
  /// sheet must outlive every frame that draws it. In a kept frame, the runs of one sheet go out as
  /// one batch as long as nothing drawn between them can touch them. On the software frame, where a
  /// run's glyphs overlap, its ink is laid once, as in the run rendered whole.
  void DrawGlyphs(const GlyphSheet& sheet, std::span<const GlyphQuad> quads, Color tint);

  /// Restricts drawing to `rect` intersected with the current clip.
  void PushClip(Rect rect);
  void PopClip();
  /// True when the current clip leaves nothing visible.
  [[nodiscard]] bool ClipIsEmpty() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

  /// Multiplies every colour's alpha by `alpha` (nested pushes multiply).
  void PushAlpha(float alpha);
  void PopAlpha();
  [[nodiscard]] float GlobalAlpha() const { return alphas_.empty() ? 1.0f : alphas_.back(); }

  /// Soft one-pixel edges on shapes (on by default); off gives hard edges.
  void SetSoftEdges(bool on);

  [[nodiscard]] SDL_Renderer* Renderer() const { return renderer_; }

 private:
  /// One noted draw: what it is and its arguments in order.
  struct Command {
    enum class Op : uint8_t {
      FillRect, StrokeRect, FillRoundedRect, StrokeRoundedRect, FillCircle, FillDiscs, StrokeCircle,
      FillConvexPolygon, FillRegularPolygon, DrawLine, DrawPolyline, DrawTexture, DrawGlyphs, PushClip, PopClip,
      PushAlpha, PopAlpha, SoftEdges
    };
    Op op = Op::FillRect;
    float v[8] = {};
    Color color;
    SDL_Texture* texture = nullptr;
    int source[4] = {};  // DrawTexture's source rect, w < 0 for the whole texture
    uint32_t first = 0, count = 0;  // its points, discs or glyphs
    const GlyphSheet* sheet = nullptr;
    bool operator==(const Command&) const = default;
  };
  struct Record {
    std::vector<Command> commands;
    std::vector<Vec2> points;
    std::vector<Disc> discs;
    std::vector<GlyphQuad> glyphs;
    Color clear;
    bool softEdges = true;
    bool operator==(const Record&) const;
    void Clear();
  };
  /// The software frame's picture after the first `commands` draws of the shown record, and the
  /// clips, fades and edge style in force there: a frame that differs only after them starts from it.
  struct Snapshot {
    std::vector<uint32_t> pixels;
    size_t commands = 0;  // 0: none
    std::vector<Rect> clips;
    std::vector<float> alphas;
    bool softEdges = true;
  };
  /// An axis-aligned box on the target, in pixels.
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    static Box Around(Vec2 p, float radius);
    static Box Of(Rect r, float grow);
    Box operator|(const Box& other) const;
    [[nodiscard]] bool Meets(const Box& other) const;
  };
  /// Where a noted draw can leave ink, when it is a shape with a known reach.
  [[nodiscard]] static std::optional<Box> ReachOf(const Command& command, const Record& record);

  void Note(Command command) { record_.commands.push_back(command); }
  uint32_t NotePoints(std::span<const Vec2> points);
  /// How many leading draws of `a` and `b` are the same, with their points and discs.
  static size_t SamePrefix(const Record& a, const Record& b);
  /// Makes the draws of `record` from `first` on; at `snapshotAt` (when one is asked) it keeps a snapshot.
  void Replay(const Record& record, size_t first = 0, size_t snapshotAt = 0);
  void TakeSnapshot(size_t commands);
  void RestoreSnapshot();

  struct DiscTexture {
    SDL_Texture* texture = nullptr;
    int size = 0;  // square side in pixels, the disc centred in it
  };

  bool Visible(Color color) const;
  /// Whether a disc comes from a cached mask (small and soft), else from an outline.
  [[nodiscard]] bool FromMask(const Disc& disc) const;
  /// Whether discs go straight into the software frame (the renderer draws to it right now).
  [[nodiscard]] bool DrawsStraight() const;
  void FillMaskedDiscs(std::span<const Disc> discs);
  const DiscTexture* DiscTextureFor(float radius);
  void SubmitTextured(SDL_Texture* texture);
  /// Adds a run's quads to the batch of `sheet` (drawn first when it is another sheet's).
  void BatchGlyphs(const GlyphSheet& sheet, std::span<const GlyphQuad> quads, Color tint);
  void SubmitGlyphs();
  void ClearDiscs();
  const std::vector<Vec2>& UnitCircle(int segments);
  void AppendArc(Vec2 center, float radius, float startDegrees, int segments);
  void AppendRectPath(Rect rect);
  void AppendRoundedRectPath(Rect rect, float radius);
  void ApplyTurn(Turn turn);
  /// Fills path_; an opaque fill may name a `core`, an axis-aligned rect on whole pixels inside the
  /// outline, that is filled as a plain rect.
  void FillPath(Color color, bool softEdge, const Rect* core = nullptr);
  void StrokePath(float thickness, Color color, bool closed);
  void Submit(size_t opaqueIndexCount = 0);
  void ApplyClip();

  SDL_Renderer* renderer_;
  SDL_Surface* softwareFrame_;
  DiscSpans spans_;
  std::vector<Vec2> path_;
  std::vector<Vec2> normals_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<std::vector<Vec2>> unitCircles_;
  std::vector<Rect> clips_;
  std::vector<float> alphas_;
  std::map<int, DiscTexture> discs_;  // by radius in quarter pixels
  bool softEdges_ = true;
  float vertexOffset_ = 0;
  bool recording_ = false;
  bool lastFrameDrawn_ = true;
  Record record_, shown_;  // this frame's draws, and those of the picture on the target
  SDL_Texture* shownTarget_ = nullptr;
  int shownSize_[2] = {-1, -1};
  uint64_t shownTextureChanges_ = 0;
  std::vector<SDL_Texture*> released_;
  Snapshot snapshot_;
  std::vector<Disc> runDiscs_;  // a run of circles drawn as one batch
  const GlyphSheet* glyphBatch_ = nullptr;  // whose quads glyphVertices_ holds, not yet drawn
  std::vector<SDL_Vertex> glyphVertices_;
  std::vector<int> glyphIndices_;
  Box glyphReach_;
  bool replaying_ = false;
  std::vector<uint8_t> glyphInk_;  // a run's coverage, for the software frame
  size_t lastDivergence_ = 0;  // where the last drawn frame first differed from the one before
};

}  // namespace eng
