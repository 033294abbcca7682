#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/services/Random.h"

namespace eng {
class GameObject;
class RawImage;
}

/// Small helpers for every part of the game: link parameters, installed apps, random integers and
/// shuffles, number parsing, time stamps, an MD5 digest and file operations.
namespace game {

class Utils {
 public:
  /// The query parameter `parameterKey` of the absolute link `url` (values are not decoded); "" when the
  /// link has none, or when `url` is not an absolute link.
  [[nodiscard]] static std::string GetUrlParameter(const std::string& url, const std::string& parameterKey);
  /// Gathers the ids of the apps installed on this machine (the desktop's XDG application entries, the
  /// phone's packages) and returns them; empty where there are none.
  static const std::vector<std::string>& GetAllPackages();
  /// Whether the last GetAllPackages() listed exactly `packageName`.
  [[nodiscard]] static bool IsPackageInstalled(const std::string& packageName);

  /// Uniform in [0, max) from the game's one generator; 0 when max <= 0.
  [[nodiscard]] static int32_t GetRandomInt(int32_t max);
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    std::size_t n = list.size();
    while (n > 1) {
      const auto k = static_cast<std::size_t>(GetRandomInt(static_cast<int32_t>(n)));
      --n;
      std::swap(list[k], list[n]);
    }
  }
  /// An optionally signed decimal int32, white space around it allowed; `defVal` otherwise (and out of range).
  [[nodiscard]] static int32_t ParserInt(const std::string& text, int32_t defVal);
  /// The same, or nothing when `text` is not such an integer.
  [[nodiscard]] static std::optional<int32_t> TryParseInt(const std::string& text);

  /// Whole seconds since 1970-01-01 00:00:00 UTC.
  [[nodiscard]] static int32_t GetUnixTime();
  [[nodiscard]] static int32_t GetTimeStamp();
  /// `time` seconds as "MM:SS" (75 gives "01:15", 3600 gives "60:00").
  [[nodiscard]] static std::string FormatTime(int32_t time);
  /// `text` cut at every `separator` (an empty text gives one empty part).
  [[nodiscard]] static std::vector<std::string> SplitOn(std::string_view text, char separator);
  /// `str` split on ","; nothing for an empty string.
  [[nodiscard]] static std::optional<std::vector<std::string>> SplitStr(const std::string& str);
  /// MD5 of the text's bytes as 32 lowercase hex digits.
  [[nodiscard]] static std::string Md5Sum(const std::string& strToEncrypt);

  /// The data folder (preferences, log, notifications).
  [[nodiscard]] static std::string GetDataPath();
  static void CreateFolder(const std::string& path);
  static void CreateFile(const std::string& filePath, const std::string& content);
  [[nodiscard]] static bool isFileExists(const std::string& path);
  static void DeleteFile(const std::string& fileName);
  /// An existing target is left as it is.
  static void CopyFile(const std::string& fromPath, const std::string& toPath);
  /// Loads a local picture ("file:///" prefixed when missing) into `uiImage` one frame later.
  static eng::Task SetTexture(eng::Handle<eng::RawImage> uiImage, std::string textureLocalUrl);

  /// Where the XDG application entries are looked for (tests point it elsewhere); empty: the standard
  /// folders of $XDG_DATA_HOME and $XDG_DATA_DIRS.
  static inline std::vector<std::string> applicationFolders;

 private:
  static inline std::vector<std::string> allInstalledPackages;
};

}  // namespace game
