/*
 * Decides which links may leave the game and hands those to the platform's opener. OpenLink asks
 * IsOpenableLink first and passes on nothing it refuses. That check has two branches: a store link
 * must end in a bare package id, while an https link is tested character by character. IsStorePage
 * and UnescapeLink stand apart from this path and open nothing.
 */
#include "services/LinkOpener.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/platform/UrlOpener.h"
#include "engine/services/Log.h"

namespace game {
namespace {

bool IsPackageIdChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_'; }

// Only what a link needs: letters, digits, the unreserved marks, the separators of a path and a query, and
// percent escapes for anything else. Nothing a shell or a browser could misread (; | & $ ( ) * quotes ...).
bool IsPlainLinkChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up are refused before isalnum, whose answer for them depends on the locale.
  if (u >= 0x80) return false;
  return std::isalnum(u) || std::string_view("-._~:/?#@=%+,").find(c) != std::string_view::npos;
}

bool IsPackageId(const std::string& id) { return !id.empty() && std::all_of(id.begin(), id.end(), IsPackageIdChar); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool IsStorePage(const std::string& url) {
  // The first prefix that fits settles the answer. The rest must be a package id and nothing more,
  // so a trailing "&x=1" gives false.
  for (const std::string prefix : {eng::UrlOpener::kStoreLinkPrefix, eng::UrlOpener::kStoreWebPagePrefix})
    if (url.starts_with(prefix)) return IsPackageId(url.substr(prefix.size()));
  return false;
}

bool IsOpenableLink(const std::string& url) {
  const std::string store = kStoreLinkPrefix;
  if (url.starts_with(store)) return IsPackageId(url.substr(store.size()));
  const std::string https = "https://";
  if (!url.starts_with(https) || url.size() == https.size()) return false;
  if (!std::all_of(url.begin(), url.end(), IsPlainLinkChar)) return false;
  const char first = url[https.size()];
  return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

bool OpenLink(const std::string& url) {
  if (!IsOpenableLink(url)) {
    eng::Log::Warning("Refused to open the link \"" + url + "\": only store pages and https links are opened");
    return false;
  }
  eng::Log::Info("Opening link " + url);
  return eng::UrlOpener::Open(url);
}

// Decodes in a single pass, so "%253A" becomes "%3A" and not ":".
std::string UnescapeLink(const std::string& url) {
  std::string out;
  out.reserve(url.size());
  for (std::size_t i = 0; i < url.size(); ++i) {
    // Both digits must lie inside the text, so a closing "%3" is copied as it is. "%3A" gives 3 *
    // 16 + 10 = 58, the colon.
    if (url[i] == '%' && i + 2 < url.size() && HexValue(url[i + 1]) >= 0 && HexValue(url[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(url[i + 1]) * 16 + HexValue(url[i + 2])));
      i += 2;
    } else {
      out.push_back(url[i]);
    }
  }
  return out;
}

}  // namespace game
