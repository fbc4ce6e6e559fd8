// fontconfig lookup of the window's fonts.
#include "platform/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace quorvel {

namespace {

// Placed before the asked face only when isArial matches, so fontconfig ranks it first.
constexpr const char* kArialWidths = "Liberation Sans";

// The best font for the families, in order of preference; fontconfig's own substitutes
// (the system's sans face when none of them is installed) follow them.
FontFile match(std::initializer_list<std::string> families, int weight) {
    FontFile result;
    // When fontconfig cannot start, the result has an empty path, index 0 and bold false.
    if (!FcInit()) return result;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return result;
    // Families are added in order, so fontconfig prefers earlier ones; empty names are skipped.
    for (const std::string& family : families)
        if (!family.empty())
            FcPatternAddString(pattern, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(family.c_str()));
    // 700 asks for bold, 20 or 400 for regular.
    FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitution steps must run before FcFontMatch: they add the fallback families and fill
    // properties left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult matchResult = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &matchResult);
    if (found != nullptr) {
        FcChar8* file = nullptr;
        // The path is copied into the std::string before FcPatternDestroy(found) frees the
        // pattern's strings.
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
            result.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) result.index = index;
        int matchedWeight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(found, FC_WEIGHT, 0, &matchedWeight) == FcResultMatch)
            result.bold = matchedWeight >= FC_WEIGHT_DEMIBOLD;
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return result;
}

bool isArial(const std::string& face) {
    std::string name = face;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Compared after lowercasing, so "ARIEL" and "Arial" both match.
    return name == "ariel" || name == "arial";
}

}  // namespace

FontFile findFontFile(const std::string& face, int weight) {
    // The asked face stays second, so a real Arial is still a candidate when Liberation Sans is
    // absent.
    if (isArial(face)) return match({kArialWidths, face}, weight);
    return match({face}, weight);
}

FontFile findDefaultFontFile() {
    return match({kArialWidths, "sans-serif"}, 400);
}

}  // namespace quorvel
