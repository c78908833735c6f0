/*
 * Asks fontconfig once for the family names of the installed fonts and answers later queries from
 * that case-blind set, so a font installed while the process runs stays unknown.
 */
#include "fontfaces.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <set>

#include "qvcore/nocase.h"

namespace qv::velkor {

namespace {
const std::set<std::string, qv::NoCaseLess>& InstalledFamilies() {
  static std::set<std::string, qv::NoCaseLess> families;
  static std::once_flag once;
  std::call_once(once, [] {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = (pattern && objects) ? FcFontList(nullptr, pattern, objects) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      // A font can carry several family names, hence the index loop. The string belongs to the
      // pattern, so it is copied and not freed.
      for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
        families.insert(reinterpret_cast<const char*>(family));
    }
    if (set) FcFontSetDestroy(set);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
  });
  return families;
}
}  // namespace

bool IsFaceInstalled(const std::string& face) { return InstalledFamilies().count(face) != 0; }

}  // namespace qv::velkor
