#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

/// A notice across the top of the screen when the game cannot save: shown when saves start failing
/// (or when the save file could not be read at start), for a few seconds above everything, and not
/// again until a save has worked. The log says why; the game keeps saving at every later chance.
namespace game {

class UISaveNotice : public eng::Component {
 public:
  static constexpr float kShowSeconds = 4;  // real seconds
  static constexpr const char* kWriteFailedText = "Your progress could not be saved. The game keeps trying.";
  static constexpr const char* kUnreadableText = "Your saved game could not be read, so this game is not saved.";

  eng::Handle<eng::GameObject> mPanel;
  eng::Handle<eng::Text> mText;

  void Update() override;
  [[nodiscard]] bool IsShowing() const;

 private:
  void Show(const char* text);
  void Hide();

  bool mShownForThisFailure = false;
  float mSecondsLeft = 0;
};

}  // namespace game
