#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {
class GameObject;
}

/// How the shared pieces (bricks, items, balls) reach the field they belong to. Classic pieces
/// (type 1000) report to the classic screen's board and shooter; the daily challenge installs
/// its own field here while it plays.
namespace game {

class Board;
class Player;
class UIGame;
class NewBrick;
class NewBall;

inline constexpr int32_t kClassicType = 1000;

/// Side of one cell in canvas units: 100 on the classic board, 80 on the challenge board.
[[nodiscard]] constexpr float CellSize(int32_t type) { return type == kClassicType ? 100.0f : 80.0f; }

/// Parents a brick or item under `parent` at scale one and stands it on cell (row, column) of
/// the field its type belongs to.
void PlaceOnCell(eng::GameObject& piece, eng::GameObject* parent, int32_t row, int32_t column, int32_t type);

/// The classic screen, its board and its shooter; null before the app controller exists.
[[nodiscard]] UIGame* ClassicScreen();
[[nodiscard]] Board* ClassicBoard();
[[nodiscard]] Player* ClassicPlayer();

/// What a piece of the daily challenge needs from its field. Installed by the challenge screen
/// (not owned here); null while no challenge field exists.
class ChallengeLink {
 public:
  virtual ~ChallengeLink() = default;
  virtual void RemoveBrickItem(int32_t row, int32_t column) = 0;
  virtual void RemoveOtherItem(int32_t row, int32_t column) = 0;
  virtual void UpdateBrickValue(int32_t row, int32_t column) = 0;
  virtual void SetBrickValue(int32_t row, int32_t column, int32_t value) = 0;
  [[nodiscard]] virtual std::vector<NewBrick*> GetRowBricks(int32_t rowIndex) = 0;
  [[nodiscard]] virtual std::vector<NewBrick*> GetColumnBricks(int32_t columnIndex) = 0;
  [[nodiscard]] virtual std::vector<NewBrick*> GetCrossBricks(int32_t rowIndex, int32_t columnIndex) = 0;
  /// A brick broke: the challenge board checks whether the level is cleared.
  virtual void CheckFinishGame() = 0;
  /// The extra-ball pick-up: one more ball for the next volley.
  virtual void AddBallToVolley() = 0;
  /// The coin label.
  virtual void UpdateDataState() = 0;
  /// The challenge shooter splits a ball that touched a faker.
  virtual void CreateFakerBall(NewBall* ball) = 0;

  [[nodiscard]] static ChallengeLink* Current() { return current_; }
  static void Install(ChallengeLink* link) { current_ = link; }

 private:
  static inline ChallengeLink* current_ = nullptr;
};

/// The challenge link, or null with a warning naming the piece that needed it.
[[nodiscard]] ChallengeLink* RequireChallengeLink(const char* who);

/// Calls `report` with the field a piece of type `type` belongs to: the classic board, or the
/// challenge link (warning as RequireChallengeLink when there is none). Both answer the pieces'
/// calls under the same names. Without a field nothing is called and the result is empty.
template <class Report>
auto WithField(int32_t type, const char* who, Report&& report) -> decltype(report(std::declval<ChallengeLink&>())) {
  using Result = decltype(report(std::declval<ChallengeLink&>()));
  if (type == kClassicType) {
    if (Board* board = ClassicBoard()) return report(*board);
  } else if (ChallengeLink* link = RequireChallengeLink(who)) {
    return report(*link);
  }
  return Result();
}

}  // namespace game
