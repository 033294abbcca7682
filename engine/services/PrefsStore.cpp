/*
 * Holds preferences as strings in a map and carries them to and from one JSON file. Open fixes the
 * path and fills the map; setters and getters then touch memory alone, with numbers passing
 * through the same string entries as text. A save turns the map into bytes in Snapshot and hands
 * them to a BackgroundWriter, and Save is that same path followed by a wait. A read fault during
 * Open blocks later snapshots, and a refused snapshot is remembered so that LastSaveFailed can
 * report it without the writer.
 */
#include "engine/services/PrefsStore.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/NumberText.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Backups.h"
#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Tries a strict dump first, which throws type_error on invalid UTF-8, so the error line appears
// only when bytes really get replaced. The second dump keeps the same two-space indent and leaves
// non-ASCII text unescaped, as the first does.
std::string DumpObject(const nlohmann::json& object) {
  try {
    return object.dump(2);
  } catch (const nlohmann::json::type_error&) {
    Log::Error("Prefs: a stored value is not valid UTF-8; its bad bytes are saved as U+FFFD");
    return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

// The stored text of `key` read as a number; text that is not one gives `fallback` and a warning naming `kind`.
template <typename Number>
Number ParseStored(std::string_view key, const std::string& text, Number fallback, const char* kind) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = FromChars(text.data(), end, value);
  // The number has to use up the whole text: "12abc" parses as 12 but stops at the "a", short of
  // end, so the caller gets the fallback.
  if (ec == std::errc() && ptr == end) return value;
  Log::Warning("Prefs: key \"" + std::string(key) + "\" holds \"" + text + "\", not " + kind);
  return fallback;
}

}  // namespace

bool PrefsStore::Open(const fs::path& dataDir) {
  // Must come first: a write still under way could otherwise lose its temporary file to the
  // clean-up below, or land after Load has read the older file.
  FinishBackgroundSaves();
  refusedLastSave_ = false;
  filePath_ = dataDir / kFileName;
  values_.clear();
  // The game holds the data folder's lock, so no live writer owns what a killed run left behind.
  RemoveTemporaryFiles(filePath_, "Prefs");
  return Load();
}

bool PrefsStore::Load() {
  // Lifts a block left by an earlier Open; only the unreadable-file branch below sets it again, so
  // a damaged file that is set aside does not stop later saves.
  savingBlocked_ = false;
  FileRead read = ReadRegularFile(filePath_, kMaxFileBytes);
  if (read.outcome == FileRead::Outcome::Missing) return true;
  if (read.outcome == FileRead::Outcome::TooLarge) {
    // The store never writes a file this large: it is damage, set aside unread (a rename, not a copy).
    Log::Error("Prefs: " + filePath_.string() + " is " + read.why + "; starting with empty preferences");
    SetAside(std::nullopt);
    return false;
  }
  if (!read.ok()) {
    // What could not be read may still be whole: it stays where it is and nothing is written over it.
    savingBlocked_ = true;
    Log::Error("Prefs: cannot read " + filePath_.string() + " (" + read.why +
               "); it is left as it is and nothing is saved this run");
    return false;
  }
  const std::string& text = read.text;

  // With exceptions off, a syntax error yields a discarded value, which is not an object either,
  // so the one test below catches both broken text and valid JSON of another kind, such as an
  // array.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) {
    Log::Error("Prefs: " + filePath_.string() + " is not a JSON object; starting with empty preferences");
    SetAside(std::nullopt);
    return false;
  }

  bool allStrings = true;
  for (const auto& [key, value] : parsed.items()) {
    if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    } else {
      Log::Error("Prefs: dropped key \"" + key + "\" in " + filePath_.string() + ": its value is not a string");
      allStrings = false;
    }
  }
  if (!allStrings) {
    // The next save writes only the string members that were loaded, so the original text is
    // copied before the dropped ones vanish from the main file.
    SetAside(text);
  }
  return allStrings;
}

