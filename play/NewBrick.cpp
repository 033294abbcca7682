/*
 * Keeps a brick's remaining hits in mRank and shows them as its number and face colour. A contact
 * with a ball in play or a laser's walk reaches BrickHit, which either lowers the value or, at
 * zero, hands over to BrickDead for the burst, the cleared cell and the destruction. CutValue
 * halves the value without ever breaking the brick. Changes to the value are passed to the field
 * by row and column.
 */
#include "play/NewBrick.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/tween/Tween.h"
#include "play/FieldContext.h"
#include "play/FieldController.h"
#include "play/FieldLinks.h"
#include "play/LayerManager.h"
#include "play/PlayField.h"
#include "play/Speaker.h"

namespace game {
namespace {
constexpr float kWarningScale = 1.5f;
constexpr float kWarningSeconds = 0.5f;

// C++ keeps the sign of a remainder, so -1 % 4 is -1; adding n makes it 3, a valid index. An n of
// zero gives 0 instead of dividing by zero.
int PositiveMod(int value, int n) { return n > 0 ? ((value % n) + n) % n : 0; }
}  // namespace

NewBrick* NewBrick::Create(int32_t type) {
  // A non-classic type is appended to the name: type 7 loads "Prefabs/NewBrick7".
  std::string path = type == kClassicType ? "Prefabs/NewBrick" : "Prefabs/NewBrick" + std::to_string(type);
  NewBrick* brick = eng::Prefabs::Instantiate<NewBrick>(path);
  if (brick) brick->mType = type;
  return brick;
}

void NewBrick::Awake() {
  using eng::Color;
  // UpdateState indexes these lists modulo 8 and 4, so their lengths must stay in step with those
  // numbers.
  mColorsList = {Color::FromBytes(60, 100, 230), Color::FromBytes(40, 160, 210), Color::FromBytes(0, 180, 180),
                 Color::FromBytes(40, 180, 140), Color::FromBytes(60, 100, 230), Color::FromBytes(40, 160, 210),
                 Color::FromBytes(0, 180, 180),  Color::FromBytes(240, 180, 30)};
  mDoubleColorsList = {Color::FromBytes(230, 60, 100), Color::FromBytes(210, 50, 230), Color::FromBytes(240, 120, 30),
                       Color::FromBytes(160, 50, 230)};
}

void NewBrick::Start() { UpdateState(); }

bool NewBrick::IsClassic() const { return mType == kClassicType; }

eng::Color NewBrick::FaceColor() const { return mFace ? mFace->color : eng::colors::kWhite; }

void NewBrick::Init(eng::GameObject* parent, int32_t row, int32_t column, int32_t rank) {
  PlaceOnCell(*gameObject(), parent, row, column, mType);
  if (mRankText) mRankText->transform().SetLocalScale(1);
  mRow = row;
  mColumn = column;
  mRank = rank <= 0 ? 1 : rank;
  // In row 4 a rank of 6 is double and a rank of 5 is not. Hits and cuts leave the flag alone, so
  // the brick keeps its palette as mRank drops.
  mIsDouble = mRank > row + 1;
  UpdateState();
  // Starts from nothing; OutBack carries the scale a little past 1 before it settles.
  transform().SetLocalScale(0);
  eng::tween::Scale(gameObject(), {1, 1}, IsClassic() ? kClassicGrowSeconds : kChallengeGrowSeconds,
                    eng::Ease::OutBack);
}

void NewBrick::UpdateState() {
  if (mRankText) mRankText->SetText(std::to_string(mRank));
  if (!mFace) return;
  if (IsClassic()) {
    mFace->color = mIsDouble ? mDoubleColorsList[PositiveMod(mRank, 4)] : mColorsList[PositiveMod(mRank, 8)];
  } else if (!mChallengeColorList.empty()) {
    int n = static_cast<int>(mChallengeColorList.size());
    // With five colours and rank 5, a plain brick takes index 4 and a double one wraps to 0.
    mFace->color = mChallengeColorList[PositiveMod(mIsDouble ? mRank : mRank - 1, n)];
  }
}

void NewBrick::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (collision.otherLayer == ContextOf(mType).Layers()->LayerBall) BrickHit();
}

void NewBrick::BrickHit() {
  // A brick already at zero ignores further hits, so it can't be counted as broken twice.
  if (mRank <= 0) return;
  mRank -= 1;
  if (mRank == 0) {
    // Captures the type by value, so the callback needs nothing from the brick.
    BrickDead([type = mType] {
      if (PlayField* field = FieldOf(type, "NewBrick")) field->OnBrickBroken();
    });
    return;
  }
  ContextOf(mType).Sound()->PlayHitBrick();
  if (mTextScaleAnim) mTextScaleAnim->Restart();
  UpdateState();
  if (PlayField* field = FieldOf(mType, "NewBrick")) field->UpdateBrickValue(mRow, mColumn);
}

void NewBrick::ShowBreakEffect() {
  FieldController* control = AppController();
  if (!control) return;
  eng::Vec3 position = transform().position();
  if (IsClassic())
    control->ShowBrickBreakEffect(position, FaceColor());
  else
    control->ShowBrickBreakChallengeEffect(position, FaceColor());
}

// The burst comes first, while position and colour can still be read. The cell is cleared before
// checkPoint runs, so the field's check no longer finds this brick there. Destruction comes last.
void NewBrick::BrickDead(Callback<> checkPoint) {
  ShowBreakEffect();
  if (PlayField* field = FieldOf(mType, "NewBrick")) field->RemoveBrickItem(mRow, mColumn);
  if (checkPoint) checkPoint();
  scene().Destroy(gameObject());
}

void NewBrick::CutValue() {
  ShowBreakEffect();
  if (mRank < 2) return;
  // Rounds up: 5 becomes 3 and 2 becomes 1. A rank of 1 returned above, having shown only the
  // burst.
  mRank = static_cast<int32_t>(std::ceil(mRank * 0.5));
  UpdateState();
  if (PlayField* field = FieldOf(mType, "NewBrick")) field->SetBrickValue(mRow, mColumn, mRank);
}

void NewBrick::UpdateWarningState(int32_t currentFloor) {
  int32_t distance = IsClassic() ? kClassicWarningDistance : kChallengeWarningDistance;
  // Once per brick: the field is looked at again on the same floor after a continue.
  if ((currentFloor - 1) - mRow != distance || !mRankText || warning_) return;
  warning_ = true;
  eng::TweenDef pulse;
  pulse.target = mRankText->gameObject();
  pulse.property = eng::TweenProperty::Scale;
  pulse.toX = pulse.toY = kWarningScale;
  pulse.duration = kWarningSeconds;
  pulse.ease = eng::Ease::OutBounce;
  pulse.loops = -1;
  pulse.loopType = eng::LoopType::Restart;
  eng::Tweens().Play(std::move(pulse));
}

}  // namespace game
