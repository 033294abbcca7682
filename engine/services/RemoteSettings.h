#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

/// Values a publisher sets without a new release: string values under string keys, read once at start-up
/// from one JSON object of string members. Main thread only.
class RemoteSettingsStore {
 public:
  using UpdateListener = std::function<void()>;
  /// The most a settings file may hold; a larger one is logged and skipped without being read whole.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  /// Replaces the values with the string members of the JSON object in `file`. A file that cannot be read,
  /// is larger than kMaxFileBytes or is not a JSON object is logged and leaves the values as they were
  /// (false); a member that is not a string is logged and left out. Listeners hear of a successful load.
  bool LoadFile(const std::filesystem::path& file);
  /// Tries each file in order and keeps the first one that loads. False when none did.
  bool LoadFirst(const std::vector<std::filesystem::path>& files);
  /// The values the app ships with (`bundled`), with the first of `files` that loads laid over them key by
  /// key: a key that file lacks, or holds as something other than a string, keeps its bundled value, with a
  /// log line; its other keys replace or add to the bundled ones. A file that does not load at all is
  /// skipped for the next (logged); with none, the bundled values stand. False when nothing could be read.
  bool LoadOverBundled(const std::filesystem::path& bundled, const std::vector<std::filesystem::path>& files);
  /// Replaces every value (tests, tools); listeners hear of it.
  void SetValues(std::map<std::string, std::string> values);
  void Clear();

  [[nodiscard]] int GetCount() const { return static_cast<int>(values_.size()); }
  [[nodiscard]] bool HasKey(const std::string& key) const { return values_.contains(key); }
  /// Empty when the key is absent.
  [[nodiscard]] std::string GetString(const std::string& key) const;
  /// The file the values came from, empty when none.
  [[nodiscard]] const std::filesystem::path& Source() const { return source_; }

  /// Called after every change of the values.
  std::uint64_t AddUpdatedListener(UpdateListener listener);
  void RemoveUpdatedListener(std::uint64_t id);

 private:
  /// The JSON object in `file`, or a discarded value (logged) when it cannot be read or is none.
  static nlohmann::json ReadObject(const std::filesystem::path& file);
  void Replace(std::map<std::string, std::string> values, const std::filesystem::path& source);
  void NotifyUpdated();

  std::map<std::string, std::string> values_;
  std::filesystem::path source_;
  std::map<std::uint64_t, UpdateListener> listeners_;
  std::uint64_t nextListener_ = 1;
};

/// The process's remote settings.
[[nodiscard]] RemoteSettingsStore& RemoteSettings();

}  // namespace eng
