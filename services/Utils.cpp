/*
 * Implements the game's stateless helpers plus one piece of shared state, the list of installed
 * apps. GetAllPackages refills that list from the Java bridge when there is one and from the
 * desktop entries otherwise, and IsPackageInstalled only searches what the last refill left.
 * SplitOn is the common cutter behind link parameters, comma lists and the XDG folder list. The
 * file helpers use the error-code forms of the filesystem calls, so a failed operation is logged
 * or passed over rather than thrown.
 */
#include "services/Utils.h"

#include <md5.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/platform/JavaBridge.h"
#include "engine/services/DataDir.h"
#include "engine/services/Log.h"
#include "engine/ui/RawImage.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The cast matters: isspace is undefined for a negative char, which bytes above 0x7F can be.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

/// The query of an absolute link ("scheme:" then anything), without its fragment; nothing otherwise.
std::optional<std::string> QueryOf(const std::string& url) {
  const std::size_t colon = url.find(':');
  // The missing colon is tested first, so url[0] is not read for an empty link. A scheme has to
  // begin with a letter, which refuses "://x" and "1a:x".
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = url[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  }
  if (std::any_of(url.begin(), url.end(), IsBlank)) return {};
  const std::size_t question = url.find('?', colon);
  // An empty string means an absolute link without a query, unlike the empty optional for text
  // that is no absolute link.
  if (question == std::string::npos) return std::string();
  const std::size_t hash = url.find('#', question);
  return url.substr(question, hash == std::string::npos ? std::string::npos : hash - question);
}

// Lists the user's own folder before the shared ones. A variable that is set but empty counts as
// unset and takes the default. A filled applicationFolders replaces the whole list, and the
// environment is then not read.
std::vector<std::string> XdgApplicationFolders() {
  if (!Utils::applicationFolders.empty()) return Utils::applicationFolders;
  std::vector<std::string> folders;
  const char* home = std::getenv("XDG_DATA_HOME");
  if (home && *home) {
    folders.push_back(std::string(home) + "/applications");
  } else if (const char* user = std::getenv("HOME"); user && *user) {
    folders.push_back(std::string(user) + "/.local/share/applications");
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  for (const std::string& dir : Utils::SplitOn(dirs && *dirs ? dirs : "/usr/local/share:/usr/share", ':'))
    if (!dir.empty()) folders.push_back(dir + "/applications");
  return folders;
}

/// Desktop entries are named by their application id: "org.gnome.Maps.desktop" is "org.gnome.Maps";
/// entries in sub-folders join the folder names with "-".
void GatherDesktopEntries(std::vector<std::string>& out) {
  // An id met in several folders is listed once, at the place where it was first found.
  std::set<std::string> seen;
  for (const std::string& folder : XdgApplicationFolders()) {
    std::error_code ec;
    // A folder that is missing or cannot be opened sets ec, which skips the loop and moves on to
    // the next folder.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      const fs::path& path = it->path();
      if (path.extension() != ".desktop" || !it->is_regular_file(ec)) continue;
      // Only the last extension goes: "kde/org.a.desktop" under the folder becomes "kde/org.a" and
      // then "kde-org.a".
      std::string id = fs::relative(path, folder, ec).replace_extension().generic_string();
      std::replace(id.begin(), id.end(), '/', '-');
      if (!id.empty() && seen.insert(id).second) out.push_back(id);
    }
  }
}

// Walks from the current activity to its package manager and on to the list of installed
// applications. Each bridge answer is a variant, so it is tested for holding an object before the
// next step uses it; when one of these steps has none, the walk ends and `out` stays as it was.
void GatherAndroidPackages(eng::java::Bridge& bridge, std::vector<std::string>& out) {
  using eng::java::Ref;
  const Ref player = bridge.FindClass(eng::java::kPlayerClass);
  const eng::java::Value activityValue = bridge.GetStatic(player, "currentActivity");
  const Ref* activity = std::get_if<Ref>(&activityValue);
  if (!activity) return;
  const eng::java::Value managerValue = bridge.Call(*activity, "getPackageManager", {});
  const Ref* manager = std::get_if<Ref>(&managerValue);
  const eng::java::Value flags = bridge.GetStatic(bridge.FindClass("android.content.pm.PackageManager"), "GET_META_DATA");
  if (!manager) return;
  const eng::java::Value listValue = bridge.Call(*manager, "getInstalledApplications", {flags});
  const Ref* list = std::get_if<Ref>(&listValue);
  if (!list) return;
  const eng::java::Value size = bridge.Call(*list, "size", {});
  // An answer of another type counts as an empty list.
  const int32_t count = std::holds_alternative<int32_t>(size) ? std::get<int32_t>(size) : 0;
  for (int32_t i = 0; i < count; ++i) {
    const eng::java::Value entry = bridge.Call(*list, "get", {i});
    const Ref* info = std::get_if<Ref>(&entry);
    // One entry without an object is passed over, and the rest are still read.
    if (!info) continue;
    const eng::java::Value name = bridge.Call(*info, "packageName", {});
    if (const auto* text = std::get_if<std::string>(&name)) out.push_back(*text);
  }
}

}  // namespace

