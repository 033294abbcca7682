#pragma once
#include "engine/core/Object.h"

/// The managers a screen, its pop-ups and the app controller work with. The controller holds one
/// and every dialog it opens or prepares asks it (UIDialog::Context); a manager set beforehand is
/// the one used, else the game's own, asked for when it is needed (SetOrInstance), so a context
/// built by default reaches the game's own managers.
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

  // Managers set beforehand (a test's own); empty ones read as the game's.
  eng::Handle<DataUser> user;
  eng::Handle<DataSetting> settings;
  eng::Handle<DataStatistics> statistics;
  eng::Handle<DataFastVolleys> fastVolleys;
  eng::Handle<DataLevelManager> levels;
  eng::Handle<DataCsvReader> levelReader;
  eng::Handle<DataCalendarChallenge> calendar;
  eng::Handle<Speaker> sound;
  eng::Handle<WidgetPool> pool;
  eng::Handle<AdSdk> ads;
  eng::Handle<AdLogicManager> services;
  eng::Handle<GameRate> rating;
  eng::Handle<AudioSourcePool> clicks;
};

}  // namespace game
