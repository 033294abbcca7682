#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "play/FieldGrid.h"
#include "scene/PiecePrefabs.h"
#include "scene/PlayLayout.h"

/// The parts the two game screens share: the field between its walls with the bottom border and
/// the deadline, the board's container, the launcher, the drag hint, the top bar's pause button
/// and coins, and the bottom bar's props and in-turn buttons. Each screen adds its own labels.
/// Where they all stand is the shared play layout (scene/PlayLayout.h): the field magnified to
/// the screen's width, the bars as wide as its frame above and below it.
namespace game {

class Player;
class PlayField;

/// Geometry of a field in field units, with the launcher line at y 0 and the field's left edge
/// at x 0; the play layout magnifies it on the canvas.
struct FieldLayout {
  FieldGrid grid;
  /// Top wall: above the row where a new floor grows in.
  float fieldHeight = 930;
  /// Centre of the newest floor once the field has moved; older floors stand one cell lower each.
  float newestFloorCentreY = 780;
  /// The deadline trigger: a brick one floor beyond the warning distance overlaps it, the
  /// warning row stays clear of it even while a slide overshoots.
  float deadlineTopY = 95;
  float deadlineBottomY = 10;
  /// The launcher line's height in the world, in field units: where the physics has the field
  /// (the layout on the canvas never moves it).
  float worldLauncherY = -430;
  /// Launcher zone shown under the launcher line.
  float belowLine = 80;
  /// Frame drawn around the field.
  float framePad = 12;

  [[nodiscard]] constexpr float Width() const { return grid.Width(); }
  /// The field's measures and world placement for the play layout; the field is centred on the
  /// world's vertical axis.
  [[nodiscard]] constexpr play_layout::FieldSize Size() const {
    return {Width(), fieldHeight, belowLine, framePad,
            eng::Vec2{-Width() / 2, worldLauncherY} * play_layout::kWorldUnitsPerFieldUnit};
  }
};

/// Seven 100-unit columns; a brick seven floors below the newest (centre 80) overlaps the deadline,
/// the warning row (six below, from 130 up) does not.
inline constexpr FieldLayout kClassicFieldLayout{kClassicGrid};
/// Nine 80-unit columns and ten floors in view: a level starts with its first ten floors on the
/// field, the lowest nine below the newest (from 92 up, 27 above the deadline); a brick ten below
/// the newest (from 12 to 88) overlaps the deadline.
inline constexpr FieldLayout kChallengeFieldLayout{kChallengeGrid, 970, 850, 65, 10};

/// Radius of a ball in canvas units (the ball template uses the same size).
inline constexpr float kFieldBallRadius = kBallRadiusCanvas;

struct FieldParts {
  eng::GameObject* field = nullptr;  ///< the field's rect; its lower-left corner is the launcher line's left end
  eng::GameObject* clip = nullptr;   ///< pieces are clipped to it while they slide in from above
  eng::GameObject* deadline = nullptr;
  eng::Image* deadlineMark = nullptr;
  eng::Image* deadlineGlow = nullptr;  ///< clear until the deadline lights
};

/// The field under `screen`: its back, column guides, deadline mark, clip, walls, the bottom
/// border and the deadline trigger (the screen adds its deadline component).
FieldParts BuildField(eng::GameObject* screen, const FieldLayout& layout);

/// The board's object under `clip` at its start position and its piece container (returned),
/// placed so that the newest floor's centre ends at layout.newestFloorCentreY.
eng::GameObject* BuildBoardObject(eng::GameObject* clip, const FieldLayout& layout, eng::GameObject** pieces);

/// A board of type BoardT on the field's board object, its pieces going into the container.
template <class BoardT>
BoardT* AddBoard(const FieldParts& field, const FieldLayout& layout) {
  eng::GameObject* pieces = nullptr;
  auto* board = BuildBoardObject(field.clip, layout, &pieces)->AddComponent<BoardT>();
  board->mBrickParent = pieces;
  return board;
}

/// Lights the field's deadline mark while a brick of `board` pulses in its warning row
/// (`warningDistance` floors below the newest).
void AddDeadlineAlarm(const FieldParts& field, PlayField* board, int32_t warningDistance);

/// A game screen's root under `canvas`, named `name`, on the UI layer, over the background.
eng::GameObject* BuildScreenRoot(eng::GameObject* canvas, const char* name);

struct LauncherParts {
  eng::GameObject* gun = nullptr;
  eng::GameObject* ball = nullptr;
  eng::Text* count = nullptr;
  eng::GameObject* aim = nullptr;
};
LauncherParts BuildLauncher(eng::GameObject* field, const FieldLayout& layout);

/// The drag hint under `screen`, over the deadline zone just above the launcher, where no brick
/// of a game in play can stand.
eng::GameObject* BuildDragGuide(eng::GameObject* screen, const FieldLayout& layout);

/// What the screen's buttons do.
struct FieldButtons {
  std::function<void()> pause, halve, breakRow, ballsDown, speedUp;
};

/// The buttons of a game screen: each calls the handler of the same name while the screen lives.
template <class Screen>
FieldButtons ScreenButtons(eng::Handle<Screen> game) {
  FieldButtons buttons;
  buttons.pause = [game] { if (game) game->PauseGame(); };
  buttons.halve = [game] { if (game) game->BricksCutValue(); };
  buttons.breakRow = [game] { if (game) game->BricksCutRow(); };
  buttons.ballsDown = [game] { if (game) game->FallDownBalls(); };
  buttons.speedUp = [game] { if (game) game->BallsSpeedUp(); };
  return buttons;
}

/// The top bar under `screen`, over the field's frame (pause button on the left, coins on the
/// right; the screen puts its own labels in the middle); returns the coin label.
eng::Text* BuildTopBar(eng::GameObject* screen, const FieldLayout& layout, eng::GameObject** bar,
                       const FieldButtons& buttons);
/// The top bar's big number in the middle (the score) and the line under it.
eng::Text* AddTopBarTitle(eng::GameObject* bar, const std::string& text);
eng::Text* AddTopBarSubtitle(eng::GameObject* bar, const char* name, const std::string& text, eng::Color color,
                             float width);

/// The bottom bar (props between turns, recall and speed-up during a turn), the drag line, and
/// the shooter `addShooter` puts on the screen's "Player" object, wired to them and the launcher.
Player& BuildBottomBarAndShooter(eng::GameObject* screen, const FieldLayout& layout, const LauncherParts& launcher,
                                 const FieldButtons& buttons,
                                 const std::function<Player&(eng::GameObject*)>& addShooter);

}  // namespace game