// Gives one part more than there are separators, keeping the empty ones: "a,,b," cut at "," gives
// "a", "", "b" and "".
std::vector<std::string> Utils::SplitOn(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::string Utils::GetUrlParameter(const std::string& url, const std::string& parameterKey) {
  std::optional<std::string> query = QueryOf(url);
  if (!query || query->empty()) return "";
  if ((*query)[0] == '?') query->erase(0, 1);
  std::string result;
  for (const std::string& piece : Utils::SplitOn(*query, '&')) {
    const std::vector<std::string> parts = Utils::SplitOn(piece, '=');
    if (parts.size() == 2 && parts[0] == parameterKey) result = parts[1];
  }
  return result;
}

// The returned reference is to the shared list itself, which the next call clears and refills; a
// caller that needs the old result must copy it.
const std::vector<std::string>& Utils::GetAllPackages() {
  allInstalledPackages.clear();
  if (eng::java::Bridge* bridge = eng::java::Current())
    GatherAndroidPackages(*bridge, allInstalledPackages);
  else
    GatherDesktopEntries(allInstalledPackages);
  return allInstalledPackages;
}

// Answers false for every name until GetAllPackages has run, and does not notice apps installed
// since.
bool Utils::IsPackageInstalled(const std::string& packageName) {
  return std::find(allInstalledPackages.begin(), allInstalledPackages.end(), packageName) !=
         allInstalledPackages.end();
}

int32_t Utils::GetRandomInt(int32_t max) { return max <= 0 ? 0 : eng::Random::Range(0, max); }

std::optional<int32_t> Utils::TryParseInt(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  // from_chars takes a minus but no plus, so the plus is removed here. The digit check behind it
  // keeps "+-1" from being read as -1.
  if (begin < end && text[begin] == '+') {
    ++begin;
    if (begin == end || !std::isdigit(static_cast<unsigned char>(text[begin]))) return {};
  }
  if (begin == end) return {};
  int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
  // from_chars stops at the first character it cannot use. Without the test of ptr, "1.0" would
  // read as 1; a number outside int32 is caught by ec.
  if (ec != std::errc() || ptr != text.data() + end) return {};
  return value;
}

int32_t Utils::ParserInt(const std::string& text, int32_t defVal) { return TryParseInt(text).value_or(defVal); }

int32_t Utils::GetUnixTime() { return static_cast<int32_t>(std::time(nullptr)); }

int32_t Utils::GetTimeStamp() { return GetUnixTime(); }

std::string Utils::FormatTime(int32_t time) {
  // A countdown that ran past its end shows zero rather than "00:-5".
  time = std::max<int32_t>(time, 0);
  // Pads to two digits but cuts nothing: 5 seconds give "00:05" and 6000 give "100:00".
  auto two = [](int32_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
  return two(time / 60) + ":" + two(time % 60);
}

std::optional<std::vector<std::string>> Utils::SplitStr(const std::string& str) {
  if (str.empty()) return {};
  return Utils::SplitOn(str, ',');
}

std::string Utils::Md5Sum(const std::string& strToEncrypt) {
  // Room for the 32 digits and the closing zero byte, by which the returned string finds its end.
  char hex[MD5_DIGEST_STRING_LENGTH];
  MD5Data(reinterpret_cast<const uint8_t*>(strToEncrypt.data()), strToEncrypt.size(), hex);
  return hex;
}

std::string Utils::GetDataPath() { return eng::CurrentDataDir(); }

void Utils::CreateFolder(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) fs::create_directories(path, ec);
  if (ec) eng::Log::Error("CreateFolder " + path + " failed: " + ec.message());
}

void Utils::CreateFile(const std::string& filePath, const std::string& content) {
  eng::Log::Info("CreateFile file path = " + filePath);
  const std::size_t slash = filePath.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : filePath.substr(0, slash);
  eng::Log::Info("CreateFile folder = " + folder);
  // ofstream creates the file but not its folder, so the folder has to come first. A bare file
  // name has none to create.
  if (!folder.empty()) CreateFolder(folder);
  std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) eng::Log::Error("CreateFile cannot write " + filePath);
}

bool Utils::isFileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

void Utils::DeleteFile(const std::string& fileName) {
  std::error_code ec;
  // Only a regular file is removed; a folder of that name stays. A failed removal is not reported.
  if (isFileExists(fileName)) fs::remove(fileName, ec);
}

void Utils::CopyFile(const std::string& fromPath, const std::string& toPath) {
  std::error_code ec;
  // With skip_existing a target that is already there is not an error, so nothing is logged for
  // it.
  fs::copy_file(fromPath, toPath, fs::copy_options::skip_existing, ec);
  if (ec) eng::Log::Error("CopyFile " + fromPath + " -> " + toPath + " failed: " + ec.message());
}

// A coroutine: both arguments are taken by value, because the caller's own may be gone when it
// resumes after the frame.
eng::Task Utils::SetTexture(eng::Handle<eng::RawImage> uiImage, std::string textureLocalUrl) {
  constexpr std::string_view kFileScheme = "file:///";
  if (textureLocalUrl.find(kFileScheme) == std::string::npos) textureLocalUrl = std::string(kFileScheme) + textureLocalUrl;
  // The desktop reads local pictures at once; the result is taken a frame later, as a download would be.
  const std::size_t at = textureLocalUrl.find(kFileScheme);
  eng::PictureLoad load = eng::LoadPicture("/" + textureLocalUrl.substr(at + kFileScheme.size()));
  co_await eng::NextFrame();
  eng::Log::Info("SetTexture " + textureLocalUrl + " error: " + load.error);
  // The image is tested after the wait, since it may have been destroyed during that frame. After
  // a failed load it keeps its old texture.
  if (load.error.empty() && load.picture && uiImage) uiImage->texture = load.picture;
}

}  // namespace game