void PrefsStore::SetAside(const std::optional<std::string>& keptText) {
  const std::optional<fs::path> aside =
      keptText ? WriteBackup(Folder(), kFileName, *keptText) : MoveToBackup(filePath_);
  if (aside) Log::Error("Prefs: damaged file kept as " + aside->string());
}

fs::path PrefsStore::Folder() const { return FolderOf(filePath_); }

std::optional<fs::path> PrefsStore::KeepCopy(std::string_view name, std::string_view text) const {
  // The backup folder is derived from filePath_, so there is none before Open.
  if (filePath_.empty()) {
    Log::Error("Prefs: no data folder to keep a copy of " + std::string(name) + " in");
    return std::nullopt;
  }
  return WriteBackup(Folder(), name, text);
}

std::optional<std::string> PrefsStore::Snapshot() const {
  if (filePath_.empty()) {
    Log::Error("Prefs: Save before Open; nothing written");
    return std::nullopt;
  }
  if (savingBlocked_) {
    Log::Error("Prefs: not saving: " + filePath_.string() + " could not be read and is left as it is");
    return std::nullopt;
  }
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    object[key] = value;
  }
  std::string bytes = DumpObject(object) + "\n";
  // Load applies the same limit, so a save cannot produce a file that the next Open would set
  // aside. The closing newline counts: 1048576 bytes in all pass, one more is refused.
  if (bytes.size() > kMaxFileBytes) {
    Log::Error("Prefs: not saving: the preferences would be " + TooLargeReason(kMaxFileBytes) + "; " +
               filePath_.string() + " keeps the last save");
    return std::nullopt;
  }
  return bytes;
}

BackgroundWriter& PrefsStore::Writer() {
  if (!writer_) writer_ = std::make_unique<BackgroundWriter>();
  return *writer_;
}

bool PrefsStore::SaveInBackground() {
  std::optional<std::string> bytes = Snapshot();
  // Recorded on both paths, so a snapshot that succeeds also clears an earlier refusal.
  refusedLastSave_ = !bytes;
  if (!bytes) return false;
  // The writer gets finished text rather than the map, so values set after this call are not part
  // of this save.
  Writer().Submit(filePath_, std::move(*bytes), "Prefs");
  return true;
}

bool PrefsStore::Save() {
  // A refusal returns at once, without waiting for saves handed over earlier.
  if (!SaveInBackground()) return false;
  FinishBackgroundSaves();
  return !LastSaveFailed();
}

void PrefsStore::FinishBackgroundSaves() {
  // Without a writer nothing was ever handed over, so there is nothing to wait for.
  if (writer_) writer_->Finish();
}

bool PrefsStore::LastSaveFailed() const { return refusedLastSave_ || (writer_ && !writer_->LastWriteSucceeded()); }

void PrefsStore::SetString(std::string_view key, std::string value) {
  // The map's transparent comparison finds a string_view directly; a std::string key is built only
  // when a new entry is inserted.
  const auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : std::string(fallback);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  // Erases by iterator, reusing the lookup that needed no temporary string; an absent key is
  // ignored.
  if (it != values_.end()) values_.erase(it);
}

void PrefsStore::DeleteAll() { values_.clear(); }

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

void PrefsStore::SetInt(std::string_view key, long long value) { SetString(key, std::to_string(value)); }

long long PrefsStore::GetInt(std::string_view key, long long fallback) const {
  const auto it = values_.find(key);
  // An absent key gives the fallback silently; only text that is present but does not parse is
  // warned about.
  return it == values_.end() ? fallback : ParseStored(key, it->second, fallback, "an integer");
}

void PrefsStore::SetFloat(std::string_view key, double value) {
  SetString(key, ShortestText(value));
}

double PrefsStore::GetFloat(std::string_view key, double fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : ParseStored(key, it->second, fallback, "a number");
}

PrefsStore& Prefs() {
  // Built on the first call, so code that runs during static initialisation can use it too.
  static PrefsStore store;
  return store;
}

}  // namespace eng
