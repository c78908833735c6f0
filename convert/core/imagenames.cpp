// Names of converted images and built-in image ids.

#include <cstdio>
#include <cstring>
#include <string>

#include "qvconvert/panelproject.h"
#include "text.h"
#include "qvpanelcaps/pnl.h"
#include "qvcore/nocase.h"

// Cuts the folder off the name and puts a bracketed group of settings between stem and extension:
// "art\bg.png" for a 320 by 240 rect at depth 16 with last 0 becomes "bg(0320_0240_16_0).png".
char* CPanelProjectConversion::GenerateIamgeName(const char* imageName, int bitsPerPixel, int transparency, int dither,
                                                 unsigned long ditherStyle, RECT rect, COLORREF first, COLORREF second,
                                                 COLORREF third, int last) const {
  const std::string name = imageName ? imageName : "";
  const std::size_t back = name.rfind('\\');
  const std::string base = back == std::string::npos ? name : name.substr(back + 1);
  int depth = bitsPerPixel;
  const char* target = GetTarget() ? GetTarget() : "";
  // Reduced models (the device database's "reducedmodel") take no deeper image than the panel shows.
  if (*target && pnlIsReducedModel(target)) {
    // A panel depth of 0 or below leaves the requested depth alone; otherwise the smaller one goes
    // into the name, so 24 on a 16-bit panel becomes 16.
    const int panelDepth = pnlGetBitsPerPixel();
    if (panelDepth > 0 && panelDepth < depth) depth = panelDepth;
  }
  static const char kDynamic[] = "~Norvane Dynamic Graphic.jpg";
  // Just the prefix is compared, so a name with more text behind it is also returned without a
  // settings group.
  if (base.compare(0, sizeof kDynamic - 1, kDynamic) == 0) return qv::NewText(base);
  // Searched in base, so a dot in a folder name cannot split the name; with several dots the last
  // one counts.
  const std::size_t dot = base.rfind('.');
  const std::string stem = dot == std::string::npos ? base : base.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : base.substr(dot);
  const long w = rect.right - rect.left, h = rect.bottom - rect.top;
  // Shifted by one so that dither style 0 still differs from no dither, which is 0.
  const int s = dither ? static_cast<int>(ditherStyle) + 1 : 0;
  // Colours are printed with at least four hex digits: 255 becomes 00FF, 0x123456 stays whole.
  const auto c1 = static_cast<unsigned>(first), c2 = static_cast<unsigned>(second), c3 = static_cast<unsigned>(third);
  char group[160];
  if (qv::StartsWithNoCase(extension, ".png"))
    std::snprintf(group, sizeof group, "(%.4li_%.4li_%.2i_%.1i)%s", w, h, depth, last, extension.c_str());
  else if (second == 0 && third == 0 && transparency == 0)
    std::snprintf(group, sizeof group, "(%.4li_%.4li_%.2i_%.1i_%.1i_%.1i)%s", w, h, depth, 0, s, last,
                  extension.c_str());
  else if (second == 0 && third == 0)
    std::snprintf(group, sizeof group, "(%.4li_%.4li_%.2i_%.1i_%.1i_%.1i_%.4X)%s", w, h, depth, transparency, s, last,
                  c1, extension.c_str());
  else if (transparency == 0)
    std::snprintf(group, sizeof group, "(%.4li_%.4li_%.2i_%.1i_%.1i_%.1i_%.4X_%.4X)%s", w, h, depth, 0, s, last, c2, c3,
                  extension.c_str());
  else
    std::snprintf(group, sizeof group, "(%.4li_%.4li_%.2i_%.1i_%.1i_%.1i_%.4X_%.4X_%.4X)%s", w, h, depth, transparency,
                  s, last, c1, c2, c3, extension.c_str());
  return qv::NewText(stem + group);
}

// Null gives 0; a path is looked up by the part behind its last backslash.
int CPanelProjectConversion::GetBuildInImageID(const char* imageName) {
  if (!imageName) return 0;
  const char* back = std::strrchr(imageName, '\\');
  return pnlGetImageID(back ? back + 1 : imageName, "");
}
