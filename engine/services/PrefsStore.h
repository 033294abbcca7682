#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/BackgroundWriter.h"

namespace eng {

/// String values under string keys, kept in memory and written to `prefs.json` in the data folder by Save().
///
/// The file is one JSON object mapping each key to its string. Save() replaces it atomically through a
/// temporary file of its own, so a crash or a power cut during a save leaves the previous file whole;
/// SaveInBackground() does the same on the store's writer thread. On Open():
/// - a file that exists but cannot be read (a folder, a FIFO, a device in its place; it is never waited on) is
///   left where it is, and every later Save() refuses to write over it
///   (SavingBlocked());
/// - a file that was read but is not a JSON object, or one larger than kMaxFileBytes, is moved to a timestamped
///   backup (see Backups.h) and the store starts empty;
/// - an object whose members are partly not strings keeps its string members; each other member is dropped with an
///   error line, and a copy of the file is kept as a backup so nothing is lost for good.
class PrefsStore {
public:
  static constexpr std::string_view kFileName = "prefs.json";
  /// The most the file may hold: a larger one was not written by the store and is set aside unread, and a
  /// save that would pass it is refused (the file on disk stays readable).
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  /// Drops what the store holds and loads `prefs.json` from `dataDir` (a missing file is an empty store).
  /// Returns false when the file could not be read, or was damaged and had to be set aside.
  bool Open(const std::filesystem::path& dataDir);
  /// Writes every key to disk, after any background save still under way. Returns false, with an error
  /// line, when the write failed (the old file stays) or saving is blocked.
  bool Save();
  /// Takes a snapshot of every key and hands it to the writer thread: the caller does not wait for the
  /// disk. False, with an error line, when saving is blocked or the store was never opened; a failure of
  /// the write itself is logged by the writer and shows in LastSaveFailed() once it has finished.
  bool SaveInBackground();
  /// Returns once every background save handed over so far has landed or failed.
  void FinishBackgroundSaves();
  /// True when the latest save that finished, in the background or not, failed.
  [[nodiscard]] bool LastSaveFailed() const;
  /// True when Open() found a file it could not read: this run keeps it and writes nothing.
  [[nodiscard]] bool SavingBlocked() const { return savingBlocked_; }
  /// Keeps `text` (a damaged record named `name`) as a timestamped backup in the data folder; the path kept.
  std::optional<std::filesystem::path> KeepCopy(std::string_view name, std::string_view text) const;

  void SetString(std::string_view key, std::string value);
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Every key, in ascending byte order.
  [[nodiscard]] std::vector<std::string> Keys() const;

  /// Numbers are stored as their decimal text. A value that is not a number gives `fallback` and a warning.
  void SetInt(std::string_view key, long long value);
  [[nodiscard]] long long GetInt(std::string_view key, long long fallback = 0) const;
  void SetFloat(std::string_view key, double value);
  [[nodiscard]] double GetFloat(std::string_view key, double fallback = 0.0) const;

  /// Empty until Open() has been called.
  [[nodiscard]] const std::filesystem::path& FilePath() const { return filePath_; }

private:
  bool Load();
  /// Moves the damaged file to a backup, or, given its text, keeps a copy and leaves it in place.
  void SetAside(const std::optional<std::string>& keptText);
  [[nodiscard]] std::filesystem::path Folder() const;
  /// The JSON text of every key, as the file holds it; nullopt, with an error line, when nothing may be saved.
  [[nodiscard]] std::optional<std::string> Snapshot() const;
  BackgroundWriter& Writer();

  std::filesystem::path filePath_;
  bool savingBlocked_ = false;
  std::map<std::string, std::string, std::less<>> values_;
  bool refusedLastSave_ = false;  // the latest save asked for was refused before reaching the disk
  std::unique_ptr<BackgroundWriter> writer_;  // started at the first save
};

/// The store the game uses, alive for the whole process; tests make their own PrefsStore instances.
PrefsStore& Prefs();

}  // namespace eng
