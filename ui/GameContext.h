#pragma once
#include "engine/core/Object.h"

/// The managers a screen, its pop-ups and the app controller work with. The controller holds one
/// and every dialog it opens or prepares asks it (UIDialog::Context); each manager is found (or
/// made) on first use and held from then on, so a context built by default reaches the game's
/// own managers. A manager set beforehand is the one used.
namespace game {

class AdLogicManager;
class AdSdk;
class AudioSourcePool;
class DataCalendarChallenge;
class DataCsvReader;
class DataFastVolleys;
class DataLevelManager;
class DataSetting;
class DataStatistics;
class DataUser;
class GameRate;
class Speaker;
class WidgetPool;

struct GameContext {
  /// The player's record: coins, best floor, checkpoint.
  [[nodiscard]] DataUser* User() const;
  [[nodiscard]] DataSetting* Settings() const;
  [[nodiscard]] DataStatistics* Statistics() const;
  [[nodiscard]] DataFastVolleys* FastVolleys() const;
  [[nodiscard]] DataLevelManager* Levels() const;
  [[nodiscard]] DataCsvReader* LevelReader() const;
  [[nodiscard]] DataCalendarChallenge* Calendar() const;
  [[nodiscard]] Speaker* Sound() const;
  [[nodiscard]] WidgetPool* Pool() const;
  /// The ad service: banners, interstitials, rewarded videos.
  [[nodiscard]] AdSdk* Ads() const;
  /// Starts the device-facing services once.
  [[nodiscard]] AdLogicManager* Services() const;
  [[nodiscard]] GameRate* Rating() const;
  /// The buttons' click sounds.
  [[nodiscard]] AudioSourcePool* Clicks() const;

  // The managers held: filled by the first use (hence mutable), or set beforehand.
  mutable eng::Handle<DataUser> user;
  mutable eng::Handle<DataSetting> settings;
  mutable eng::Handle<DataStatistics> statistics;
  mutable eng::Handle<DataFastVolleys> fastVolleys;
  mutable eng::Handle<DataLevelManager> levels;
  mutable eng::Handle<DataCsvReader> levelReader;
  mutable eng::Handle<DataCalendarChallenge> calendar;
  mutable eng::Handle<Speaker> sound;
  mutable eng::Handle<WidgetPool> pool;
  mutable eng::Handle<AdSdk> ads;
  mutable eng::Handle<AdLogicManager> services;
  mutable eng::Handle<GameRate> rating;
  mutable eng::Handle<AudioSourcePool> clicks;
};

}  // namespace game
