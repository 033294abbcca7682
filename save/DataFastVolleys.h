#pragma once
#include "base/Singleton.h"

/// The player's fast-volley switch (off at first): big stocks leave the launcher in bursts and the
/// speed-up runs the game at four times its pace. Kept under a key of its own, apart from the
/// audio switches' record.
namespace game {

class DataFastVolleys : public Singleton<DataFastVolleys> {
 public:
  static constexpr const char* SaveName = "FastVolleys";

  void Awake() override;
  [[nodiscard]] bool IsOn() const { return on_; }
  void SetOn(bool on);

 private:
  bool on_ = false;
};

}  // namespace game
