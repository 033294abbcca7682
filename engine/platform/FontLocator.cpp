/*
 * Asks fontconfig for the closest match to a family and style, and accepts it only when it bears
 * the requested name.
 */
#include "engine/platform/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <string>

namespace eng {

std::optional<std::string> FindFontFile(std::string_view family, bool bold) {
  // A private configuration, released below, so that no fontconfig state outlives the lookup.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  const std::string familyText(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyText.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  // Both substitutions complete the pattern from the configuration and the defaults; FcFontMatch
  // expects them to have run.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  std::optional<std::string> path;
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    // fontconfig answers with the nearest font even when the family is missing, so the name is
    // compared, ignoring case. The file string belongs to `match` and is copied into `path` before
    // `match` is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(familyText.c_str())) == 0)
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return path;
}

}  // namespace eng
