#pragma once
#include <cstdint>
#include <vector>

#include "base/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenClip.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

/// One numbered brick of a field: loses a point per ball contact, breaks at zero in a burst of
/// its colour, can be halved, and pulses its number when it nears the deadline. Lives under the
/// board's piece container and is destroyed when it breaks (never pooled).
namespace game {

class NewBrick : public eng::Component {
 public:
  static constexpr int32_t kClassicWarningDistance = 6;    // floors below the newest floor
  static constexpr int32_t kChallengeWarningDistance = 8;
  static constexpr float kClassicGrowSeconds = 0.5f;
  static constexpr float kChallengeGrowSeconds = 0.3f;

  eng::Handle<eng::Image> mFace;
  eng::Handle<eng::Text> mRankText;
  eng::Handle<eng::TweenClip> mTextScaleAnim;
  int32_t mRow = 0;
  int32_t mColumn = 0;
  int32_t mRank = 10;
  bool mIsDouble = false;
  std::vector<eng::Color> mColorsList;
  std::vector<eng::Color> mDoubleColorsList;
  std::vector<eng::Color> mChallengeColorList;
  int32_t mType = 1000;

  /// Builds "Prefabs/NewBrick" (classic) or "Prefabs/NewBrick<type>" (a challenge shape).
  static NewBrick* Create(int32_t type);
  void Init(eng::GameObject* parent, int32_t row, int32_t column, int32_t rank);
  virtual void UpdateState();
  void BrickHit();
  void BrickDead(Callback<> checkPoint);
  void CutValue();
  void UpdateWarningState(int32_t currentFloor);

  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;

  [[nodiscard]] bool IsClassic() const;
  [[nodiscard]] eng::Color FaceColor() const;
  /// True once the warning pulse runs.
  [[nodiscard]] bool IsWarning() const { return warning_; }

 private:
  void ShowBreakEffect();
  bool warning_ = false;
};

}  // namespace game
