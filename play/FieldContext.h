#pragma once
#include <cstdint>

#include "engine/core/Object.h"

/// The managers a field, its pieces and its deadline work with: the physics layers, the sound
/// effects, the player's record and the save store. Each is the one set here beforehand, else the
/// game's own, asked for at the moment it is needed (so a manager is found or made exactly when it
/// was before). A field holds one (PlayField::Context) and its pieces reach it through ContextOf.
namespace game {

class DataFastVolleys;
class DataUser;
class GameSaveData;
class LayerManager;
class Speaker;
class WidgetPool;

struct FieldContext {
  [[nodiscard]] LayerManager* Layers() const;
  [[nodiscard]] Speaker* Sound() const;
  /// The pooled balls and break bursts.
  [[nodiscard]] WidgetPool* Pool() const;
  /// The player's record: coins, balls, the saved board, the checkpoint.
  [[nodiscard]] DataUser* User() const;
  /// The save store (the first-time guide counters).
  [[nodiscard]] GameSaveData* Store() const;
  [[nodiscard]] DataFastVolleys* FastVolleys() const;

  // Managers set beforehand (a test's own); empty ones read as the game's.
  eng::Handle<LayerManager> layers;
  eng::Handle<Speaker> sound;
  eng::Handle<WidgetPool> pool;
  eng::Handle<DataUser> user;
  eng::Handle<GameSaveData> store;
  eng::Handle<DataFastVolleys> fastVolleys;
};

/// The context of the field that pieces of type code `type` stand on (see FieldOf), or the game's
/// own while that field is missing (a piece built alone); never warns.
[[nodiscard]] const FieldContext& ContextOf(int32_t type);

}  // namespace game
