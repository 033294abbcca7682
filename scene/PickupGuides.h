#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

/// Opens the pick-up guide the first time each kind with a guide page (extra ball, double life,
/// faker) stands on a player's classic field, at the first quiet moment: between turns, no game
/// over pending and no pop-up over the game (so after the first game's how-to-play tip). The
/// board's guide counters remember across runs which guides were shown.
namespace game {

class Board;
class UIGame;

class PickupGuides : public eng::Component {
 public:
  eng::Handle<UIGame> game;

  void Update() override;

 private:
  struct Kind {
    int32_t cellCode;
    const char* page;
    bool (*firstTime)(Board&);
    bool asked = false;  // the counter was asked in this run
  };
  static std::array<Kind, 3> Kinds();
  [[nodiscard]] bool Quiet(UIGame& screen) const;

  std::array<Kind, 3> kinds_ = Kinds();
};

}  // namespace game
