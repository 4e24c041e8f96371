/*
 * Asks fontconfig for the font file of one weight: find() loads a configuration, match() turns
 * family and weight into a pattern and takes the path of the nearest font. An empty string from
 * match() sends find() on to its second family.
 */
#include "platform/desktop/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string_view>

namespace engine {
namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

/// The best match for `family` in that weight, if it is a font file the atlas can read.
std::string match(FcConfig* config, const char* family, bool bold) {
  Pattern wanted(FcPatternCreate());
  if (!wanted) return {};
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  // fontconfig expects both substitutions before a match: the first applies the configuration's
  // rules, the second fills in what the pattern still lacks.
  FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(config, wanted.get(), &result));
  FcChar8* file = nullptr;
  FcChar8* format = nullptr;
  if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  if (FcPatternGetString(found.get(), FC_FONTFORMAT, 0, &format) == FcResultMatch) {
    std::string_view f(reinterpret_cast<const char*>(format));
    if (f != "TrueType" && f != "CFF") return {};
  }
  // The path belongs to the found pattern, so it is copied into the returned string before that
  // pattern is freed.
  return reinterpret_cast<const char*>(file);
}

}  // namespace

std::string FontFinder::find(bool bold) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::string file = match(config, "DejaVu Sans", bold);
  if (file.empty()) file = match(config, "sans-serif", bold);
  FcConfigDestroy(config);
  return file;
}

}  // namespace engine
